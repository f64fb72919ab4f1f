/*
 * Holds one newly created file descriptor from the backend that was current at construction. The
 * constructor creates the file or throws; SetMode and Write act on the open file; Finish syncs it
 * and closes it. The destructor closes the file only when Finish did not.
 */
#include "fileio/newfile.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace fileio {

namespace {

[[noreturn]] void Fail(const std::string& action, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(),
                            "Cannot " + action + " '" + path.string() + "'");
}

}  // namespace

NewFile::NewFile(std::filesystem::path path, mode_t mode)
    : backend_(CurrentBackend()), path_(std::move(path)), fd_(backend_.CreateNew(path_, mode)) {
    if (fd_ < 0) {
        Fail("create", path_);
    }
}

NewFile::~NewFile() {
    if (fd_ >= 0) {
        backend_.Close(fd_);
    }
}

void NewFile::SetMode(mode_t mode) {
    if (backend_.ChangeMode(fd_, mode) != 0) {
        Fail("write", path_);
    }
}

void NewFile::Write(std::span<const std::byte> bytes) {
    if (!WriteAll(backend_, fd_, bytes)) {
        Fail("write", path_);
    }
}

void NewFile::Finish() {
    if (backend_.SyncFile(fd_) != 0) {
        Fail("flush", path_);
    }
    // The descriptor is marked closed before Close's result is checked, so the destructor never
    // closes it a second time, even when Close fails.
    if (backend_.Close(std::exchange(fd_, -1)) != 0) {
        Fail("write", path_);
    }
}

}  // namespace fileio
