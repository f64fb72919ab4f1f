/*
 * Makes a folder and whichever of its ancestors are missing, through the current backend, finding
 * them innermost first and creating them outermost first. Each new folder is added to the caller's
 * `made` list as soon as it exists, then given the exact mode if one was asked for, and then its
 * parent folder is synced so that the new name survives a crash. Every failure throws
 * filesystem_error built from errno.
 */
#include "fileio/folders.h"

#include <fcntl.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "fileio/filebackend.h"

namespace fileio {

namespace {

// Reads errno when called, so nothing may change errno between the failing call and this one.
[[noreturn]] void Fail(const std::filesystem::path& folder) {
    throw std::filesystem::filesystem_error("Cannot create", folder,
                                            std::error_code(errno, std::generic_category()));
}

void SetFolderMode(Backend& backend, const std::filesystem::path& folder, mode_t mode) {
    const int fd = backend.Open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        Fail(folder);
    }
    const int result = backend.ChangeMode(fd, mode);
    // Close can overwrite errno, so it is saved and restored; Fail then reports the ChangeMode
    // error, not the close's.
    const int error = errno;
    backend.Close(fd);
    errno = error;
    if (result != 0) {
        Fail(folder);
    }
}

}  // namespace

void MakeFolders(const std::filesystem::path& folder, std::optional<mode_t> mode,
                 std::vector<std::filesystem::path>& made) {
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // Walks up from the target and collects each level that does not exist: "a/b/c" with only "a"
    // present gives {"a/b/c", "a/b"}. An error from exists counts as absent, so MakeFolder is
    // tried on that level and its own failure is reported.
    for (std::filesystem::path level = folder;
         !level.empty() && !std::filesystem::exists(level, error); level = level.parent_path()) {
        missing.push_back(level);
        // At a root, parent_path returns the same path, and the loop would otherwise never end.
        if (level == level.parent_path()) {
            break;
        }
    }
    Backend& backend = CurrentBackend();
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // With no mode given, 0777 leaves the permissions to the umask.
        if (backend.MakeFolder(*it, mode.value_or(0777)) != 0) {
            if (errno == EEXIST && std::filesystem::is_directory(*it, error)) {
                continue;  // made by someone else meanwhile
            }
            Fail(*it);
        }
        // Recorded before the mode is set and the parent synced, so a folder is still listed for
        // undo when either of those throws.
        made.push_back(*it);
        if (mode) {
            SetFolderMode(backend, *it, *mode);
        }
        const std::filesystem::path parent = it->parent_path();
        // A single relative component has an empty parent, which here means the current folder.
        if (backend.SyncFolder(parent.empty() ? std::filesystem::path(".") : parent) != 0) {
            Fail(*it);
        }
    }
}

}  // namespace fileio
