#pragma once

#include <vector>

#include "history/dailytrend.h"

// The rows of the years-and-months table beside the History chart: one per
// calendar year (or month) of the log, newest first, in pounds.
namespace history {

struct PeriodRow {
    int year = 0;
    unsigned month = 0;  // 1 to 12; 0 in a row for the whole year
    double average = 0.0;
    double lowest = 0.0;
    double highest = 0.0;
    // The trend at the period's last entry minus at its first.
    double change = 0.0;
};

// Periods with no entry (all holes) have no row.
std::vector<PeriodRow> SummarisePeriods(const DailyTrend& log, bool byMonth);

}  // namespace history
