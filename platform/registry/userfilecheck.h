#pragma once

#include <filesystem>
#include <string>

#include "registry/registrylocations.h"

// The user's settings file as a start finds it, so that trouble with the
// file as a whole is said rather than hidden behind defaults.
namespace registry {

struct UserFileCheck {
    enum class Result {
        Sound,       // read, or missing (a first start), or no file at all (the real registry)
        Unreadable,  // it exists but cannot be read: `error` says why
        SetAside,    // it could not be parsed and was renamed to `keptAs`
    };
    Result result = Result::Sound;
    std::string error;
    std::filesystem::path keptAs;
};

// Reads the current user's file once. A file that cannot be parsed is set
// aside as every read would set it aside; one that cannot be read is left
// as it is.
UserFileCheck CheckUserFile(const RegistryLocations& locations);

}  // namespace registry
