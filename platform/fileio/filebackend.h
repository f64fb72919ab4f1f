#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>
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
    // open(2) for writing of a new file under exactly this name, with the
    // mode less the umask; fails with EEXIST when anything, a link
    // included, has the name.
    virtual int CreateNew(const std::filesystem::path& path, mode_t mode) = 0;
    // mkdir(2): a new folder, with the mode less the umask.
    virtual int MakeFolder(const std::filesystem::path& path, mode_t mode) = 0;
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
    // renameat2(2) with RENAME_NOREPLACE: fails with EEXIST rather than
    // replace what has the new name.
    virtual int RenameNoReplace(const std::filesystem::path& from,
                                const std::filesystem::path& to) = 0;
    // link(2): a second name for the same file.
    virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Unlink(const std::filesystem::path& path) = 0;
    // rmdir(2): removes a folder only while it is empty.
    virtual int RemoveFolder(const std::filesystem::path& path) = 0;
};

// The operating system's own calls; the backend in use unless a test
// installs another. A test's backend may derive from it to pass calls on.
class PosixBackend : public Backend {
public:
    int Open(const std::filesystem::path& path, int flags) override;
    int CreateUnique(std::string& pathTemplate) override;
    int CreateNew(const std::filesystem::path& path, mode_t mode) override;
    int MakeFolder(const std::filesystem::path& path, mode_t mode) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int ChangeMode(int fd, mode_t mode) override;
    int SyncFile(int fd) override;
    int SyncFolder(const std::filesystem::path& folder) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int RenameNoReplace(const std::filesystem::path& from,
                        const std::filesystem::path& to) override;
    int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;
    int RemoveFolder(const std::filesystem::path& path) override;
};

Backend& CurrentBackend();

// Writes all the bytes, going on after a write that was interrupted or
// short. False, with errno set, when a write fails.
bool WriteAll(Backend& backend, int fd, std::span<const std::byte> bytes);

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
