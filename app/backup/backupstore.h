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
// read-only .db and .PX pair named by the local date and time it was made.
namespace backup {

// The copies kept per log; making one more removes the oldest.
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
    int sequence = 1;  // tells apart the copies made within one second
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

    // Copies the log's .db and its index beside it, durably, then removes
    // the copies beyond the newest kKeptBackups. Throws BackupError.
    Backup Make(const std::filesystem::path& log, BackupTime now) const;
    // The log's copies, newest first.
    std::vector<Backup> List(const std::filesystem::path& log) const;
    // Puts a copy's files in place of the log's, durably, after making one
    // more copy of the log as it is (when its .db exists). Nothing changes
    // when that copy cannot be made. Throws BackupError.
    void Restore(const std::filesystem::path& log, const Backup& backup, BackupTime now) const;

private:
    std::filesystem::path root_;
};

// The local clock's date and time now.
using sysutils::LocalTimeNow;

}  // namespace backup
