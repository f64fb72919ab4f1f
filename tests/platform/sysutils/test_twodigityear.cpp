/*
 * Checks FullYear, which turns two digits into a full year relative to a given day under one of
 * two rules. Nearest picks the year within fifty of today's year, and when two candidates are
 * equally far off it takes the later one. Past picks the latest year not after today's year.
 */
#include "sysutils/twodigityear.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace std::chrono;
using sysutils::FullYear;
using sysutils::TwoDigitYears;

struct YearCase {
    TwoDigitYears rule;
    int twoDigits;
    sys_days today;
    int expected;
    // Names each case in test output by its rule, its digits and the year of today.
    friend void PrintTo(const YearCase& c, std::ostream* out) {
        *out << (c.rule == TwoDigitYears::Nearest ? "Nearest " : "Past ") << c.twoDigits << " in "
             << static_cast<int>(year_month_day{c.today}.year());
    }
};

class FullYearTest : public ::testing::TestWithParam<YearCase> {};

TEST_P(FullYearTest, PicksTheCenturyByTheRule) {
    const YearCase& c = GetParam();
    EXPECT_EQ(FullYear(c.twoDigits, c.today, c.rule), c.expected);
}

// In 2026, Nearest spans 1977 to 2076: 76 is a tie between 1976 and 2076 and goes forward, while
// 77 goes back to 1977. Past spans 1927 to 2026.
constexpr sys_days kMid2026 = 2026y / June / 30;
// On the first day of 2050, Nearest reads 0 as 2100, the tie going forward, and 1 as 2001, while
// Past reads 0 as 2000.
constexpr sys_days kNewYear2050 = 2050y / January / 1;
// In 1999, Nearest reads 49 as 2049, again a tie going forward, and 50 as 1950, while Past reads 0
// as 1900.
constexpr sys_days kEnd1999 = 1999y / December / 31;

// The grid reads a typed date by the nearest year, the import by the past
// hundred years: "1/2/30" is 2030 in the one and 1930 in the other.
INSTANTIATE_TEST_SUITE_P(Years, FullYearTest,
                         ::testing::Values(YearCase{TwoDigitYears::Nearest, 30, kMid2026, 2030},
                                           YearCase{TwoDigitYears::Past, 30, kMid2026, 1930},
                                           YearCase{TwoDigitYears::Nearest, 26, kMid2026, 2026},
                                           YearCase{TwoDigitYears::Past, 26, kMid2026, 2026},
                                           YearCase{TwoDigitYears::Past, 27, kMid2026, 1927},
                                           YearCase{TwoDigitYears::Nearest, 76, kMid2026, 2076},
                                           YearCase{TwoDigitYears::Nearest, 77, kMid2026, 1977},
                                           YearCase{TwoDigitYears::Nearest, 0, kMid2026, 2000},
                                           YearCase{TwoDigitYears::Nearest, 99, kMid2026, 1999},
                                           YearCase{TwoDigitYears::Past, 0, kMid2026, 2000},
                                           YearCase{TwoDigitYears::Past, 99, kMid2026, 1999},
                                           YearCase{TwoDigitYears::Nearest, 0, kNewYear2050, 2100},
                                           YearCase{TwoDigitYears::Nearest, 1, kNewYear2050, 2001},
                                           YearCase{TwoDigitYears::Past, 0, kNewYear2050, 2000},
                                           YearCase{TwoDigitYears::Nearest, 0, kEnd1999, 2000},
                                           YearCase{TwoDigitYears::Nearest, 49, kEnd1999, 2049},
                                           YearCase{TwoDigitYears::Nearest, 50, kEnd1999, 1950},
                                           YearCase{TwoDigitYears::Past, 0, kEnd1999, 1900}));

}  // namespace
