#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>

#include "fileio/filebackend.h"

namespace fileio {

// A file made under a name that nothing had: what is planted under the name
// beforehand, a link included, is never followed or overwritten. Its content
// is on disk once Finish returns, its name once its folder is flushed
// (SyncFolder). Failures throw std::system_error carrying errno, its text
// naming the file.
class NewFile {
public:
    // Creates it with `mode` less the umask; a name already taken fails
    // with EEXIST.
    NewFile(std::filesystem::path path, mode_t mode);
    // Closes it if Finish was not reached; the file stays.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Exactly this mode, whatever the umask.
    void SetMode(mode_t mode);
    void Write(std::span<const std::byte> bytes);
    // Flushes the content to disk and closes the file.
    void Finish();

private:
    Backend& backend_;
    std::filesystem::path path_;
    int fd_;
};

}  // namespace fileio
