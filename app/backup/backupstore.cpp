#include "backup/backupstore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <tuple>

#include "core/getname.h"
#include "db/indexfile.h"
#include "fileio/filereplace.h"
#include "sysutils/fnvhash.h"
#include "sysutils/userfolders.h"

namespace backup {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::byte>;

std::optional<Bytes> ReadIndexOf(const fs::path& table) {
    const fs::path index = db::ExistingIndexFile(table);
    if (index.empty()) {
        return std::nullopt;
    }
    return fileio::ReadWholeFile(index);
}

// Every file written here is flushed to disk, its rename included, before
// the next step: a copy is worth nothing if a power cut can take it.
void WriteDurably(const fs::path& path, const Bytes& content) {
    fileio::ReplaceFile(path, content);
}

// A log kept elsewhere through a symbolic link is written where the link
// points, and the link stays.
fs::path WriteTarget(const fs::path& path) {
    return fs::is_symlink(path) ? fs::weakly_canonical(path) : path;
}

// Copies are read-only, so the engine opens them for reading only.
void WriteCopy(const fs::path& path, const Bytes& content) {
    WriteDurably(path, content);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

std::string Stamp(const BackupTime& time) {
    return sysutils::LocalTimeStamp(time, 'T');
}

std::string BaseName(const BackupTime& time, int sequence) {
    std::string name = Stamp(time);
    if (sequence > 1) {
        name += "-" + std::to_string(sequence);
    }
    return name;
}

// The time and sequence a copy's base name gives; nothing for another file.
std::optional<std::pair<BackupTime, int>> ParseBaseName(const std::string& name) {
    int year = 0;
    unsigned month = 0, day = 0;
    int hours = 0, minutes = 0, seconds = 0, length = 0;
    if (std::sscanf(name.c_str(), "%4d-%2u-%2uT%2d%2d%2d%n", &year, &month, &day, &hours, &minutes,
                    &seconds, &length) != 6 ||
        static_cast<std::size_t>(length) != Stamp({}).size()) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok() || hours > 23 || minutes > 59 || seconds > 60) {
        return std::nullopt;
    }
    int sequence = 1;
    const std::string rest = name.substr(static_cast<std::size_t>(length));
    if (!rest.empty()) {
        if (rest.size() < 2 || rest[0] != '-' ||
            !std::all_of(rest.begin() + 1, rest.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        sequence = std::atoi(rest.c_str() + 1);
    }
    const BackupTime time{
        std::chrono::sys_days{date},
        std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds}};
    return std::pair{time, sequence};
}

// The first name for a copy made at time that no file in folder has.
Backup FreeName(const fs::path& folder, const BackupTime& time) {
    for (int sequence = 1;; ++sequence) {
        const std::string base = BaseName(time, sequence);
        const Backup backup{folder / (base + ".db"), folder / (base + ".PX"), time, sequence};
        if (!fs::exists(backup.table) && !fs::exists(backup.index)) {
            return backup;
        }
    }
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

BackupStore::BackupStore(fs::path root) : root_(std::move(root)) {}

BackupStore BackupStore::FromEnvironment() {
    const fs::path data = sysutils::XdgBaseFolder(sysutils::XdgBase::Data, sysutils::HomeFolder());
    return BackupStore(data.empty() ? data : data / "Halvane" / "Bodelog" / "backups");
}

fs::path BackupStore::FolderFor(const fs::path& log) const {
    const std::string fullPath = fs::absolute(log).lexically_normal().string();
    std::array<char, 9> digest{};
    std::snprintf(digest.data(), digest.size(), "%08x",
                  static_cast<unsigned>(sysutils::Fnv1a32(fullPath)));
    const std::string person = GetName(log.string());
    return root_ / (person.empty() ? std::string(digest.data()) : person + "-" + digest.data());
}

Backup BackupStore::Make(const fs::path& log, BackupTime now) const {
    if (root_.empty()) {
        throw BackupError("Cannot back up " + Quoted(log) +
                          ": neither XDG_DATA_HOME nor HOME names a folder for the backups");
    }
    const fs::path folder = FolderFor(log);
    try {
        const Bytes table = fileio::ReadWholeFile(log);
        const std::optional<Bytes> index = ReadIndexOf(log);
        fs::create_directories(folder);
        Backup made = FreeName(folder, now);
        // The index first: a listed copy always has the index it had.
        if (index) {
            WriteCopy(made.index, *index);
        } else {
            made.index.clear();
        }
        try {
            WriteCopy(made.table, table);
        } catch (...) {
            std::error_code ignored;
            fs::remove(made.index, ignored);
            throw;
        }
        const std::vector<Backup> all = List(log);
        for (std::size_t i = kKeptBackups; i < all.size(); ++i) {
            // A copy that cannot be removed now is removed after a later copy.
            std::error_code ignored;
            fs::remove(all[i].table, ignored);
            fs::remove(all[i].index, ignored);
        }
        return made;
    } catch (const std::system_error& error) {
        throw BackupError("Cannot back up " + Quoted(log) + " to " + Quoted(folder) + ": " +
                          error.code().message());
    }
}

std::vector<Backup> BackupStore::List(const fs::path& log) const {
    std::vector<Backup> backups;
    const fs::path folder = FolderFor(log);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".db") {
            continue;
        }
        const auto parsed = ParseBaseName(file.stem().string());
        if (parsed) {
            backups.push_back({file, db::ExistingIndexFile(file), parsed->first, parsed->second});
        }
    }
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return std::tie(a.made, a.sequence) > std::tie(b.made, b.sequence);
    });
    return backups;
}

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
        throw BackupError("Cannot read the backup " + Quoted(backup.table) + ": " +
                          error.code().message());
    }
    if (fs::exists(log)) {
        Make(log, now);
    }
    try {
        // The table first: a crash before the index is written leaves a
        // stale index, which is rebuilt when the log is opened.
        const fs::path logIndex = db::IndexFileFor(log);
        WriteDurably(WriteTarget(log), table);
        if (index) {
            WriteDurably(WriteTarget(logIndex), *index);
        }
    } catch (const std::system_error& error) {
        throw BackupError("Cannot restore " + Quoted(log) + " from " + Quoted(backup.table) + ": " +
                          error.code().message());
    }
}

}  // namespace backup
