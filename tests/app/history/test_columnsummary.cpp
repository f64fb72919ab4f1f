/*
 * Tests how SummariseColumns folds a day range of a DailyTrend into columns. Random logs check
 * that each day's weight and trend lie within its column's low and high, and that a column's trend
 * first and last come from the days that open and close it. Fixed cases cover a column made only
 * of holes and how ColumnCount holds columns to the pixel width.
 */
#include "history/columnsummary.h"

#include <gtest/gtest.h>

#include <random>

#include "historylogs.h"

namespace {

using historytest::Pick;

using history::DayRange;

// Random logs with holes, random ranges and widths: every day's weight and
// trend lies inside its column's lowest and highest, and each column starts
// and ends with the first and last day that falls in it.
TEST(ColumnSummary, EveryDayFallsInsideItsColumn) {
    // The fixed seed makes every run draw the same 300 logs.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> weight(90.0, 300.0);
    for (int round = 0; round < 300; ++round) {
        std::vector<double> weights(static_cast<std::size_t>(1 + Pick(random, 3000)));
        for (double& w : weights) {
            w = Pick(random, 7) == 0 ? historytest::kHole : weight(random);
        }
        // Real weights at both ends make the log start on the first day and end on the last,
        // because Entries drops NaN days.
        weights.front() = weights.back() = weight(random);
        const history::DailyTrend log = historytest::Log(weights);
        const int size = static_cast<int>(weights.size());
        const int first = Pick(random, size);
        // The range is inclusive: Pick gives 0 to size - first - 1, so last never passes size - 1.
        const DayRange range{first, first + Pick(random, size - first)};
        const int columns = history::ColumnCount(range, 1 + Pick(random, 1600));
        const auto summary = history::SummariseColumns(log.Weights(), log.Trends(), range, columns);
        ASSERT_EQ(summary.size(), static_cast<std::size_t>(columns));

        int previousColumn = -1;
        // Walking the days in order, a day's column never goes back and stays below columns.
        for (int day = range.first; day <= range.last; ++day) {
            const int c = history::ColumnOfDay(range, columns, day);
            ASSERT_GE(c, previousColumn);
            ASSERT_LT(c, columns);
            const history::Column& column = summary[static_cast<std::size_t>(c)];
            const double w = log.Weights()[static_cast<std::size_t>(day)];
            const double t = log.Trends()[static_cast<std::size_t>(day)];
            // The trend is checked on every day, holes included, while the weight is checked only
            // where there is one.
            ASSERT_LE(column.trend.low, t);
            ASSERT_GE(column.trend.high, t);
            if (c != previousColumn) {
                ASSERT_EQ(column.trend.first, t) << "day " << day;
            }
            if (!std::isnan(w)) {
                ASSERT_FALSE(column.weight.Empty());
                ASSERT_LE(column.weight.low, w);
                ASSERT_GE(column.weight.high, w);
            }
            // The range's last day, or a day whose next day starts a new column, closes its
            // column.
            if (day == range.last || history::ColumnOfDay(range, columns, day + 1) != c) {
                ASSERT_EQ(column.trend.last, t) << "day " << day;
            }
            previousColumn = c;
        }
        // No column is left without a day.
        for (const history::Column& column : summary) {
            ASSERT_FALSE(column.trend.Empty());
        }
    }
}

TEST(ColumnSummary, AColumnOfHolesHasNoWeight) {
    const history::DailyTrend log = historytest::Log({150, historytest::kHole, 148});
    // Three days over three columns gives one day each, and the middle day is a hole.
    const auto summary = history::SummariseColumns(log.Weights(), log.Trends(), {0, 2}, 3);
    EXPECT_FALSE(summary[0].weight.Empty());
    EXPECT_TRUE(summary[1].weight.Empty());
    EXPECT_FALSE(summary[1].trend.Empty());
}

TEST(ColumnSummary, ACenturyTakesOneColumnPerPixel) {
    // 36525 days are held to the 1600-pixel width, while 90 days take 90 columns, one per day, not
    // 1600.
    EXPECT_EQ(history::ColumnCount({0, 36524}, 1600), 1600);
    EXPECT_EQ(history::ColumnCount({0, 89}, 1600), 90);
}

}  // namespace
