/*
 * Prefixes each refusal with the file's display name and throws it, as a plain engine error or as
 * a damaged-table error.
 */
#include "db/paradox/tableerror.h"

#include "db/engine.h"

namespace db::paradox {

void ThrowTableError(const std::string& displayName, const std::string& problem) {
    throw EDBEngineError(displayName + ": " + problem);
}

void ThrowDamaged(const std::string& displayName, const std::string& detail) {
    throw EDBDamagedTable(displayName + ": damaged Paradox table (" + detail + ")");
}

}  // namespace db::paradox
