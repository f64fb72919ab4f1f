#pragma once

#include <span>
#include <vector>

#include "history/dayrange.h"

// What the History chart draws in each column of pixels: the first, last,
// lowest and highest weight and trend of the days that fall in it. Built
// once per range and width, so that drawing costs the same for a century as
// for a year.
namespace history {

struct ColumnValues {
    double first;
    double last;
    double low;
    double high;
    // A column whose days are all holes has no weight.
    bool Empty() const;
};

struct Column {
    ColumnValues weight;
    ColumnValues trend;
};

// The number of columns a range takes in a width: one per day where the days
// are fewer than the pixels.
int ColumnCount(DayRange range, int width);

// The column a day of the range falls in.
int ColumnOfDay(DayRange range, int columns, int day);

std::vector<Column> SummariseColumns(std::span<const double> weights,
                                     std::span<const double> trends, DayRange range, int columns);

}  // namespace history
