/*
 * Names the temporary file of a replacement as ".<target>.XXXXXX" beside its target, and removes
 * such files from a folder. TargetOf turns a file name back into the target it would replace.
 * RemoveInterruptedReplacements first collects the regular files whose target is accepted, then
 * unlinks them.
 */
#include "fileio/leftovers.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "fileio/filebackend.h"

namespace fileio {

namespace {

constexpr std::size_t kUniqueCharacters = 6;  // the XXXXXX of mkstemp(3)

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The target's name in a temporary file's name; empty for another name.
std::string TargetOf(const std::string& name) {
    // The shortest accepted name is a leading dot, a one-character target, a dot and six
    // characters.
    if (name.size() < 1 + 1 + 1 + kUniqueCharacters || name.front() != '.') {
        return {};
    }
    // For ".cfg.a1B2c3" (size 11), dot is 4 and the target is substr(1, 3) = "cfg".
    const std::size_t dot = name.size() - kUniqueCharacters - 1;
    if (name[dot] != '.' || !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1,
                                         name.end(), IsLetterOrDigit)) {
        return {};
    }
    return name.substr(1, dot - 1);
}

}  // namespace

std::string ReplacementTemplate(const std::filesystem::path& target) {
    return "." + target.filename().string() + "." + std::string(kUniqueCharacters, 'X');
}

void RemoveInterruptedReplacements(const std::filesystem::path& folder,
                                   const std::function<bool(const std::string&)>& replaces) {
    std::vector<std::filesystem::path> leftovers;
    std::error_code error;
    // An error opening the folder gives an empty loop. Entries are collected first, so nothing is
    // removed while the folder is being read.
    for (const auto& entry : std::filesystem::directory_iterator(
             folder.empty() ? std::filesystem::path(".") : folder, error)) {
        const std::string target = TargetOf(entry.path().filename().string());
        if (!target.empty() && replaces(target) && entry.is_regular_file(error)) {
            leftovers.push_back(entry.path());
        }
    }
    for (const auto& leftover : leftovers) {
        // A failed unlink is ignored, so that file stays.
        CurrentBackend().Unlink(leftover);
    }
}

}  // namespace fileio
