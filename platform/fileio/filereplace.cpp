#include "fileio/filereplace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "fileio/filebackend.h"
#include "fileio/leftovers.h"
#include "fileio/linktarget.h"

namespace fileio {

namespace {

[[noreturn]] void Fail(const std::string& action, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(),
                            "Cannot " + action + " '" + path.string() + "'");
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    Descriptor(Backend& backend, int fd) : backend_(backend), fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            backend_.Close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    Backend& backend_;
    int fd_;
};

// The only way to read the umask is to set it, which races with any other
// thread making a file meanwhile: it is read once, on the first save.
mode_t ProcessUmask() {
    static const mode_t mask = [] {
        const mode_t read = ::umask(0);
        ::umask(read);
        return read;
    }();
    return mask;
}

mode_t ModeFor(const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    return 0666 & ~ProcessUmask();
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const auto folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path) {
    Backend& backend = CurrentBackend();
    // Non-blocking, so that a FIFO named here cannot hold the open; it is
    // refused below like every other file that is not a regular one.
    const Descriptor fd(backend, backend.Open(path, O_RDONLY | O_NONBLOCK));
    if (fd.get() < 0) {
        Fail("open", path);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        Fail("read", path);
    }
    if (!S_ISREG(info.st_mode)) {
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "Cannot read '" + path.string() + "' (not a regular file)");
    }
    std::vector<std::byte> content(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        const std::size_t room = content.size() - filled;
        // A full buffer reads on through a small one, so that a file which
        // grew since fstat does not double the memory of one that did not.
        std::byte more[4096];
        std::byte* into = room > 0 ? content.data() + filled : more;
        const ssize_t got = backend.Read(fd.get(), into, room > 0 ? room : sizeof more);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("read", path);
        }
        if (got == 0) {
            content.resize(filled);
            return content;
        }
        if (room == 0) {
            content.insert(content.end(), more, more + got);
        }
        filled += static_cast<std::size_t>(got);
    }
}

void ReplaceFile(const std::filesystem::path& path, std::span<const std::byte> content) {
    const std::filesystem::path target = FinalLinkTarget(path);
    const std::filesystem::path folder = FolderOf(target);
    Backend& backend = CurrentBackend();
    std::string temporary = (folder / ReplacementTemplate(target)).string();
    Descriptor fd(backend, backend.CreateUnique(temporary));
    if (fd.get() < 0) {
        Fail("write", path);
    }
    try {
        if (backend.ChangeMode(fd.get(), ModeFor(target)) != 0) {
            Fail("write", path);
        }
        if (!WriteAll(backend, fd.get(), content)) {
            Fail("write", path);
        }
        if (backend.SyncFile(fd.get()) != 0) {
            Fail("flush", path);
        }
        if (backend.Close(fd.release()) != 0) {
            Fail("write", path);
        }
        if (backend.Rename(temporary, target) != 0) {
            Fail("replace", path);
        }
    } catch (...) {
        backend.Unlink(temporary);
        throw;
    }
    if (backend.SyncFolder(folder) != 0) {
        throw ReplacedNotFlushed(errno, std::generic_category(),
                                 "Cannot flush '" + path.string() + "'");
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    if (CurrentBackend().SyncFolder(folder) != 0) {
        Fail("flush", folder);
    }
}

}  // namespace fileio
