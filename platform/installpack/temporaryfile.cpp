#include "installpack/temporaryfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "installpack/einstallerror.h"

namespace installpack {

namespace fs = std::filesystem;

namespace {

// Enough tries that only a folder someone keeps filling can exhaust them.
constexpr int kAttempts = 100;

std::string RandomName() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
    std::string name;
    for (int i = 0; i < 12; ++i) {
        name += kLetters[pick(generator)];
    }
    return name;
}

TemporaryFile::NameSource& Source() {
    static TemporaryFile::NameSource source = RandomName;
    return source;
}

fs::path NameBeside(const fs::path& file, const std::string& suffix) {
    return file.parent_path() /
           ("." + file.filename().string() + "." + TemporaryFile::NextName() + suffix);
}

[[noreturn]] void CannotWrite(const fs::path& target, int error) {
    throw EInstallError("The file '" + target.string() + "' cannot be written" +
                        (error == ENOSPC || error == EFBIG || error == EDQUOT
                             ? std::string("; the disk may be full")
                             : ": " + std::string(std::strerror(error))));
}

}  // namespace

TemporaryFile::NameSource TemporaryFile::SetNameSource(NameSource source) {
    return std::exchange(Source(), std::move(source));
}

std::string TemporaryFile::NextName() {
    return Source()();
}

TemporaryFile::TemporaryFile(const fs::path& target, fs::perms mode) : target_(target) {
    for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
        path_ = NameBeside(target, ".partial");
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST) {
            CannotWrite(target, errno);
        }
    }
    if (fd_ < 0) {
        CannotWrite(target, EEXIST);
    }
    // The umask left out of it.
    if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        ::unlink(path_.c_str());
        CannotWrite(target, error);
    }
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!released_) {
        ::unlink(path_.c_str());
    }
}

void TemporaryFile::Write(std::span<const char> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            CannotWrite(target_, errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void TemporaryFile::Close() {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) {
        CannotWrite(target_, errno);
    }
}

fs::path MoveAside(const fs::path& file) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const fs::path aside = NameBeside(file, ".backup");
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            return aside;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    throw EInstallError("The file '" + file.string() + "' cannot be replaced");
}

}  // namespace installpack
