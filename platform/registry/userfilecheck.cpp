/*
 * Checks the current user's registry file once at start. A parse failure renames the file to a
 * backup and reports where it went. A read failure reports the error and leaves the file as it is.
 */
#include "registry/userfilecheck.h"

#include <system_error>

#include "registry/regfile.h"
#include "registry/regfileio.h"

namespace registry {

#ifdef _WIN32

// The system's registry has no file of the user's to check.
UserFileCheck CheckUserFile(const RegistryLocations& /*locations*/) {
    return {};
}

#else

UserFileCheck CheckUserFile(const RegistryLocations& locations) {
    const std::filesystem::path file = locations.FileToWrite(RootKey::CurrentUser);
    if (file.empty()) {
        return {};
    }
    try {
        ReadRegFile(file);
        return {};
    } catch (const RegFileError&) {
        UserFileCheck check{UserFileCheck::Result::SetAside, {}, {}};
        LoadRegFileKeepingBackup(file, &check.keptAs);
        // If the rename fails, keptAs stays empty and the result is Sound, since nothing was set
        // aside.
        return check.keptAs.empty() ? UserFileCheck{} : check;
    } catch (const std::system_error& error) {
        return {UserFileCheck::Result::Unreadable, error.what(), {}};
    }
}

#endif

}  // namespace registry
