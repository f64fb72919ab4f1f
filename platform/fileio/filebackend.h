#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

// The system calls the file layer makes, behind one seam so that a test can
// watch them or stand in for them: record every write, sync and rename to
// build the disk states a power cut could leave, or fail on demand. Each
// returns what its POSIX call returns and leaves errno set on failure.
namespace fileio {

class Backend {
public:
    virtual ~Backend() = default;

    // open(2) of an existing file or folder.
    virtual int Open(const std::filesystem::path& path, int flags) = 0;
    // mkstemp(3): a new file named from pathTemplate, whose trailing XXXXXX
    // the call replaces with the name it made.
    virtual int CreateUnique(std::string& pathTemplate) = 0;
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int ChangeMode(int fd, mode_t mode) = 0;
    // fsync(2) of an open file: its data and size reach the disk.
    virtual int SyncFile(int fd) = 0;
    // fsync(2) of a folder: the names made, renamed and removed in it reach
    // the disk.
    virtual int SyncFolder(const std::filesystem::path& folder) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Unlink(const std::filesystem::path& path) = 0;
};

// The operating system's own calls; the backend in use unless a test
// installs another. A test's backend may derive from it to pass calls on.
class PosixBackend : public Backend {
public:
    int Open(const std::filesystem::path& path, int flags) override;
    int CreateUnique(std::string& pathTemplate) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int ChangeMode(int fd, mode_t mode) override;
    int SyncFile(int fd) override;
    int SyncFolder(const std::filesystem::path& folder) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;
};

Backend& CurrentBackend();

// Puts a backend in place of the current one for its own lifetime. Not
// thread-safe: install it before the code under test runs.
class ScopedBackend {
public:
    explicit ScopedBackend(Backend& backend);
    ~ScopedBackend();
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    Backend* previous_;
};

}  // namespace fileio
