/*
 * Checks the day-range arithmetic behind the history chart: PresetRange picks a window of day
 * indices ending at a log's newest day, ZoomRange and PanRange move it, and PanStep sizes a
 * keyboard pan. Ranges are inclusive pairs of indices into the log, so Span is last − first + 1,
 * and a log of days entries runs from index 0 to days − 1.
 */
#include "history/dayrange.h"

#include <gtest/gtest.h>

#include <random>
#include "../analysis/casename.h"
#include "historylogs.h"

namespace {

using historytest::Pick;

using history::DayRange;
using history::RangePreset;
using std::chrono::sys_days;

// The log's first day; presets count back in calendar months and years from this day plus days −
// 1.
constexpr sys_days kFirst{std::chrono::year{2020} / 1 / 1};

struct PresetCase {
    const char* name;
    RangePreset preset;
    int days;
    DayRange expected;
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

// A log from 2020-01-01; its newest day is the range's last.
TEST_P(Presets, EndAtTheNewestDayAndStayInsideTheLog) {
    EXPECT_EQ(history::PresetRange(GetParam().preset, kFirst, GetParam().days),
              GetParam().expected);
}

// 2020-01-01 + 1000 days is 2022-09-27: 3 months back is 2022-06-27 (day
// 908), a year back 2021-09-27 (day 635); five years reach past the start.
INSTANTIATE_TEST_SUITE_P(
    Ranges, Presets,
    ::testing::Values(PresetCase{"ThreeMonths", RangePreset::ThreeMonths, 1001, {908, 1000}},
                      PresetCase{"OneYear", RangePreset::OneYear, 1001, {635, 1000}},
                      PresetCase{"FiveYearsOfAShorterLog", RangePreset::FiveYears, 1001, {0, 1000}},
                      PresetCase{"All", RangePreset::All, 1001, {0, 1000}},
                      PresetCase{"OneEntry", RangePreset::OneYear, 1, {0, 0}}),
    CaseName());

TEST(DayRange, ThreeMonthsBeforeTheThirtyFirstOfMayIsTheLastOfFebruary) {
    constexpr sys_days first{std::chrono::year{2019} / 12 / 1};
    // The + 1 makes 2020-05-31 itself the newest day, at index days − 1.
    const int days =
        static_cast<int>((sys_days{std::chrono::year{2020} / 5 / 31} - first).count()) + 1;
    const DayRange range = history::PresetRange(RangePreset::ThreeMonths, first, days);
    // There is no 31 February, so three months back lands on the last of February, the 29th in
    // 2020.
    EXPECT_EQ(first + std::chrono::days{range.first}, sys_days{std::chrono::year{2020} / 2 / 29});
}

// Whatever the user does, the range lies inside the log and spans a day.
TEST(DayRange, ZoomAndPanKeepTheRangeInsideTheLog) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const int days = 1 + Pick(random, 5000);
        DayRange range = history::PresetRange(RangePreset::All, kFirst, days);
        for (int step = 0; step < 10; ++step) {
            // Subtracting 10 and drawing from 20 more than the log's length lets the anchor fall a
            // little before the first day or past the last.
            const double anchor = static_cast<double>(Pick(random, days + 20)) - 10;
            switch (Pick(random, 3)) {
                case 0:
                    // A factor of 0.8 narrows the range and 1.25 widens it.
                    range = history::ZoomRange(range, days, anchor, 0.8);
                    break;
                case 1:
                    range = history::ZoomRange(range, days, anchor, 1.25);
                    break;
                default:
                    range = history::PanRange(range, days, Pick(random, 400) - 200);
            }
            ASSERT_GE(range.first, 0);
            ASSERT_LE(range.last, days - 1);
            // A log shorter than the narrowest span can only show all of itself.
            ASSERT_GE(range.Span(), std::min(days, history::kNarrowestSpan));
        }
    }
}

TEST(DayRange, ZoomKeepsTheDayUnderThePointer) {
    // 1000 days halved to 500; day 750 sits three quarters along, so the range starts at 750 −
    // 0.75 × 500 = 375 and ends at 874.
    const DayRange zoomed = history::ZoomRange({0, 999}, 1000, 750.0, 0.5);
    EXPECT_EQ(zoomed, (DayRange{375, 874}));
    EXPECT_EQ(history::ZoomRange({0, 9}, 10, 5.0, 0.01).Span(), history::kNarrowestSpan);
    // Zooming 4 days to 2 is held at the narrowest span, here the whole 4-day log.
    EXPECT_EQ(history::ZoomRange({0, 3}, 4, 2.0, 0.5), (DayRange{0, 3}));
}

TEST(DayRange, PanStopsAtEitherEnd) {
    // A pan keeps the span of 10 days and stops at day 0 or at day 99.
    EXPECT_EQ(history::PanRange({10, 19}, 100, -50), (DayRange{0, 9}));
    EXPECT_EQ(history::PanRange({10, 19}, 100, 500), (DayRange{90, 99}));
    // The expected steps fit a tenth of the span rounded down: 365 days step 36, while 4 days
    // would give 0 and step 1.
    EXPECT_EQ(history::PanStep({0, 364}), 36);
    EXPECT_EQ(history::PanStep({0, 3}), 1);
}

}  // namespace
