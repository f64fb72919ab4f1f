#include "backup/backupsummary.h"

#include <variant>

#include "backup/backupstore.h"
#include "db/engine.h"

namespace backup {

BackupSummary Summarize(db::Engine& engine, const Backup& backup) {
    const auto table = engine.open(backup.table.string());
    BackupSummary summary{table->recordCount(), std::nullopt};
    // Records are held in date order: the last is the newest.
    if (summary.entries > 0) {
        const db::Record newest = table->record(summary.entries - 1);
        const db::FieldValue& date = newest.at(0);
        if (const auto* day = std::get_if<db::Date>(&date)) {
            summary.newest = db::FromEngineDate(*day);
        }
    }
    return summary;
}

}  // namespace backup
