/*
 * Checks how chart axis ticks are chosen. For spans of days from a fixed Tuesday, ChooseDateTicks
 * must pick the expected unit and first tick, return no more than maxTicks, and keep every tick
 * inside the span. ChooseWeightTicks must pick round steps and the values inside a weight range.
 */
#include "history/charticks.h"

#include <gtest/gtest.h>
#include "../analysis/casename.h"

namespace {

using history::TickUnit;
using std::chrono::sys_days;
using namespace std::chrono_literals;

constexpr sys_days kStart{std::chrono::year{2020} / 3 / 17};

struct DateTickCase {
    const char* name;
    int days;
    int maxTicks;
    TickUnit unit;
    sys_days firstTick;
};

class DateTicks : public ::testing::TestWithParam<DateTickCase> {};

TEST_P(DateTicks, FitTheSpanAndFallOnRoundDays) {
    const DateTickCase& c = GetParam();
    // days counts both ends, so a span of 10 ends nine days after kStart.
    const sys_days end = kStart + std::chrono::days{c.days - 1};
    const history::DateTicks ticks = history::ChooseDateTicks(kStart, end, c.maxTicks);
    EXPECT_EQ(ticks.unit, c.unit);
    ASSERT_FALSE(ticks.days.empty());
    // Week ticks fall on the Monday six days after the Tuesday start, and month ticks on the first
    // of the next month. Two years still use months.
    EXPECT_EQ(ticks.days.front(), c.firstTick);
    EXPECT_LE(static_cast<int>(ticks.days.size()), c.maxTicks);
    for (const sys_days day : ticks.days) {
        EXPECT_GE(day, kStart);
        EXPECT_LE(day, end);
    }
}

// 2020-03-17 is a Tuesday.
INSTANTIATE_TEST_SUITE_P(
    Spans, DateTicks,
    ::testing::Values(DateTickCase{"Days", 10, 12, TickUnit::Day, kStart},
                      DateTickCase{"Weeks", 60, 10, TickUnit::Week, sys_days{2020y / 3 / 23}},
                      DateTickCase{"Months", 365, 13, TickUnit::Month, sys_days{2020y / 4 / 1}},
                      DateTickCase{"Quarters", 730, 10, TickUnit::Month, sys_days{2020y / 4 / 1}},
                      DateTickCase{"Years", 3653, 12, TickUnit::Year, sys_days{2021y / 1 / 1}},
                      DateTickCase{"Century", 36525, 10, TickUnit::Year, sys_days{2040y / 1 / 1}}),
    CaseName());

TEST(WeightTicks, TakeARoundStep) {
    // 148.3 to 152.9 with steps of 1 gives only the whole numbers inside it, 149 to 152: four
    // ticks where six were allowed.
    const history::WeightTicks ticks = history::ChooseWeightTicks(148.3, 152.9, 6);
    EXPECT_EQ(ticks.step, 1.0);
    EXPECT_EQ(ticks.values, (std::vector<double>{149, 150, 151, 152}));
    EXPECT_EQ(history::ChooseWeightTicks(60, 240, 5).step, 50.0);
    EXPECT_EQ(history::ChooseWeightTicks(150.0, 150.6, 4).step, 0.2);
}

}  // namespace
