#pragma once

#include <filesystem>

namespace fileio {

// The file a path finally names: a symbolic link is followed link by link,
// a relative link read against the folder that holds it, until a path that
// is not a link (which need not exist). A path that is no link comes back
// as it is. Replacing the file a link names keeps the link, which a rename
// over the link itself would not. Throws std::system_error for a link that
// cannot be read or a chain too long to be anything but a loop.
std::filesystem::path FinalLinkTarget(const std::filesystem::path& path);

}  // namespace fileio
