#include "recordingbackend.h"

#include <unistd.h>

#include <utility>

namespace fs = std::filesystem;

namespace {

FileOperation Operation(FileOperation::Kind kind, int file = -1, std::string name = {}) {
    FileOperation operation;
    operation.kind = kind;
    operation.file = file;
    operation.name = std::move(name);
    return operation;
}

}  // namespace

RecordingBackend::RecordingBackend(const fs::path& folder)
    : folder_(fs::absolute(folder).lexically_normal()) {}

std::string RecordingBackend::NameOf(const fs::path& path) const {
    const fs::path full = fs::absolute(path).lexically_normal();
    return full.parent_path() == folder_ ? full.filename().string() : std::string();
}

int RecordingBackend::Open(const fs::path& path, int flags) {
    const int fd = PosixBackend::Open(path, flags);
    const auto file = files_.find(NameOf(path));
    if (fd >= 0 && file != files_.end()) {
        open_[fd] = file->second;
    }
    return fd;
}

int RecordingBackend::CreateUnique(std::string& pathTemplate) {
    const int fd = PosixBackend::CreateUnique(pathTemplate);
    const std::string name = NameOf(pathTemplate);
    if (fd >= 0 && !name.empty()) {
        const int file = nextFile_++;
        files_[name] = file;
        open_[fd] = file;
        operations_.push_back(Operation(FileOperation::Kind::Create, file, name));
    }
    return fd;
}

ssize_t RecordingBackend::Write(int fd, const void* data, std::size_t size) {
    const off_t offset = ::lseek(fd, 0, SEEK_CUR);
    const ssize_t written = PosixBackend::Write(fd, data, size);
    const auto file = open_.find(fd);
    if (written > 0 && file != open_.end()) {
        const auto* bytes = static_cast<const std::byte*>(data);
        FileOperation write = Operation(FileOperation::Kind::Write, file->second);
        write.offset = static_cast<std::size_t>(offset);
        write.bytes.assign(bytes, bytes + written);
        operations_.push_back(std::move(write));
    }
    return written;
}

int RecordingBackend::SyncFile(int fd) {
    const auto file = open_.find(fd);
    if (file != open_.end()) {
        operations_.push_back(Operation(FileOperation::Kind::SyncFile, file->second));
        return 0;
    }
    return PosixBackend::SyncFile(fd);
}

int RecordingBackend::SyncFolder(const fs::path& folder) {
    if (fs::absolute(folder).lexically_normal() == folder_) {
        operations_.push_back(Operation(FileOperation::Kind::SyncFolder));
        return 0;
    }
    return PosixBackend::SyncFolder(folder);
}

int RecordingBackend::Close(int fd) {
    open_.erase(fd);
    return PosixBackend::Close(fd);
}

int RecordingBackend::Rename(const fs::path& from, const fs::path& to) {
    const int result = PosixBackend::Rename(from, to);
    const std::string oldName = NameOf(from);
    const std::string newName = NameOf(to);
    const auto file = files_.find(oldName);
    if (result == 0 && file != files_.end() && !newName.empty()) {
        files_[newName] = file->second;
        files_.erase(oldName);
        FileOperation rename = Operation(FileOperation::Kind::Rename, -1, oldName);
        rename.newName = newName;
        operations_.push_back(std::move(rename));
    }
    return result;
}

int RecordingBackend::Unlink(const fs::path& path) {
    const int result = PosixBackend::Unlink(path);
    const std::string name = NameOf(path);
    if (result == 0 && files_.erase(name) > 0) {
        operations_.push_back(Operation(FileOperation::Kind::Unlink, -1, name));
    }
    return result;
}
