#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "fileio/newfile.h"

namespace installpack {

// A new file for content on its way to a target, made beside the target
// under a name no one can foresee, through the file layer. It is only ever
// created, never opened when something (a link included) already has its
// name, so nothing planted there is followed or overwritten.
class TemporaryFile {
public:
    // Creates ".<target's name>.<random>.partial" with exactly `mode`.
    // Throws EInstallError.
    TemporaryFile(const std::filesystem::path& target, std::filesystem::perms mode);
    // Closes it and, unless it was released, removes it.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Throws EInstallError naming the target when the bytes cannot be
    // written, or the file flushed to disk and closed.
    void Write(std::span<const char> bytes);
    void Close();
    // The file now lives under another name and is no longer this one's.
    void Release() { released_ = true; }

    // The random part of the names, as a function of no arguments; returns
    // the one it replaces. Tests plant a link at a name they choose.
    using NameSource = std::function<std::string()>;
    static NameSource SetNameSource(NameSource source);
    static std::string NextName();

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    std::optional<fileio::NewFile> file_;
    bool released_ = false;
};

// Gives the file a new unforeseeable name beside it (".<name>.<random>
// .backup"), without replacing anything there, and returns that name. The
// file keeps its own name too, so that a rename over it leaves no moment
// without one, unless the file system has no hard links: then it moves.
// Throws EInstallError.
std::filesystem::path KeepAside(const std::filesystem::path& file);

}  // namespace installpack
