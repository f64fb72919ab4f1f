/*
 * Works out where an installation puts things. FromEnvironment reads the user's folders and
 * whether the process runs as root; For then picks, from those alone, either the machine's shared
 * folders or folders below the user's home, along with the records files of both scopes.
 */
#include "installpack/installplaces.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>

#include "sysutils/userfolders.h"

namespace installpack {

namespace fs = std::filesystem;

namespace {

// xdg-user-dir prints HOME itself when no desktop folder is configured.
fs::path AskXdgUserDir(const fs::path& home) {
    // pclose closes the pipe when the pointer leaves scope; when the command is missing, its error
    // output is discarded and the empty output is refused below.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen("xdg-user-dir DESKTOP 2>/dev/null", "r"),
                                               ::pclose);
    if (!pipe) {
        return {};
    }
    std::array<char, 4096> buffer{};
    std::string text;
    // Output is gathered in 4096-byte pieces until the end, so a longer path is still read whole.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
        text += buffer.data();
    }
    // The command ends its answer with a line break, which would otherwise become part of the
    // path.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    const fs::path folder(text);
    // Empty or relative output and an answer equal to HOME all count as no answer, so the caller
    // falls back to HOME/Desktop.
    if (!folder.is_absolute() || folder == home) {
        return {};
    }
    return folder;
}

}  // namespace

PlaceSources PlaceSources::FromEnvironment() {
    PlaceSources sources;
    sources.home = sysutils::AbsolutePathVariable("HOME");
    sources.dataHome = sysutils::XdgBaseFolder(sysutils::XdgBase::Data, sources.home);
    sources.configHome = sysutils::XdgBaseFolder(sysutils::XdgBase::Config, sources.home);
    sources.desktop = sysutils::AbsolutePathVariable("XDG_DESKTOP_DIR");
    if (sources.desktop.empty()) {
        sources.desktop = AskXdgUserDir(sources.home);
    }
    if (sources.desktop.empty()) {
        sources.desktop = sources.home / "Desktop";
    }
    // Only the effective user id matters: running as root makes the installation system-wide.
    sources.system = ::geteuid() == 0;
    return sources;
}

InstallPlaces InstallPlaces::For(const PlaceSources& sources) {
    InstallPlaces places;
    // Both records files are always set; systemScope tells which one this installation writes.
    places.records.userMachine = sources.dataHome / "registry" / "machine.reg";
    places.records.systemMachine = "/var/lib/registry/machine.reg";
    places.records.systemScope = sources.system;
    if (sources.system) {
        places.programFiles = "/opt";
        places.applications = "/usr/share/applications";
        places.desktopDirectories = "/usr/share/desktop-directories";
        places.menusMerged = "/etc/xdg/menus/applications-merged";
        places.icons = "/usr/share/icons/hicolor";
        places.packageDatabase = "/var/lib/dpkg";
        // Nothing goes below the installing user's home, so no desktop
        // shortcut: the user's desktop is not everyone's.
    } else {
        places.desktop = sources.desktop;
        places.icons = sources.dataHome / "icons" / "hicolor";
        places.programFiles = sources.home / ".local" / "opt";
        places.applications = sources.dataHome / "applications";
        places.desktopDirectories = sources.dataHome / "desktop-directories";
        places.menusMerged = sources.configHome / "menus" / "applications-merged";
    }
    // The engine folder follows programFiles: /opt/Common Files/Database Engine for the machine,
    // HOME/.local/opt/Common Files/Database Engine for one user.
    places.engineFolder = places.programFiles / "Common Files" / "Database Engine";
    return places;
}

}  // namespace installpack
