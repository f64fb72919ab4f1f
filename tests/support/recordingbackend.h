#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "fileio/filebackend.h"

// One change the file layer made in the watched folder or below it, as a
// power cut sees it: a file is known by its identity (its inode), which a
// rename keeps, and by names relative to the watched folder ("a.db",
// "backups/b.db").
struct FileOperation {
    enum class Kind { Create, Write, SyncFile, Rename, Link, Unlink, SyncFolder };
    Kind kind = Kind::Create;
    int file = -1;                 // Create, Write, SyncFile
    std::string name;              // Create, Unlink; the old name of a Rename or Link;
                                   // the folder of a SyncFolder ("" for the watched one)
    std::string newName;           // Rename, Link
    std::size_t offset = 0;        // Write
    std::vector<std::byte> bytes;  // Write
};

// The file layer's backend for tests. It passes every call on to the real
// file system, keeps the name of each call made ("open", "create", "mkdir",
// "read", "write", "chmod", "fsync", "fsync folder", "close", "rename",
// "link", "unlink", "rmdir") and fails the calls it is told to, which is
// how a test fails a write whoever runs it, root included.
//
// Given a folder, it also records each change that succeeded in it or in
// the folders below it, for the disk states a power cut could leave
// (support/powercut.h); the folder must be empty when recording starts, and
// changes elsewhere pass unrecorded. Flushes there are recorded but not
// made: what a power cut leaves is built from the record, and the real
// folders only serve the reads, so real flushes would only cost time.
class RecordingBackend : public fileio::PosixBackend {
public:
    RecordingBackend() = default;
    explicit RecordingBackend(const std::filesystem::path& folder);

    // From now on the calls of that name on a path at or below `where` (on
    // any path when it is empty) fail with `error`, never reaching the
    // system. A call on a descriptor goes by the path it was opened with.
    void Fail(const std::string& call, int error = EIO, const std::filesystem::path& where = {});
    // Refuses what a folder the user may not write refuses: every name made,
    // renamed, linked or removed in it fails with EACCES.
    void MakeReadOnly(const std::filesystem::path& folder);

    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<FileOperation>& operations() const { return operations_; }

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

private:
    struct Failure {
        std::string call;
        int error;
        std::filesystem::path where;
    };

    // Notes the call; true, with errno set, when it is to fail. `named` are
    // the paths whose names the call makes, changes or removes.
    bool Refuses(const std::string& call, const std::filesystem::path& path,
                 std::initializer_list<std::filesystem::path> named = {});
    bool RefusesOn(const std::string& call, int fd);
    // The name relative to the watched folder; empty for a path elsewhere.
    std::string NameOf(const std::filesystem::path& path) const;
    // The same for a folder, the watched one itself being "."; empty for a
    // folder elsewhere.
    std::string FolderNameOf(const std::filesystem::path& folder) const;
    void Opened(int fd, const std::filesystem::path& path);
    // Records a file made, when it was made.
    void Created(int fd, const std::filesystem::path& path);
    void Renamed(const std::filesystem::path& from, const std::filesystem::path& to,
                 FileOperation::Kind kind);

    std::filesystem::path folder_;
    std::vector<Failure> failures_;
    std::vector<std::filesystem::path> readOnly_;
    std::vector<std::string> calls_;
    std::map<int, std::filesystem::path> paths_;  // descriptor to the path opened
    std::map<std::string, int> files_;            // the watched folder's names now
    std::map<int, int> open_;                     // descriptor to watched file
    int nextFile_ = 0;
    std::vector<FileOperation> operations_;
};
