#include "installpack/copyjournal.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "fileio/filebackend.h"
#include "fileio/filereplace.h"
#include "fileio/folders.h"
#include "installpack/einstallerror.h"

namespace installpack {

namespace fs = std::filesystem;

namespace {

// Whatever the umask: readable by all, writable by the owner alone.
constexpr mode_t kFolderMode = 0755;

// Flushes a change of names when it must outlast a power cut, but only
// where nothing can be done about a failure.
void SyncQuietly(const fs::path& folder) noexcept {
    fileio::CurrentBackend().SyncFolder(folder);
}

}  // namespace

CopyJournal::~CopyJournal() {
    if (!done_) {
        Rollback();
    }
}

void CopyJournal::MakeFolders(const fs::path& folder) {
    try {
        fileio::MakeFolders(folder, kFolderMode, folders_);
    } catch (const fs::filesystem_error& error) {
        throw EInstallError("The folder '" + error.path1().string() +
                            "' cannot be created: " + error.code().message());
    }
    if (!fs::is_directory(folder)) {
        throw EInstallError("'" + folder.string() + "' is not a folder");
    }
}

// The file's content is on disk before the rename (TemporaryFile::Close),
// and the rename before the next step, so a power cut leaves the old file
// or the whole new one.
void CopyJournal::Place(TemporaryFile& temporary, const fs::path& target) {
    Placed placed{target, {}};
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
        placed.backup = KeepAside(target);
    }
    fileio::Backend& backend = fileio::CurrentBackend();
    if (backend.Rename(temporary.Path(), target) != 0) {
        const std::error_code failure(errno, std::generic_category());
        if (!placed.backup.empty()) {
            PutBack(placed);
        }
        throw EInstallError("The file '" + target.string() +
                            "' cannot be written: " + failure.message());
    }
    temporary.Release();
    placed_.push_back(std::move(placed));
    try {
        fileio::SyncFolder(target.parent_path());
    } catch (const std::system_error& failure) {
        throw EInstallError("The file '" + target.string() +
                            "' cannot be written: " + failure.code().message());
    }
}

void CopyJournal::WriteFile(const fs::path& target, const std::string& content,
                            fs::perms permissions) {
    TemporaryFile temporary(target, permissions);
    temporary.Write(content);
    temporary.Close();
    Place(temporary, target);
}

// The rename puts the old file back in one step. When the target still is
// the old file (under two names), the rename leaves both names, so the
// backup's is removed after it.
void CopyJournal::PutBack(const Placed& placed) noexcept {
    fileio::Backend& backend = fileio::CurrentBackend();
    backend.Rename(placed.backup, placed.target);
    backend.Unlink(placed.backup);
}

void CopyJournal::Commit() noexcept {
    fileio::Backend& backend = fileio::CurrentBackend();
    for (const Placed& placed : placed_) {
        if (!placed.backup.empty() && backend.Unlink(placed.backup) == 0) {
            SyncQuietly(placed.backup.parent_path());
        }
    }
    done_ = true;
}

void CopyJournal::Rollback() noexcept {
    fileio::Backend& backend = fileio::CurrentBackend();
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        if (it->backup.empty()) {
            backend.Unlink(it->target);
        } else {
            PutBack(*it);
        }
        SyncQuietly(it->target.parent_path());
    }
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
        if (backend.RemoveFolder(*it) == 0) {  // only while empty
            SyncQuietly(it->parent_path());
        }
    }
    placed_.clear();
    folders_.clear();
    done_ = true;
}

}  // namespace installpack
