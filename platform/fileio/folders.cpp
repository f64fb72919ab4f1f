#include "fileio/folders.h"

#include <fcntl.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "fileio/filebackend.h"
#include "fileio/filereplace.h"

namespace fileio {

namespace {

[[noreturn]] void Fail(const std::string& action, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(),
                            "Cannot " + action + " '" + path.string() + "'");
}

void SetFolderMode(Backend& backend, const std::filesystem::path& folder, mode_t mode) {
    const int fd = backend.Open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        Fail("create", folder);
    }
    const int result = backend.ChangeMode(fd, mode);
    const int error = errno;
    backend.Close(fd);
    errno = error;
    if (result != 0) {
        Fail("create", folder);
    }
}

}  // namespace

void MakeFolders(const std::filesystem::path& folder, std::optional<mode_t> mode,
                 std::vector<std::filesystem::path>& made) {
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (std::filesystem::path level = folder;
         !level.empty() && !std::filesystem::exists(level, error); level = level.parent_path()) {
        missing.push_back(level);
        if (level == level.parent_path()) {
            break;
        }
    }
    Backend& backend = CurrentBackend();
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (backend.MakeFolder(*it, mode.value_or(0777)) != 0) {
            if (errno == EEXIST && std::filesystem::is_directory(*it, error)) {
                continue;  // made by someone else meanwhile
            }
            Fail("create", *it);
        }
        made.push_back(*it);
        if (mode) {
            SetFolderMode(backend, *it, *mode);
        }
        const std::filesystem::path parent = it->parent_path();
        SyncFolder(parent.empty() ? std::filesystem::path(".") : parent);
    }
}

}  // namespace fileio
