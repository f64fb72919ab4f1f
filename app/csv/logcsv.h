#pragma once

#include <vector>

#include "csv/importplan.h"
#include "csv/logentry.h"

namespace db {
class TTable;
}

// A weight log open in a dataset, seen as the CSV code sees it: its
// entries, and an import's changes made as one change of the log. The
// dataset needs the fields DATE and WEIGHT.
namespace csv {

// Every entry, oldest first, read without moving the cursor.
std::vector<LogEntry> ReadLogEntries(db::TTable& table);

// Makes the plan's changes as one change: saved once and followed by one
// AfterPost, with the cursor on the newest entry.
void ApplyImportPlan(db::TTable& table, const ImportPlan& plan);

}  // namespace csv
