#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "db/paradox/tableheader.h"
#include "db/paradox/tableimage.h"

// The one table layout Bodelog writes: a weight log, fields DATE (Date) and
// WEIGHT (Number), keyed on DATE, primary and unique.
namespace db::paradox {

// An empty weight log with the header facts of a new level-4 table.
TableImage NewWeightLog();

// Whether the fields and key are the weight log's (names compared ignoring case).
bool IsWeightLog(const TableFacts& table);

// Whether a .db header describes a weight log, before any record is read.
bool HasWeightLogFields(const TableHeader& header);

// Reads a .db file that must be a weight log into its compact form: the
// fields are checked from the header first, so that another table costs no
// more than its bytes. Throws EDBEngineError naming displayName as ReadTable
// does, and for a table without a primary key or with other fields; throws
// EDBDamagedTable for a blank DATE anywhere. A WEIGHT that is no weight
// (negative, too large, not a number) is read as it is: one bad entry must
// not keep a log from opening.
WeightLogImage ReadWeightLog(std::span<const std::byte> db, const std::string& displayName);

}  // namespace db::paradox
