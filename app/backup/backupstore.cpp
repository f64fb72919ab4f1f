#include "backup/backupstore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <system_error>
#include <tuple>

#include "backup/backupnames.h"
#include "core/getname.h"
#include "db/indexfile.h"
#include "fileio/filebackend.h"
#include "fileio/filereplace.h"
#include "fileio/folders.h"
#include "fileio/leftovers.h"
#include "fileio/linktarget.h"
#include "sysutils/fnvhash.h"
#include "sysutils/userfolders.h"

namespace backup {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::byte>;

// Copies are read-only, so the engine opens them for reading only.
void WriteCopy(const fs::path& path, const Bytes& content) {
    fileio::ReplaceFile(path, content);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::optional<CopyName> CopyNameOf(const fs::path& file) {
    return ParseCopyBaseName(file.stem().string());
}

bool IsCopyFile(const fs::path& file, const char* extension) {
    return file.extension() == extension && CopyNameOf(file).has_value();
}

// What a copy cut short leaves: the temporary file of a copy's .db or .PX,
// and an index whose table was never written (the index goes first).
void RemoveLeftovers(const fs::path& folder) {
    fileio::RemoveInterruptedReplacements(folder, [](const std::string& target) {
        const fs::path file(target);
        return IsCopyFile(file, ".db") || IsCopyFile(file, ".PX");
    });
    std::error_code error;
    std::vector<fs::path> halves;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        if (IsCopyFile(file, ".PX") &&
            !fs::exists(fs::path(file).replace_extension(".db"), error)) {
            halves.push_back(file);
        }
    }
    for (const fs::path& half : halves) {
        fileio::CurrentBackend().Unlink(half);
    }
}

// The first name, from the sequence number given on, that no file in the
// folder has.
Backup FreeName(const fs::path& folder, int sequence, const BackupTime& time) {
    for (;; ++sequence) {
        const std::string base = CopyBaseName(sequence, time);
        const Backup backup{folder / (base + ".db"), folder / (base + ".PX"), time, sequence};
        if (!fs::exists(backup.table) && !fs::exists(backup.index)) {
            return backup;
        }
    }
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
        // A linked log is the file it names, with the index beside that.
        const fs::path source = fileio::FinalLinkTarget(log);
        const Bytes table = fileio::ReadWholeFile(source);
        const fs::path sourceIndex = db::ExistingIndexFile(source);
        const std::optional<Bytes> index =
            sourceIndex.empty() ? std::nullopt : std::optional(fileio::ReadWholeFile(sourceIndex));
        std::vector<fs::path> made;
        fileio::MakeFolders(folder, std::nullopt, made);
        const std::vector<Backup> before = List(log);
        const int highest = before.empty() ? 0 : before.front().sequence;
        Backup copy = FreeName(folder, highest + 1, now);
        // The index first: a listed copy always has the index it had.
        if (index) {
            WriteCopy(copy.index, *index);
        } else {
            copy.index.clear();
        }
        try {
            WriteCopy(copy.table, table);
        } catch (...) {
            fileio::CurrentBackend().Unlink(copy.index);
            throw;
        }
        const std::vector<Backup> all = List(log);
        for (std::size_t i = kKeptBackups; i < all.size(); ++i) {
            if (all[i].table == copy.table) {
                continue;
            }
            // A copy that cannot be removed now is removed after a later copy.
            fileio::CurrentBackend().Unlink(all[i].table);
            if (!all[i].index.empty()) {
                fileio::CurrentBackend().Unlink(all[i].index);
            }
        }
        return copy;
    } catch (const std::system_error& error) {
        throw BackupError("Cannot back up " + Quoted(log) + " to " + Quoted(folder) + ": " +
                          error.code().message());
    }
}

Backup BackupStore::MakeBeforeReplacing(const fs::path& log, BackupTime now) const {
    try {
        return Make(log, now);
    } catch (const BackupError& error) {
        throw BackupError(
            std::string(error.what()) +
            ". The log was left as it is: nothing replaces it without a backup copy.");
    }
}

std::vector<Backup> BackupStore::List(const fs::path& log) const {
    std::vector<Backup> backups;
    const fs::path folder = FolderFor(log);
    RemoveLeftovers(folder);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".db") {
            continue;
        }
        if (const auto name = CopyNameOf(file)) {
            backups.push_back({file, db::ExistingIndexFile(file), name->made, name->sequence});
        }
    }
    // Copies of earlier versions carry no number: among them the clock
    // and then the name (a longer "-n" is a later copy) decide.
    const auto order = [](const Backup& copy) {
        const std::string name = copy.table.filename().string();
        return std::tuple(copy.sequence, copy.made, name.size(), name);
    };
    std::sort(backups.begin(), backups.end(),
              [&](const Backup& a, const Backup& b) { return order(a) > order(b); });
    return backups;
}

}  // namespace backup
