#pragma once

#include <array>
#include <filesystem>

// The user's folders as the environment names them, after the XDG rules:
// where the settings, the backups and a per-user installation go.
namespace sysutils {

enum class XdgBase {
    Config,  // $XDG_CONFIG_HOME, else home/.config
    Data,    // $XDG_DATA_HOME, else home/.local/share
};

// Every variable these folders are read from, for a stand-in home.
inline constexpr std::array<const char*, 3> kUserFolderVariables = {"HOME", "XDG_CONFIG_HOME",
                                                                    "XDG_DATA_HOME"};

// The variable when it holds an absolute path, the only kind the XDG rules
// accept; empty otherwise.
std::filesystem::path AbsolutePathVariable(const char* name);

// $HOME; empty when it is unset or empty.
std::filesystem::path HomeFolder();

// The base folder's variable when it is absolute, else its folder below
// home; empty when neither names one.
std::filesystem::path XdgBaseFolder(XdgBase base, const std::filesystem::path& home);

}  // namespace sysutils
