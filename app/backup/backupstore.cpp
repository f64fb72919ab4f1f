#include "backup/backupstore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>
#include <tuple>

#include "core/getname.h"
#include "fileio/filereplace.h"

namespace backup {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::byte>;

constexpr std::array<const char*, 2> kIndexExtensions{".PX", ".px"};

// The index as it lies beside a table, whichever case its extension has;
// empty when there is none.
fs::path ExistingIndexFor(const fs::path& table) {
    for (const char* extension : kIndexExtensions) {
        auto candidate = table;
        candidate.replace_extension(extension);
        if (fs::exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::optional<Bytes> ReadIndexOf(const fs::path& table) {
    const fs::path index = ExistingIndexFor(table);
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

// 32-bit FNV-1a: short, stable across runs and builds.
std::uint32_t Digest(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string Stamp(const BackupTime& time) {
    const std::chrono::year_month_day day{time.day};
    const std::chrono::hh_mm_ss clock{time.timeOfDay};
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d%02d%02d", int(day.year()),
                  unsigned(day.month()), unsigned(day.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return text.data();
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
    fs::path data;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute()) {
        data = xdg;
    } else if (home != nullptr && *home != '\0') {
        data = fs::path(home) / ".local" / "share";
    } else {
        return BackupStore({});
    }
    return BackupStore(data / "Halvane" / "Bodelog" / "backups");
}

fs::path BackupStore::FolderFor(const fs::path& log) const {
    const std::string fullPath = fs::absolute(log).lexically_normal().string();
    std::array<char, 9> digest{};
    std::snprintf(digest.data(), digest.size(), "%08x", static_cast<unsigned>(Digest(fullPath)));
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
            backups.push_back({file, ExistingIndexFor(file), parsed->first, parsed->second});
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
        const fs::path logIndex = ExistingIndexFor(log);
        WriteDurably(WriteTarget(log), table);
        if (index) {
            WriteDurably(
                WriteTarget(logIndex.empty() ? fs::path(log).replace_extension(".PX") : logIndex),
                *index);
        }
    } catch (const std::system_error& error) {
        throw BackupError("Cannot restore " + Quoted(log) + " from " + Quoted(backup.table) + ": " +
                          error.code().message());
    }
}

BackupTime LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::year_month_day day{
        std::chrono::year{local.tm_year + 1900},
        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return {std::chrono::sys_days{day}, std::chrono::hours{local.tm_hour} +
                                            std::chrono::minutes{local.tm_min} +
                                            std::chrono::seconds{local.tm_sec}};
}

}  // namespace backup
