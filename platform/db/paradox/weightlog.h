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

// Refuses a table read from a file that is no usable weight log, with an
// EDBEngineError naming displayName: no primary key, other fields, a blank
// DATE, or a WEIGHT that is not a finite number (NaN or infinite).
void CheckWeightLog(const TableImage& table, const std::string& displayName);

// Reads a .db file that must be a weight log into its compact form: the
// fields are checked from the header first, so that another table costs no
// more than its bytes, then the records as CheckWeightLog does. Refuses as
// ReadTable does.
WeightLogImage ReadWeightLog(std::span<const std::byte> db, const std::string& displayName);

}  // namespace db::paradox
