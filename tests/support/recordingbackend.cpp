/*
 * Wraps the POSIX backend. Each call is first noted by name and checked against the failures and
 * read-only folders a test has set. When a watched folder was given, each successful change under
 * it becomes a FileOperation. Files get a number when created; files_ maps each current name to
 * that number, while paths_ and open_ map descriptors to their path and number, so writes and
 * syncs are recorded by number. Syncs of watched files and folders are recorded and answered with
 * success without reaching the system.
 */
#include "recordingbackend.h"

#include <unistd.h>

#include <algorithm>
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

// Works on the path text only: it makes the path absolute and removes dot and dot-dot parts
// without looking at the disk, so symbolic links are not followed.
fs::path Normal(const fs::path& path) {
    return fs::absolute(path).lexically_normal();
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
    const fs::path relative = Normal(path).lexically_relative(Normal(folder));
    // The folder itself gives ".", so a path at the folder counts as within it; a path outside
    // starts with "..".
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

RecordingBackend::RecordingBackend(const fs::path& folder) : folder_(Normal(folder)) {}

void RecordingBackend::Fail(const std::string& call, int error, const fs::path& where) {
    failures_.push_back({call, error, where});
}

void RecordingBackend::MakeReadOnly(const fs::path& folder) {
    readOnly_.push_back(Normal(folder));
}

bool RecordingBackend::Refuses(const std::string& call, const fs::path& path,
                               std::initializer_list<fs::path> named) {
    // Every call is noted, refused or not, in the order made.
    calls_.push_back(call);
    for (const Failure& failure : failures_) {
        // The first failure set for this call and place wins, ahead of the read-only check.
        if (failure.call == call && (failure.where.empty() || IsWithin(path, failure.where))) {
            errno = failure.error;
            return true;
        }
    }
    for (const fs::path& name : named) {
        // A name is refused only when the folder directly holding it was made read-only; folders
        // below it are not covered.
        if (std::ranges::find(readOnly_, Normal(name).parent_path()) != readOnly_.end()) {
            errno = EACCES;
            return true;
        }
    }
    return false;
}

bool RecordingBackend::RefusesOn(const std::string& call, int fd) {
    const auto path = paths_.find(fd);
    // Descriptor calls name no paths, so a read-only folder never refuses them; an unknown
    // descriptor is checked with an empty path.
    return Refuses(call, path == paths_.end() ? fs::path() : path->second);
}

std::string RecordingBackend::FolderNameOf(const fs::path& folder) const {
    // Without a watched folder, as after the default constructor, nothing is ever recorded.
    if (folder_.empty()) {
        return {};
    }
    const fs::path relative = Normal(folder).lexically_relative(folder_);
    return relative.empty() || *relative.begin() == ".." ? std::string() : relative.string();
}

std::string RecordingBackend::NameOf(const fs::path& path) const {
    const std::string name = FolderNameOf(path);
    return name == "." ? std::string() : name;
}

void RecordingBackend::Opened(int fd, const fs::path& path) {
    paths_[fd] = path;
    const std::string name = NameOf(path);
    if (name.empty()) {
        return;
    }
    // Only files whose making was recorded get a number, which is why the watched folder must
    // start empty; other descriptors are kept only for their path.
    const auto file = files_.find(name);
    if (file != files_.end()) {
        open_[fd] = file->second;
    }
}

int RecordingBackend::Open(const fs::path& path, int flags) {
    if (Refuses("open", path)) {
        return -1;
    }
    const int fd = PosixBackend::Open(path, flags);
    if (fd >= 0) {
        Opened(fd, path);
    }
    return fd;
}

void RecordingBackend::Created(int fd, const fs::path& path) {
    if (fd < 0) {
        return;
    }
    if (const std::string name = NameOf(path); !name.empty()) {
        // Numbers are never reused, so a file made later under a removed name gets a new identity.
        const int file = nextFile_++;
        files_[name] = file;
        operations_.push_back(Operation(FileOperation::Kind::Create, file, name));
    }
    Opened(fd, path);
}

int RecordingBackend::CreateUnique(std::string& pathTemplate) {
    if (Refuses("create", pathTemplate, {pathTemplate})) {
        return -1;
    }
    const int fd = PosixBackend::CreateUnique(pathTemplate);
    // Created receives the template after the call, so the name recorded is whatever the backend
    // left in it.
    Created(fd, pathTemplate);
    return fd;
}

int RecordingBackend::CreateNew(const fs::path& path, mode_t mode) {
    if (Refuses("create", path, {path})) {
        return -1;
    }
    const int fd = PosixBackend::CreateNew(path, mode);
    Created(fd, path);
    return fd;
}

int RecordingBackend::MakeFolder(const fs::path& path, mode_t mode) {
    return Refuses("mkdir", path, {path}) ? -1 : PosixBackend::MakeFolder(path, mode);
}

ssize_t RecordingBackend::Read(int fd, void* buffer, std::size_t size) {
    return RefusesOn("read", fd) ? -1 : PosixBackend::Read(fd, buffer, size);
}

ssize_t RecordingBackend::Write(int fd, const void* data, std::size_t size) {
    if (RefusesOn("write", fd)) {
        return -1;
    }
    // The position is read before writing, so the record holds where the bytes landed. Only the
    // bytes the system took are recorded, and a write that took none records nothing.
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

int RecordingBackend::ChangeMode(int fd, mode_t mode) {
    return RefusesOn("chmod", fd) ? -1 : PosixBackend::ChangeMode(fd, mode);
}

int RecordingBackend::SyncFile(int fd) {
    if (RefusesOn("fsync", fd)) {
        return -1;
    }
    const auto file = open_.find(fd);
    if (file != open_.end()) {
        operations_.push_back(Operation(FileOperation::Kind::SyncFile, file->second));
        return 0;
    }
    return PosixBackend::SyncFile(fd);
}

int RecordingBackend::SyncFolder(const fs::path& folder) {
    if (Refuses("fsync folder", folder)) {
        return -1;
    }
    if (const std::string name = FolderNameOf(folder); !name.empty()) {
        operations_.push_back(
            Operation(FileOperation::Kind::SyncFolder, -1, name == "." ? std::string() : name));
        return 0;
    }
    return PosixBackend::SyncFolder(folder);
}

// A failed close has still closed the descriptor.
int RecordingBackend::Close(int fd) {
    const bool refused = RefusesOn("close", fd);
    const int error = errno;
    // Both maps drop the descriptor before the real close, since the system may give the same
    // number to the next open.
    open_.erase(fd);
    paths_.erase(fd);
    const int result = PosixBackend::Close(fd);
    errno = error;
    return refused ? -1 : result;
}

void RecordingBackend::Renamed(const fs::path& from, const fs::path& to, FileOperation::Kind kind) {
    const std::string oldName = NameOf(from);
    const std::string newName = NameOf(to);
    const auto file = files_.find(oldName);
    // Only a rename or link of a recorded file to a watched name is recorded.
    if (file == files_.end() || newName.empty()) {
        return;
    }
    // A new name already in use now maps to the moved file, replacing the old mapping.
    files_[newName] = file->second;
    if (kind == FileOperation::Kind::Rename) {
        files_.erase(oldName);
    }
    FileOperation change = Operation(kind, -1, oldName);
    change.newName = newName;
    operations_.push_back(std::move(change));
}

int RecordingBackend::Rename(const fs::path& from, const fs::path& to) {
    if (Refuses("rename", from, {from, to})) {
        return -1;
    }
    const int result = PosixBackend::Rename(from, to);
    if (result == 0) {
        Renamed(from, to, FileOperation::Kind::Rename);
    }
    return result;
}

int RecordingBackend::RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (Refuses("rename", from, {from, to})) {
        return -1;
    }
    const int result = PosixBackend::RenameNoReplace(from, to);
    if (result == 0) {
        // Recorded like a plain rename, since both leave the same names when they succeed.
        Renamed(from, to, FileOperation::Kind::Rename);
    }
    return result;
}

int RecordingBackend::Link(const fs::path& from, const fs::path& to) {
    // Only the new name is checked, as a link changes nothing where the old name is.
    if (Refuses("link", to, {to})) {
        return -1;
    }
    const int result = PosixBackend::Link(from, to);
    if (result == 0) {
        Renamed(from, to, FileOperation::Kind::Link);
    }
    return result;
}

int RecordingBackend::Unlink(const fs::path& path) {
    if (Refuses("unlink", path, {path})) {
        return -1;
    }
    const int result = PosixBackend::Unlink(path);
    const std::string name = NameOf(path);
    // Only a recorded name is removed from files_ and recorded as unlinked.
    if (result == 0 && files_.erase(name) > 0) {
        operations_.push_back(Operation(FileOperation::Kind::Unlink, -1, name));
    }
    return result;
}

int RecordingBackend::RemoveFolder(const fs::path& path) {
    return Refuses("rmdir", path, {path}) ? -1 : PosixBackend::RemoveFolder(path);
}
