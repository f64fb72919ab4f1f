/*
 * Reduces a range of days to pixel columns for the History chart. Each column keeps the first,
 * last, lowest and highest weight and trend of its days, with NaN meaning no value. ColumnOfDay
 * maps a day to its column. SummariseColumns walks the days in order using the inverse of that
 * mapping, so each day lands in the column ColumnOfDay gives it.
 */
#include "history/columnsummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace history {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

ColumnValues NoValues() {
    return {kNone, kNone, kNone, kNone};
}

void Take(ColumnValues& values, double value) {
    // A day without a value is skipped, so a column's first value is that of its first day that
    // has one.
    if (std::isnan(value)) {
        return;
    }
    if (values.Empty()) {
        values = {value, value, value, value};
        return;
    }
    values.last = value;
    values.low = std::min(values.low, value);
    values.high = std::max(values.high, value);
}

}  // namespace

bool ColumnValues::Empty() const {
    // The first value taken sets first with all the others, so NaN there means nothing was taken.
    return std::isnan(first);
}

int ColumnCount(DayRange range, int width) {
    // At most one column per day and per pixel, and at least one: 30 days in 500 pixels give 30
    // columns, and 1000 days give 500.
    return std::clamp(range.Span(), 1, std::max(width, 1));
}

int ColumnOfDay(DayRange range, int columns, int day) {
    const auto offset = static_cast<long long>(day - range.first);
    // For 10 days over 4 columns, days 0 to 2 go to column 0, 3 and 4 to 1, 5 to 7 to 2, and 8 and
    // 9 to 3.
    return static_cast<int>(offset * columns / range.Span());
}

std::vector<Column> SummariseColumns(std::span<const double> weights,
                                     std::span<const double> trends, DayRange range, int columns) {
    std::vector<Column> summary(static_cast<std::size_t>(columns), Column{NoValues(), NoValues()});
    // trends is read at the same indices as weights, so it needs at least as many entries.
    const int last = std::min(range.last, static_cast<int>(weights.size()) - 1);
    // Column by column, over the days that fall in each: no division a day.
    int day = std::max(range.first, 0);
    for (int c = 0; c < columns && day <= last; ++c) {
        // The first day of the next column: the smallest whose column is c + 1.
        const auto next = static_cast<int>(
            range.first + ((static_cast<long long>(c) + 1) * range.Span() + columns - 1) / columns);
        const int end = std::min(next - 1, last);
        Column& column = summary[static_cast<std::size_t>(c)];
        for (; day <= end; ++day) {
            Take(column.weight, weights[static_cast<std::size_t>(day)]);
            Take(column.trend, trends[static_cast<std::size_t>(day)]);
        }
    }
    return summary;
}

}  // namespace history
