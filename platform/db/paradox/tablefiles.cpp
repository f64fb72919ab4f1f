#include "db/paradox/tablefiles.h"

#include <system_error>

#include "db/engine.h"
#include "fileio/filereplace.h"
#include "fileio/leftovers.h"

namespace db::paradox {

namespace {

template <typename Operation>
auto AsEngineError(Operation operation) {
    try {
        return operation();
    } catch (const std::system_error& error) {
        throw EDBEngineError(error.what());
    }
}

}  // namespace

std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path) {
    return AsEngineError([&] { return fileio::ReadWholeFile(path); });
}

void ReplaceFile(const std::filesystem::path& path, std::span<const std::byte> content) {
    AsEngineError([&] { fileio::ReplaceFile(path, content); });
}

void SyncFolder(const std::filesystem::path& folder) {
    AsEngineError([&] { fileio::SyncFolder(folder); });
}

void RemoveInterruptedSaves(const std::filesystem::path& dbPath,
                            const std::filesystem::path& pxPath) {
    const std::string table = dbPath.filename().string();
    const std::string index = pxPath.filename().string();
    fileio::RemoveInterruptedReplacements(dbPath.parent_path(), [&](const std::string& target) {
        return target == table || target == index;
    });
}

}  // namespace db::paradox
