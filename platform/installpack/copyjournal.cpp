#include "installpack/copyjournal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "installpack/einstallerror.h"

namespace installpack {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kFolderPermissions = fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec;

}  // namespace

CopyJournal::~CopyJournal() {
    if (!done_) {
        Rollback();
    }
}

void CopyJournal::MakeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path level = folder; !level.empty() && !fs::exists(level);
         level = level.parent_path()) {
        missing.push_back(level);
        if (level == level.parent_path()) {
            break;
        }
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::error_code error;
        if (!fs::create_directory(*it, error) && error) {
            throw EInstallError("The folder '" + it->string() +
                                "' cannot be created: " + error.message());
        }
        folders_.push_back(*it);
        // Whatever the umask: readable by all, writable by the owner alone.
        fs::permissions(*it, kFolderPermissions, error);
        if (error) {
            throw EInstallError("The folder '" + it->string() +
                                "' cannot be created: " + error.message());
        }
    }
    if (!fs::is_directory(folder)) {
        throw EInstallError("'" + folder.string() + "' is not a folder");
    }
}

void CopyJournal::Place(TemporaryFile& temporary, const fs::path& target) {
    Placed placed{target, {}};
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
        placed.backup = MoveAside(target);
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        const std::error_code failure(errno, std::generic_category());
        if (!placed.backup.empty()) {
            fs::rename(placed.backup, target, error);
        }
        throw EInstallError("The file '" + target.string() +
                            "' cannot be written: " + failure.message());
    }
    temporary.Release();
    placed_.push_back(std::move(placed));
}

void CopyJournal::WriteFile(const fs::path& target, const std::string& content,
                            fs::perms permissions) {
    TemporaryFile temporary(target, permissions);
    temporary.Write(content);
    temporary.Close();
    Place(temporary, target);
}

void CopyJournal::Commit() noexcept {
    std::error_code ignored;
    for (const Placed& placed : placed_) {
        if (!placed.backup.empty()) {
            fs::remove(placed.backup, ignored);
        }
    }
    done_ = true;
}

void CopyJournal::Rollback() noexcept {
    std::error_code ignored;
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        fs::remove(it->target, ignored);
        if (!it->backup.empty()) {
            fs::rename(it->backup, it->target, ignored);
        }
    }
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
        fs::remove(*it, ignored);  // only while empty
    }
    placed_.clear();
    folders_.clear();
    done_ = true;
}

}  // namespace installpack
