// Putting a copy back in place of its log: table and index together, or
// neither.
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "backup/backupstore.h"
#include "db/indexfile.h"
#include "db/paradox/tablelock.h"
#include "fileio/filebackend.h"
#include "fileio/filereplace.h"
#include "fileio/linktarget.h"

namespace backup {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::byte>;

std::optional<Bytes> ReadIfThere(const fs::path& path) {
    if (path.empty() || !fs::exists(path)) {
        return std::nullopt;
    }
    return fileio::ReadWholeFile(path);
}

// Gives the file the content, or removes it for none.
void PutInPlace(const fs::path& path, const std::optional<Bytes>& content) {
    if (ReadIfThere(path) == content) {
        return;  // what failed never reached it
    }
    if (content) {
        fileio::ReplaceFile(path, *content);
    } else if (fs::exists(path) && fileio::CurrentBackend().Unlink(path) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot remove '" + path.string() + "'");
    }
}

// The log's files as they were, after a restore that failed part way; what
// the user is to know of them.
std::string PutBack(const fs::path& table, const fs::path& index,
                    const std::optional<Bytes>& oldTable, const std::optional<Bytes>& oldIndex) {
    try {
        PutInPlace(table, oldTable);
        PutInPlace(index, oldIndex);
        return "The log was left as it was";
    } catch (const std::system_error& error) {
        return "The log could not be put back as it was either (" + error.code().message() +
               "); the backups hold a copy of it made just before";
    }
}

}  // namespace

void BackupStore::Restore(const fs::path& log, const Backup& backup, BackupTime now) const {
    Bytes table;
    std::optional<Bytes> index;
    try {
        // Read before the log is backed up: that copy may push this one out.
        table = fileio::ReadWholeFile(backup.table);
        if (!backup.index.empty()) {
            index = fileio::ReadWholeFile(backup.index);
        }
    } catch (const std::system_error& error) {
        throw BackupError("Cannot read the backup '" + backup.table.string() +
                          "': " + error.code().message());
    }
    // A log kept elsewhere through a link is restored where the link points,
    // and the link stays; its index and its lock lie beside that file.
    const fs::path target = fileio::FinalLinkTarget(log);
    const db::paradox::TableLock lock(target);
    if (fs::exists(log)) {
        MakeBeforeReplacing(log, now);
    }
    const fs::path targetIndex = db::IndexFileFor(target);
    std::optional<Bytes> oldTable;
    std::optional<Bytes> oldIndex;
    try {
        oldTable = ReadIfThere(target);
        oldIndex = ReadIfThere(db::ExistingIndexFile(target));
        fileio::ReplaceFile(target, table);
        // A copy without an index leaves none: the log's own would not match.
        PutInPlace(targetIndex, index);
    } catch (const std::system_error& error) {
        throw BackupError("Cannot restore '" + log.string() + "' from '" + backup.table.string() +
                          "': " + error.code().message() + ". " +
                          PutBack(target, targetIndex, oldTable, oldIndex));
    }
}

}  // namespace backup
