/*
 * Works out which registry files a process reads and writes. FromEnvironment takes the user paths
 * from the XDG config and data folders below $HOME, fixes the system machine file, and records
 * whether the process runs as root. FilesToRead and FileToWrite then choose among those paths by
 * root key. A path stays empty when no folder could be found for it.
 */
#include "registry/registrylocations.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include "sysutils/userfolders.h"

namespace registry {

namespace fs = std::filesystem;

namespace {

bool RunsAsRoot() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

}  // namespace

RegistryLocations RegistryLocations::FromEnvironment() {
    RegistryLocations locations;
    const fs::path config =
        sysutils::XdgBaseFolder(sysutils::XdgBase::Config, sysutils::HomeFolder());
    if (!config.empty()) {
        locations.currentUser = config / "Halvane" / "Bodelog.reg";
    }
    const fs::path data = sysutils::XdgBaseFolder(sysutils::XdgBase::Data, sysutils::HomeFolder());
    if (!data.empty()) {
        locations.userMachine = data / "registry" / "machine.reg";
    }
    locations.systemMachine = "/var/lib/registry/machine.reg";
    // Root writes machine keys to the system file; any other user writes them to the per-user
    // machine file.
    locations.systemScope = RunsAsRoot();
    return locations;
}

std::vector<fs::path> RegistryLocations::FilesToRead(RootKey root) const {
    std::vector<fs::path> files;
    if (root == RootKey::CurrentUser) {
        files.push_back(currentUser);
    } else {
        files.push_back(userMachine);
        files.push_back(systemMachine);
    }
    // A missing environment folder leaves its path empty, and an empty path is dropped here rather
    // than read.
    std::erase_if(files, [](const fs::path& file) { return file.empty(); });
    return files;
}

fs::path RegistryLocations::FileToWrite(RootKey root) const {
    if (root == RootKey::CurrentUser) {
        return currentUser;
    }
    return systemScope ? systemMachine : userMachine;
}

}  // namespace registry
