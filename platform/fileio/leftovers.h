#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The temporary files that ReplaceFile makes beside the file it replaces,
// and their removal once a killed program left them behind.
namespace fileio {

// The mkstemp(3) template of a replacement of target: "." + its name + "."
// + six characters the call fills in, in target's folder.
std::string ReplacementTemplate(const std::filesystem::path& target);

// Removes from folder the temporary files of replacements of the files
// whose names `replaces` accepts. Call it only while no replacement of
// those files can be running (under their lock): it cannot tell a
// leftover from a replacement on its way. What cannot be removed stays,
// to go at a later call.
void RemoveInterruptedReplacements(const std::filesystem::path& folder,
                                   const std::function<bool(const std::string&)>& replaces);

}  // namespace fileio
