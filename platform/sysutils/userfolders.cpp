/*
 * Reads the user's folders from the environment. HomeFolder takes $HOME as it stands.
 * XdgBaseFolder uses the XDG variable when it holds an absolute path, else builds the default
 * folder below home.
 */
#include "sysutils/userfolders.h"

#include <cstdlib>

namespace sysutils {

namespace fs = std::filesystem;

fs::path AbsolutePathVariable(const char* name) {
    const char* value = std::getenv(name);
    // A relative value such as "cfg" is ignored as if unset.
    if (value == nullptr || !fs::path(value).is_absolute()) {
        return {};
    }
    return value;
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    return home == nullptr ? fs::path() : fs::path(home);
}

fs::path XdgBaseFolder(XdgBase base, const fs::path& home) {
    const bool config = base == XdgBase::Config;
    fs::path folder = AbsolutePathVariable(config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    // With no usable variable and an empty home the result stays empty, which callers treat as no
    // folder.
    if (folder.empty() && !home.empty()) {
        folder = config ? home / ".config" : home / ".local" / "share";
    }
    return folder;
}

}  // namespace sysutils
