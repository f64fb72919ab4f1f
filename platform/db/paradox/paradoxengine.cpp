/*
 * Implements the engine for Paradox weight logs. Open and hold work through ParadoxTable and
 * TableLock, and inspecting and recovering damaged logs pass straight to the recovery functions.
 * Create writes a new log only when the requested fields and indexes make up a weight log.
 */
#include "db/paradox/paradoxengine.h"

#include "db/paradox/paradoxtable.h"
#include "db/paradox/recovery.h"
#include "db/paradox/tableimage.h"
#include "db/paradox/tablelock.h"
#include "db/paradox/weightlog.h"
#include "fileio/linktarget.h"

namespace db::paradox {

namespace {

// The driver writes one kind of table: the weight log.
bool DescribesWeightLog(const std::vector<FieldDef>& fields, const std::vector<IndexDef>& indexes) {
    TableImage described;
    described.fields = fields;
    // The key count is 1 only for exactly one primary, unique index on the first field alone. Any
    // other index set gives 0, and IsWeightLog judges the result.
    const bool keyedOnFirstField = indexes.size() == 1 && indexes[0].primary && indexes[0].unique &&
                                   indexes[0].fields.size() == 1 && !fields.empty() &&
                                   indexes[0].fields[0] == fields[0].name;
    described.keyFieldCount = keyedOnFirstField ? 1 : 0;
    return IsWeightLog(described);
}

// The lock of a log reached through a link lies beside the file it names,
// where the open table takes it.
class LockHold final : public TableHold {
public:
    // The lock is a member, so it lasts as long as the returned hold.
    explicit LockHold(const std::string& path) : lock_(fileio::FinalLinkTarget(path)) {}

private:
    TableLock lock_;
};

}  // namespace

std::unique_ptr<TableHold> ParadoxEngine::hold(const std::string& path) {
    return std::make_unique<LockHold>(path);
}

std::unique_ptr<Table> ParadoxEngine::open(const std::string& path) {
    return std::make_unique<ParadoxTable>(path);
}

void ParadoxEngine::create(const std::string& path, const std::vector<FieldDef>& fields,
                           const std::vector<IndexDef>& indexes) {
    if (!DescribesWeightLog(fields, indexes)) {
        // Checked before ParadoxTable::Create runs, so a refused description writes no file.
        throw EDBEngineError("Cannot create '" + path +
                             "': the Paradox driver creates only weight logs (DATE, WEIGHT).");
    }
    ParadoxTable::Create(path);
}

std::optional<DamagedLog> ParadoxEngine::inspectDamaged(const std::string& path) {
    return InspectDamaged(path);
}

void ParadoxEngine::recover(const std::string& path) {
    Recover(path);
}

}  // namespace db::paradox
