#include "registry/regfileio.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "fileio/filebackend.h"
#include "fileio/filereplace.h"
#include "fileio/folders.h"
#include "registry/regfile.h"

namespace registry {

namespace fs = std::filesystem;

namespace {

// The file's text; nothing when it does not exist.
std::optional<std::string> ReadFileText(const fs::path& file) {
    try {
        const std::vector<std::byte> bytes = fileio::ReadWholeFile(file);
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory ||
            error.code() == std::errc::not_a_directory) {
            return std::nullopt;
        }
        throw;
    }
}

// The first backup name that does not hold an older backup.
fs::path BackupPath(const fs::path& file) {
    std::error_code error;
    fs::path backup = file.string() + ".bak";
    for (int n = 1; fs::exists(backup, error); ++n) {
        backup = file.string() + ".bak." + std::to_string(n);
    }
    return backup;
}

[[noreturn]] void Fail(const std::string& action, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(),
                            "Cannot " + action + " '" + path.string() + "'");
}

// Gives the file its mode and flushes that to disk. A link is left alone:
// the replacement puts a file in its place.
void SetMode(const fs::path& file, fs::perms mode) {
    fileio::Backend& backend = fileio::CurrentBackend();
    const int fd = backend.Open(file, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    const bool change = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                        (status.st_mode & 07777) != static_cast<mode_t>(mode);
    const bool failed = change && (backend.ChangeMode(fd, static_cast<mode_t>(mode)) != 0 ||
                                   backend.SyncFile(fd) != 0);
    const int error = errno;
    backend.Close(fd);
    errno = error;
    if (failed) {
        Fail("write", file);
    }
}

void Save(const fs::path& file, const RegTree& tree, std::optional<RegFileModes> modes) {
    const std::string text = SerializeRegFile(tree);
    std::vector<fs::path> made;
    try {
        fileio::MakeFolders(
            file.parent_path(),
            modes ? std::optional(static_cast<mode_t>(modes->folder)) : std::nullopt, made);
    } catch (const fs::filesystem_error& error) {
        throw std::system_error(error.code(), "cannot create " + error.path1().string());
    }
    if (modes) {
        // The replacement keeps the old file's mode: set it first, so that
        // the new content never appears with another.
        SetMode(file, modes->file);
    }
    fileio::ReplaceFile(file, std::as_bytes(std::span(text)));
    if (modes) {
        SetMode(file, modes->file);  // a new file got the umask's
    }
}

}  // namespace

RegTree ReadRegFile(const fs::path& file) {
    const std::optional<std::string> content = ReadFileText(file);
    if (!content) {
        return {};
    }
    try {
        return ParseRegFile(*content);
    } catch (const RegFileError& error) {
        throw RegFileError("'" + file.string() + "', " + error.what());
    }
}

RegTree LoadRegFileKeepingBackup(const fs::path& file, fs::path* keptAs) {
    try {
        return ReadRegFile(file);
    } catch (const RegFileError&) {
        // Keep the user's values for repair; if even the rename fails, the
        // folder is not writable and nothing will replace the file either.
        const fs::path backup = BackupPath(file);
        if (fileio::CurrentBackend().Rename(file, backup) == 0 && keptAs != nullptr) {
            *keptAs = backup;
        }
        return {};
    }
}

void SaveRegFile(const fs::path& file, const RegTree& tree) {
    Save(file, tree, std::nullopt);
}

void SaveRegFile(const fs::path& file, const RegTree& tree, RegFileModes modes) {
    Save(file, tree, modes);
}

}  // namespace registry
