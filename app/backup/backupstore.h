#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "sysutils/exceptions.h"
#include "sysutils/localtime.h"

// The automatic copies of the weight logs. Each log has its own folder below
// the store's root, named after the person and a digest of the log's full
// path (two folders may hold logs of the same name); each copy in it is a
// read-only .db and .PX pair named by a sequence number and the local date
// and time it was made (backup/backupnames.h). The sequence numbers, not the
// clock, say which copies are the newest.
namespace backup {

// The copies kept per log; making one more removes the one of the lowest
// number.
inline constexpr std::size_t kKeptBackups = 14;

// A copy that cannot be made or restored; the text says where and why.
class BackupError : public sysutils::Exception {
public:
    using Exception::Exception;
};

// When a copy was made, as the local clock showed it.
using BackupTime = sysutils::LocalTime;

struct Backup {
    std::filesystem::path table;  // the copy of the .db
    std::filesystem::path index;  // the copy of the .PX; empty when the log had none
    BackupTime made;
    int sequence = 0;  // orders the copies; 0 for those of earlier versions
};

class BackupStore {
public:
    explicit BackupStore(std::filesystem::path root);
    // ${XDG_DATA_HOME:-$HOME/.local/share}/Halvane/Bodelog/backups; an empty
    // root when neither is set, and every copy then fails.
    static BackupStore FromEnvironment();

    const std::filesystem::path& Root() const { return root_; }
    // The folder of a log's copies: <person>-<digest of the full path>.
    std::filesystem::path FolderFor(const std::filesystem::path& log) const;

    // Copies the log's .db and its index (a linked log's: those of the file
    // it names) beside its other copies, durably, under the next sequence
    // number, then removes the copies beyond the kKeptBackups of the
    // highest numbers; never the one just made. Throws BackupError.
    Backup Make(const std::filesystem::path& log, BackupTime now) const;
    // Make, before an action that replaces the whole log: its error also
    // says that the log was left as it is.
    Backup MakeBeforeReplacing(const std::filesystem::path& log, BackupTime now) const;
    // The log's copies, the highest number first. Removes what a copy that
    // was cut short left in the folder.
    std::vector<Backup> List(const std::filesystem::path& log) const;
    // Puts a copy's table and index in place of the log's, both or neither,
    // under the log's lock, after making one more copy of the log as it is
    // (when its .db exists). Throws BackupError, the log being as before,
    // and the engine's error when another program holds the log.
    void Restore(const std::filesystem::path& log, const Backup& backup, BackupTime now) const;

private:
    std::filesystem::path root_;
};

// The local clock's date and time now.
using sysutils::LocalTimeNow;

}  // namespace backup
