#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "csv/filedays.h"
#include "csv/logentry.h"

// What an import would do to a log, worked out before anything changes:
// the counts the preview shows and the changes to make. A day missing
// between the file's first and last days is filled with the
// previous day's weight, as the today check fills skipped days; holes in
// the log outside that span stay as they are.
namespace csv {

struct ImportPlan {
    std::size_t newDays = 0;
    std::size_t equalDays = 0;
    std::size_t differingDays = 0;  // replaced, or kept as the log has them
    std::size_t filledDays = 0;
    bool replaceDiffering = false;
    // The longest run of days filled in a row, and its first day.
    std::size_t longestFill = 0;
    std::chrono::sys_days longestFillStart{};

    // New days and filled days, oldest first.
    std::vector<LogEntry> added;
    // Positions in the log (0-based, oldest first) and their new entries.
    std::vector<std::pair<std::size_t, LogEntry>> replaced;

    bool ChangesNothing() const { return added.empty() && replaced.empty(); }
};

// file and log are oldest first, one entry per date.
// More days in a row than this are filled only when the user says so.
inline constexpr std::size_t kLongestQuietFill = 366;

ImportPlan PlanImport(std::span<const LogEntry> file, std::span<const LogEntry> log,
                      bool replaceDiffering);

// The one-line summary, as in "imported 412 new days, 3 equal, 2 differing
// kept, 1 bad line (line 17: not a date)".
std::string ImportSummary(const FileDays& file, const ImportPlan& plan);

// The bad lines as the preview lists them, one a line.
std::string BadLineList(const FileDays& file);

}  // namespace csv
