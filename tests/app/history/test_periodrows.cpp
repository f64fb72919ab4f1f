/*
 * Checks SummarisePeriods, which groups a log's entries into rows by year, or by month when its
 * flag is true, newest first. Each row carries the average, lowest and highest weight and the
 * change in trend.
 */
#include "history/periodrows.h"

#include <gtest/gtest.h>

#include "historylogs.h"

namespace {

using historytest::kHole;

constexpr std::chrono::sys_days kDecember30{std::chrono::year{2025} / 12 / 30};

TEST(PeriodRows, OneRowPerYearNewestFirst) {
    // 2025-12-30 and 31, then 2026-01-01 to 03, one of them a hole.
    const history::DailyTrend log = historytest::Log({150, 152, 151, kHole, 149}, kDecember30);
    // 2026 holds 151 and 149, average 150; 2025 holds 150 and 152, average 151; the hole counts in
    // neither.
    const auto rows = history::SummarisePeriods(log, false);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].year, 2026);
    // A yearly row has month 0.
    EXPECT_EQ(rows[0].month, 0U);
    EXPECT_DOUBLE_EQ(rows[0].average, 150.0);
    EXPECT_EQ(rows[0].lowest, 149);
    EXPECT_EQ(rows[0].highest, 151);
    // The trend at the year's last entry minus at its first.
    EXPECT_DOUBLE_EQ(rows[0].change, log.Trends()[4] - log.Trends()[2]);
    EXPECT_EQ(rows[1].year, 2025);
    EXPECT_DOUBLE_EQ(rows[1].average, 151.0);
    EXPECT_DOUBLE_EQ(rows[1].change, log.Trends()[1] - log.Trends()[0]);
}

TEST(PeriodRows, ByMonthAMonthOfHolesHasNoRow) {
    // 2026 is no leap year, so 90 days end on 31 March.
    std::vector<double> weights(31 + 28 + 31, kHole);  // 2026-01-01 to 03-31
    weights.front() = 150;
    weights.back() = 140;
    const auto rows = history::SummarisePeriods(historytest::Log(weights), true);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].month, 3U);
    EXPECT_EQ(rows[1].month, 1U);
    // January's one entry is both its first and its last.
    EXPECT_EQ(rows[1].change, 0.0);
}

}  // namespace
