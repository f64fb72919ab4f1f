#include "db/paradox/recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "db/paradox/indexwriter.h"
#include "db/paradox/paradoxtable.h"
#include "db/paradox/salvage.h"
#include "db/paradox/tablefiles.h"
#include "db/paradox/tablelock.h"
#include "db/paradox/tablewriter.h"
#include "db/paradox/weightlog.h"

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

std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

[[noreturn]] void FailToKeep(const fs::path& file, int error) {
    throw EDBEngineError("Cannot keep the damaged file '" + file.string() +
                         "' aside: " + std::strerror(error));
}

// A copy for file systems without hard links; fails when `aside` exists.
bool CopyAside(const fs::path& file, const fs::path& aside) {
    const std::vector<std::byte> bytes = ReadWholeFile(file);
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            return false;
        }
        FailToKeep(file, errno);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t got = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            FailToKeep(file, error);
        }
        written += static_cast<std::size_t>(got);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        FailToKeep(file, error);
    }
    if (::close(fd) != 0) {
        FailToKeep(file, errno);
    }
    return true;
}

// Gives the file a second name under which it stays when the log is
// replaced; never takes a name that is in use.
void KeepAside(const fs::path& file, const std::string& stamp) {
    const std::string base = file.string() + ".damaged-" + stamp;
    for (int n = 1;; ++n) {
        const fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (::link(file.c_str(), aside.c_str()) == 0) {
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
        TableLock lock(dbPath);
        lock.Abandon();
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
    const fs::path pxPath = ParadoxTable::IndexPathFor(dbPath);
    const std::string stamp = LocalDateTime();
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
