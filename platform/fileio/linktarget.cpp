/*
 * Follows a chain of symbolic links one hop at a time. A relative target is read against the
 * folder of the link that holds it, and the walk stops at the first path that is not a link. The
 * loop checks up to kMaxLinks + 1 paths, so exactly kMaxLinks hops still succeed.
 */
#include "fileio/linktarget.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace fileio {

namespace {

// As many links as the kernel follows in one lookup before it gives up.
constexpr int kMaxLinks = 40;

}  // namespace

std::filesystem::path FinalLinkTarget(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        std::error_code error;
        // An error here, such as a missing path, counts as "not a link", so that path is returned.
        if (!std::filesystem::is_symlink(current, error)) {
            return current;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) {
            throw std::system_error(error, "Cannot follow the link '" + path.string() + "'");
        }
        // The joined path is not normalized: "/etc/x" pointing at "../y" gives "/etc/../y".
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    throw std::system_error(ELOOP, std::generic_category(),
                            "Cannot follow the link '" + path.string() + "'");
}

}  // namespace fileio
