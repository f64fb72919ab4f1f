/*
 * Forwards each PosixBackend call to its POSIX system call, adding O_CLOEXEC wherever a descriptor
 * is made so none passes to a program started by exec. CurrentBackend returns the installed
 * backend, or a static PosixBackend when none is installed. ScopedBackend swaps the installed
 * pointer and puts the previous one back when it is destroyed, so such scopes nest. WriteAll calls
 * Backend::Write in a loop until every byte is written.
 */
#include "fileio/filebackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace fileio {

namespace {

Backend*& Installed() {
    // A function-local static is set up on first use, so it is null before any ScopedBackend reads
    // it.
    static Backend* installed = nullptr;
    return installed;
}

}  // namespace

int PosixBackend::Open(const std::filesystem::path& path, int flags) {
    // O_CLOEXEC is added to whatever flags the caller passes.
    return ::open(path.c_str(), flags | O_CLOEXEC);
}

int PosixBackend::CreateUnique(std::string& pathTemplate) {
    // mkostemp writes the name it made into the string's own buffer, so pathTemplate holds the
    // real name on return.
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

ssize_t PosixBackend::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t PosixBackend::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int PosixBackend::ChangeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int PosixBackend::SyncFile(int fd) {
    return ::fsync(fd);
}

int PosixBackend::SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const int result = ::fsync(fd);
    // errno is saved across close, so a failed fsync reports its own error rather than one from
    // close.
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

int PosixBackend::Close(int fd) {
    return ::close(fd);
}

int PosixBackend::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

int PosixBackend::CreateNew(const std::filesystem::path& path, mode_t mode) {
    // O_EXCL together with O_NOFOLLOW refuses any existing name, a symbolic link included, instead
    // of opening through it.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int PosixBackend::MakeFolder(const std::filesystem::path& path, mode_t mode) {
    return ::mkdir(path.c_str(), mode);
}

int PosixBackend::RenameNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
    // AT_FDCWD resolves both paths as plain rename would, relative to the working folder.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int PosixBackend::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::link(from.c_str(), to.c_str());
}

int PosixBackend::Unlink(const std::filesystem::path& path) {
    return ::unlink(path.c_str());
}

int PosixBackend::RemoveFolder(const std::filesystem::path& path) {
    return ::rmdir(path.c_str());
}

Backend& CurrentBackend() {
    static PosixBackend posix;
    Backend* installed = Installed();
    return installed != nullptr ? *installed : posix;
}

bool WriteAll(Backend& backend, int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = backend.Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // An interrupted write is tried again with the same bytes.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // Example: with 10 bytes asked and 4 written, the last 6 go to the next call.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

ScopedBackend::ScopedBackend(Backend& backend) : previous_(Installed()) {
    // Each destructor puts back what its own constructor found, so nested scopes unwind in
    // reverse.
    Installed() = &backend;
}

ScopedBackend::~ScopedBackend() {
    Installed() = previous_;
}

}  // namespace fileio
