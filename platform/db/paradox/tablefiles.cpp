/*
 * Puts the fileio layer's reads, replacements, folder syncs and leftover clean-up behind the
 * engine's error types. A replacement that landed but whose folder was not flushed becomes
 * ENotFlushed; any other system error becomes an EDBEngineError. ReplaceFile writes its own
 * message for the user, while the other calls pass on the system text.
 */
#include "db/paradox/tablefiles.h"

#include <system_error>

#include "db/engine.h"
#include "fileio/filereplace.h"
#include "fileio/leftovers.h"

namespace db::paradox {

namespace {

// Returns whatever the operation returns. The ReplacedNotFlushed clause is listed first, so it is
// matched before the general system_error clause.
template <typename Operation>
auto AsEngineError(Operation operation) {
    try {
        return operation();
    } catch (const fileio::ReplacedNotFlushed& error) {
        throw ENotFlushed(error.what());
    } catch (const std::system_error& error) {
        throw EDBEngineError(error.what());
    }
}

}  // namespace

std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path) {
    return AsEngineError([&] { return fileio::ReadWholeFile(path); });
}

void ReplaceFile(const std::filesystem::path& path, std::span<const std::byte> content) {
    try {
        fileio::ReplaceFile(path, content);
    } catch (const fileio::ReplacedNotFlushed& error) {
        // The new file is in place: the caller says what was kept.
        throw ENotFlushed(error.what());
    } catch (const std::system_error& error) {
        // Said to a person: which file, why, that nothing was lost, and
        // what helps.
        throw EDBEngineError(path.filename().string() + " could not be written in " +
                             path.parent_path().string() + ": " + error.code().message() +
                             ". The file is as it was before. Make room on the disk, or make "
                             "sure you may write to that folder, then try again.");
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    // The lambda returns void, which AsEngineError's deduced return type allows.
    AsEngineError([&] { fileio::SyncFolder(folder); });
}

void RemoveInterruptedSaves(const std::filesystem::path& dbPath,
                            const std::filesystem::path& pxPath) {
    const std::string table = dbPath.filename().string();
    const std::string index = pxPath.filename().string();
    // Only leftovers whose target is exactly this table's or this index's file name are removed,
    // so saves of other tables in the same folder are left alone.
    fileio::RemoveInterruptedReplacements(dbPath.parent_path(), [&](const std::string& target) {
        return target == table || target == index;
    });
}

}  // namespace db::paradox
