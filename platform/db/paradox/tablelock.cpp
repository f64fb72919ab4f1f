#include "db/paradox/tablelock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "db/engine.h"
#include "fileio/filebackend.h"

namespace db::paradox {

namespace {

namespace fs = std::filesystem;

// Who holds a lock, as its lock file names it.
struct Owner {
    long pid = 0;
    std::string host;
};

std::string ThisHost() {
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}

std::string OwnerText() {
    return "Bodelog " + std::to_string(::getpid()) + " " + ThisHost() + "\n";
}

// "Bodelog <pid> <host>"; nothing for a lock file that names no process,
// as an empty one made by an earlier version.
std::optional<Owner> ParseOwner(const std::string& text) {
    constexpr std::string_view kProgram = "Bodelog ";
    if (!text.starts_with(kProgram)) {
        return std::nullopt;
    }
    const char* first = text.data() + kProgram.size();
    const char* last = text.data() + text.size();
    Owner owner;
    const auto [end, error] = std::from_chars(first, last, owner.pid);
    if (error != std::errc{} || owner.pid <= 0 || end == last || *end != ' ') {
        return std::nullopt;
    }
    owner.host.assign(end + 1, last);
    while (!owner.host.empty() && (owner.host.back() == '\n' || owner.host.back() == '\r')) {
        owner.host.pop_back();
    }
    return owner;
}

// Read from a descriptor just opened, at the start of the file.
std::optional<Owner> ReadOwner(fileio::Backend& backend, int fd) {
    std::array<char, 512> buffer{};
    const ssize_t got = backend.Read(fd, buffer.data(), buffer.size());
    if (got <= 0) {
        return std::nullopt;
    }
    return ParseOwner(std::string(buffer.data(), static_cast<std::size_t>(got)));
}

std::optional<Owner> ReadOwner(fileio::Backend& backend, const fs::path& lockPath) {
    const int fd = backend.Open(lockPath, O_RDONLY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<Owner> owner = ReadOwner(backend, fd);
    backend.Close(fd);
    return owner;
}

// A process of this machine that is gone; a process elsewhere cannot be asked.
bool Gone(const Owner& owner) {
    return owner.host == ThisHost() && ::kill(static_cast<pid_t>(owner.pid), 0) != 0 &&
           errno == ESRCH;
}

[[noreturn]] void ThrowBusy(const fs::path& tablePath, const std::optional<Owner>& owner) {
    const std::string holder =
        owner ? "Bodelog (process " + std::to_string(owner->pid) + ")" : "another program";
    throw EDBEngineError(tablePath.filename().string() + " is open in " + holder +
                         ". Close it there, then open it again.");
}

[[noreturn]] void ThrowCannotLock(const fs::path& tablePath, int error) {
    throw EDBEngineError("Cannot lock '" + tablePath.string() + "': " + std::strerror(error) + ".");
}

// Errors that say nothing can be made beside the table.
bool PlaceNotWritable(int error) {
    return error == EROFS || error == EACCES || error == EPERM || error == ENOSPC ||
           error == EDQUOT;
}

// Whether the descriptor still is the file of that name: a lock file removed
// by its owner's close, after this one opened it, guards nothing.
bool StillNamed(int fd, const fs::path& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool WriteOwner(fileio::Backend& backend, int fd) {
    const std::string text = OwnerText();
    return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
           fileio::WriteAll(backend, fd, std::as_bytes(std::span(text.data(), text.size())));
}

enum class Attempt { Locked, TryAgain, NotWritable };

// One try at the lock; fd is set when it is Locked.
Attempt TryLock(fileio::Backend& backend, const fs::path& tablePath, const fs::path& lockPath,
                int& fd) {
    fd = backend.CreateNew(lockPath, 0644);
    const bool created = fd >= 0;
    if (!created) {
        if (errno != EEXIST) {
            if (PlaceNotWritable(errno)) {
                return Attempt::NotWritable;
            }
            ThrowCannotLock(tablePath, errno);
        }
        fd = backend.Open(lockPath, O_RDWR);
    }
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return Attempt::TryAgain;  // its owner closed it meanwhile
        }
        if (error != EACCES && error != EPERM) {
            ThrowCannotLock(tablePath, error);
        }
        // Another account's lock: taken over when its process is gone.
        const std::optional<Owner> owner = ReadOwner(backend, lockPath);
        if (!owner || !Gone(*owner)) {
            ThrowBusy(tablePath, owner);
        }
        if (backend.Unlink(lockPath) != 0 && errno != ENOENT) {
            if (PlaceNotWritable(errno)) {
                return Attempt::NotWritable;
            }
            ThrowCannotLock(tablePath, errno);
        }
        return Attempt::TryAgain;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::optional<Owner> owner = ReadOwner(backend, fd);
        backend.Close(fd);
        if (error == EWOULDBLOCK) {
            ThrowBusy(tablePath, owner);
        }
        ThrowCannotLock(tablePath, error);
    }
    if (!StillNamed(fd, lockPath)) {
        backend.Close(fd);
        return Attempt::TryAgain;
    }
    if (!WriteOwner(backend, fd)) {
        const int error = errno;
        if (created) {
            backend.Unlink(lockPath);
        }
        backend.Close(fd);
        if (PlaceNotWritable(error)) {
            return Attempt::NotWritable;
        }
        ThrowCannotLock(tablePath, error);
    }
    return Attempt::Locked;
}

}  // namespace

fs::path TableLock::LockFileFor(const fs::path& tablePath) {
    auto lock = tablePath;
    lock += ".lck";
    return lock;
}

std::optional<TableLock> TableLock::Take(const fs::path& tablePath) {
    fileio::Backend& backend = fileio::CurrentBackend();
    const fs::path lockPath = LockFileFor(tablePath);
    // A few rounds: each TryAgain follows a lock file that went away.
    for (int round = 0; round < 8; ++round) {
        int fd = -1;
        switch (TryLock(backend, tablePath, lockPath, fd)) {
            case Attempt::Locked:
                return TableLock(lockPath, fd);
            case Attempt::NotWritable:
                return std::nullopt;
            case Attempt::TryAgain:
                break;
        }
    }
    ThrowBusy(tablePath, ReadOwner(backend, lockPath));
}

TableLock::TableLock(const fs::path& tablePath) : fd_(-1) {
    std::optional<TableLock> taken = Take(tablePath);
    if (!taken) {
        throw EDBEngineError("Cannot lock '" + tablePath.string() +
                             "': its folder cannot be written.");
    }
    lockPath_ = std::exchange(taken->lockPath_, {});
    fd_ = std::exchange(taken->fd_, -1);
}

TableLock::TableLock(fs::path lockPath, int fd) : lockPath_(std::move(lockPath)), fd_(fd) {}

TableLock::TableLock(TableLock&& other) noexcept
    : lockPath_(std::move(other.lockPath_)), fd_(std::exchange(other.fd_, -1)) {}

// The name goes while the lock is held: a program that opened the file
// meanwhile finds it no longer named and makes a new one.
TableLock::~TableLock() {
    if (fd_ < 0) {
        return;
    }
    fileio::Backend& backend = fileio::CurrentBackend();
    backend.Unlink(lockPath_);
    backend.Close(fd_);
}

}  // namespace db::paradox
