#include "db/paradox/recovery.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "db/indexfile.h"
#include "db/paradox/indexwriter.h"
#include "db/paradox/salvage.h"
#include "db/paradox/tablefiles.h"
#include "db/paradox/tablelock.h"
#include "db/paradox/tablewriter.h"
#include "db/paradox/weightlog.h"
#include "fileio/filebackend.h"
#include "fileio/newfile.h"
#include "sysutils/localtime.h"

namespace db::paradox {

namespace {

namespace fs = std::filesystem;

// The entries to save; nothing unless open() would refuse the log as damaged.
std::optional<std::vector<Record>> SalvageIfDamaged(const fs::path& dbPath) {
    if (!fs::is_regular_file(dbPath)) {
        return std::nullopt;
    }
    std::vector<std::byte> db;
    try {
        db = ReadWholeFile(dbPath);
        ReadWeightLog(db, dbPath.string());
        return std::nullopt;
    } catch (const EDBDamagedTable&) {
        // Damage: the one refusal that recovery is for.
    } catch (const EDBEngineError&) {
        return std::nullopt;
    }
    std::optional<std::vector<Record>> saved = SalvageWeightLog(db);
    if (!saved || saved->empty()) {
        return std::nullopt;
    }
    return saved;
}

[[noreturn]] void FailToKeep(const fs::path& file, int error) {
    throw EDBEngineError("Cannot keep the damaged file '" + file.string() +
                         "' aside: " + std::strerror(error));
}

// A copy for file systems without hard links; fails when `aside` exists.
// A copy that cannot be finished goes.
bool CopyAside(const fs::path& file, const fs::path& aside) {
    const std::vector<std::byte> bytes = ReadWholeFile(file);
    std::optional<fileio::NewFile> copy;
    try {
        copy.emplace(aside, 0666);
        copy->Write(bytes);
        copy->Finish();
    } catch (const std::system_error& error) {
        if (!copy && error.code() == std::errc::file_exists) {
            return false;
        }
        if (copy) {
            copy.reset();
            fileio::CurrentBackend().Unlink(aside);
        }
        FailToKeep(file, error.code().value());
    }
    return true;
}

// Gives the file a second name under which it stays when the log is
// replaced; never takes a name that is in use.
void KeepAside(const fs::path& file, const std::string& stamp) {
    const std::string base = file.string() + ".damaged-" + stamp;
    for (int n = 1;; ++n) {
        const fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (fileio::CurrentBackend().Link(file, aside) == 0) {
            return;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (CopyAside(file, aside)) {
            return;
        }
    }
}

}  // namespace

std::optional<DamagedLog> InspectDamaged(const fs::path& dbPath) {
    const std::optional<std::vector<Record>> saved = SalvageIfDamaged(dbPath);
    if (!saved) {
        return std::nullopt;
    }
    try {
        // Only to learn whether another program holds the log.
        const std::optional<TableLock> lock = TableLock::Take(dbPath);
    } catch (const EDBEngineError&) {
        return std::nullopt;
    }
    return DamagedLog{saved->size(), std::get<Date>(saved->front()[0]),
                      std::get<Date>(saved->back()[0])};
}

void Recover(const fs::path& dbPath) {
    const TableLock lock(dbPath);
    std::optional<std::vector<Record>> saved = SalvageIfDamaged(dbPath);
    if (!saved) {
        throw EDBEngineError("Cannot recover '" + dbPath.string() +
                             "': it is no damaged weight log with entries to save.");
    }
    const fs::path pxPath = IndexFileFor(dbPath);
    const std::string stamp = sysutils::LocalTimeStamp(sysutils::LocalTimeNow(), '-');
    KeepAside(dbPath, stamp);
    if (fs::is_regular_file(pxPath)) {
        KeepAside(pxPath, stamp);
    }
    // The new names reach the disk before the old ones are replaced.
    const fs::path folder = dbPath.parent_path();
    SyncFolder(folder.empty() ? fs::path(".") : folder);
    TableImage image = NewWeightLog();
    image.records = std::move(*saved);
    ReplaceFile(dbPath, WriteTable(image, dbPath.filename().string()));
    ReplaceFile(pxPath, WriteIndex(image, pxPath.filename().string()));
}

}  // namespace db::paradox
