#pragma once

// The CSV room's window side: File > Export... writes the open log as a CSV
// file, File > Import... reads one into it after a preview. It is given the
// log, today and the unit, and never reaches the main window.

#include <chrono>
#include <functional>
#include <string>

#include "core/units.h"

class QWidget;

namespace db {
class TTable;
}

// Asks where to write the log and exports it there; current file names the
// suggested file.
void ExportLog(db::TTable& log, const std::string& currentFile, QWidget* window);
// Asks for a CSV file and, after the import dialog's preview, imports it.
// An import that replaces days first has backUpLog copy the log, and does
// nothing when that throws.
void ImportIntoLog(db::TTable& log, const std::function<std::chrono::sys_days()>& today,
                   units::UnitSystem unit, QWidget* window,
                   const std::function<void(const std::string& path)>& backUpLog);
