#pragma once

// What the weight log's page and dialogs are given instead of the main
// window: the open log, today's date, the unit in force, and what the
// window does when they change the current file.

#include <chrono>
#include <functional>
#include <string>

#include "core/units.h"

namespace db {
class TTable;
}

struct EntryContext {
    db::TTable* log = nullptr;
    // Read anew each time it is needed.
    std::function<std::chrono::sys_days()> today;
    std::function<units::UnitSystem()> unit;
};

struct NewLogContext {
    db::TTable* log = nullptr;
    // Copies a log's files to its backups before they are overwritten;
    // throws, so that nothing is overwritten, when it cannot.
    std::function<void(const std::string& path)> backUp;
    // The new log at path is made the current file and opened.
    std::function<void(const std::string& path)> created;
};
