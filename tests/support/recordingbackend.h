#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fileio/filebackend.h"

// One change the file layer made in the watched folder, as a power cut sees
// it: a file is known by its identity (its inode), which a rename keeps.
struct FileOperation {
    enum class Kind { Create, Write, SyncFile, Rename, Unlink, SyncFolder };
    Kind kind = Kind::Create;
    int file = -1;                 // Create, Write, SyncFile
    std::string name;              // Create, Unlink; the old name of a Rename
    std::string newName;           // Rename
    std::size_t offset = 0;        // Write
    std::vector<std::byte> bytes;  // Write
};

// Passes every call on to the real file system and records each change that
// succeeded in one folder, which must be empty when recording starts. Calls
// outside that folder pass unrecorded. Flushes in the folder are recorded
// but not made: what a power cut leaves is built from the record, and the
// real folder only serves the reads, so real flushes would only cost time.
class RecordingBackend : public fileio::PosixBackend {
public:
    explicit RecordingBackend(const std::filesystem::path& folder);

    const std::vector<FileOperation>& operations() const { return operations_; }

    int Open(const std::filesystem::path& path, int flags) override;
    int CreateUnique(std::string& pathTemplate) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int SyncFile(int fd) override;
    int SyncFolder(const std::filesystem::path& folder) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;

private:
    // The name within the watched folder; empty for a path elsewhere.
    std::string NameOf(const std::filesystem::path& path) const;

    std::filesystem::path folder_;
    std::map<std::string, int> files_;  // the folder's names now
    std::map<int, int> open_;           // descriptor to file
    int nextFile_ = 0;
    std::vector<FileOperation> operations_;
};
