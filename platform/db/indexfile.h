#pragma once

#include <array>
#include <filesystem>

// Where a table's primary index lies: beside the table, of the same name,
// with the extension .PX, or .px when another program wrote it. Shared by
// the driver, which opens and writes the pair, and the program's backups,
// which copy it.
namespace db {

// The index as it lies beside the table, whichever case its extension has;
// empty when there is none.
inline std::filesystem::path ExistingIndexFile(const std::filesystem::path& table) {
    for (const char* extension : std::array{".PX", ".px"}) {
        auto candidate = table;
        candidate.replace_extension(extension);
        if (std::filesystem::exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

// The existing index, else where a new one goes: extension .PX.
inline std::filesystem::path IndexFileFor(const std::filesystem::path& table) {
    auto index = ExistingIndexFile(table);
    if (index.empty()) {
        index = table;
        index.replace_extension(".PX");
    }
    return index;
}

}  // namespace db
