/*
 * Builds the period table by walking the log's days in order and feeding each entry that is not a
 * hole into a PeriodSums accumulator. The accumulator keeps the running count, sum, extremes and
 * first and last trend of the current period. Finish both emits the row and resets the
 * accumulator. Rows therefore come out oldest first and are reversed at the end.
 */
#include "history/periodrows.h"

#include <algorithm>

namespace history {

namespace {

struct Period {
    int year;
    unsigned month;
    bool operator==(const Period&) const = default;
};

// With byMonth false the month is 0, so every day of a year gives the same Period and the year
// forms one row.
Period PeriodOf(std::chrono::sys_days day, bool byMonth) {
    const std::chrono::year_month_day date{day};
    return {static_cast<int>(date.year()), byMonth ? static_cast<unsigned>(date.month()) : 0U};
}

// Sums a period's entries as its days go by.
class PeriodSums {
public:
    void Take(double weight, double trend) {
        if (count_ == 0) {
            // The first entry seeds the extremes so the row's default zeros never win the min or
            // max.
            row_.lowest = row_.highest = weight;
            firstTrend_ = trend;
        }
        ++count_;
        sum_ += weight;
        row_.lowest = std::min(row_.lowest, weight);
        row_.highest = std::max(row_.highest, weight);
        lastTrend_ = trend;
    }
    void Finish(Period period, std::vector<PeriodRow>& rows) {
        if (count_ > 0) {
            row_.year = period.year;
            row_.month = period.month;
            row_.average = sum_ / count_;
            // For example, a trend of 180.0 at the first entry and 176.5 at the last gives -3.5.
            row_.change = lastTrend_ - firstTrend_;
            rows.push_back(row_);
        }
        *this = PeriodSums();
    }

private:
    PeriodRow row_;
    int count_ = 0;
    double sum_ = 0.0;
    double firstTrend_ = 0.0;
    double lastTrend_ = 0.0;
};

}  // namespace

std::vector<PeriodRow> SummarisePeriods(const DailyTrend& log, bool byMonth) {
    std::vector<PeriodRow> rows;
    if (log.Empty()) {
        return rows;
    }
    const auto weights = log.Weights();
    const auto trends = log.Trends();
    PeriodSums sums;
    Period period = PeriodOf(log.FirstDay(), byMonth);
    // A hole still advances the day, so a period change is noticed even when its days hold no
    // weights.
    for (int i = 0; i < log.Days(); ++i) {
        const Period current = PeriodOf(log.Day(i), byMonth);
        if (current != period) {
            sums.Finish(period, rows);
            period = current;
        }
        const auto at = static_cast<std::size_t>(i);
        if (!DailyTrend::IsHole(weights[at])) {
            sums.Take(weights[at], trends[at]);
        }
    }
    // The last period is never closed inside the loop, so it is finished here.
    sums.Finish(period, rows);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace history
