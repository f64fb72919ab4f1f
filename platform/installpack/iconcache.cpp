/*
 * Runs gtk-update-icon-cache, found through PATH, on a theme folder that already has a cache, and
 * waits for it to finish. The arguments are kept in local strings so that their buffers stay valid
 * for posix_spawnp, which takes non-const char*.
 */
#include "installpack/iconcache.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <string>

extern char** environ;

namespace installpack {

void RefreshIconCache(const std::filesystem::path& theme) {
    std::error_code error;
    if (theme.empty() || !std::filesystem::is_regular_file(theme / "icon-theme.cache", error)) {
        return;
    }
    std::string program = "gtk-update-icon-cache";
    std::string quiet = "--quiet";
    std::string force = "--force";
    std::string ignoreIndex = "--ignore-theme-index";
    std::string folder = theme.string();
    std::array<char*, 6> arguments = {program.data(),     quiet.data(),  force.data(),
                                      ignoreIndex.data(), folder.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        // If the program cannot be started, nothing more happens.
        return;
    }
    int status = 0;
    // The wait is retried after EINTR; the exit status is not used.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace installpack
