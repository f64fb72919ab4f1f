#pragma once

#include <chrono>

namespace db {
class TTable;
}

// Makes the entry of day the log's current record, so that the grid shows
// the entry just added or corrected where the pass left the newest one.
// Nothing moves when the log has no entry of that day.
void SelectDay(db::TTable& table, std::chrono::sys_days day);
