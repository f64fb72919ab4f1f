#include "registry/regfileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "fileio/filereplace.h"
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

// Opens without following a link; -1 when it cannot.
class Opened {
public:
    Opened(const fs::path& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC)) {}
    ~Opened() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

void SyncFolder(const fs::path& folder) {
    const Opened fd(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY);
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        Fail("flush", folder);
    }
}

// Makes the missing folders with the mode, each made one flushed into its
// parent so that it outlives a power cut.
void MakeFolders(const fs::path& folder, std::optional<fs::perms> mode) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path level = folder; !level.empty() && !fs::exists(level, error);
         level = level.parent_path()) {
        missing.push_back(level);
        if (level == level.parent_path()) {
            break;
        }
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, error) && error) {
            throw std::system_error(error, "cannot create " + it->string());
        }
        if (mode) {
            if (::chmod(it->c_str(), static_cast<mode_t>(*mode)) != 0) {
                Fail("create", *it);
            }
            SyncFolder(it->parent_path());
        }
    }
}

// Gives the file its mode and flushes that to disk. A link is left alone:
// the replacement puts a file in its place.
void SetMode(const fs::path& file, fs::perms mode) {
    const Opened fd(file, O_RDONLY | O_NOFOLLOW);
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        (status.st_mode & 07777) == static_cast<mode_t>(mode)) {
        return;
    }
    if (::fchmod(fd.get(), static_cast<mode_t>(mode)) != 0 || ::fsync(fd.get()) != 0) {
        Fail("write", file);
    }
}

void Save(const fs::path& file, const RegTree& tree, std::optional<RegFileModes> modes) {
    const std::string text = SerializeRegFile(tree);
    MakeFolders(file.parent_path(), modes ? std::optional<fs::perms>(modes->folder) : std::nullopt);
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

RegTree LoadRegFileKeepingBackup(const fs::path& file) {
    try {
        return ReadRegFile(file);
    } catch (const RegFileError&) {
        // Keep the user's values for repair; if even the rename fails, the
        // folder is not writable and nothing will replace the file either.
        std::error_code ignored;
        fs::rename(file, BackupPath(file), ignored);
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
