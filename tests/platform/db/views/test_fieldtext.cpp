/*
 * Tests ShortDateText and ParseShortDate with a short date in a given QLocale, using a fixed today
 * for resolving two-digit years. Each DateCase gives a locale, an input text and the expected day,
 * or nullopt where the text must be rejected. Every date that is accepted must also come back
 * unchanged after being formatted and read again.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <chrono>
#include <optional>
#include <ostream>

#include "db/views/fieldtext.h"

namespace {

using namespace std::chrono;
using db::views::ParseShortDate;
using db::views::ShortDateText;

struct DateCase {
    const char* name;
    QLocale locale;
    const char* text;
    std::optional<year_month_day> day;
    // Test output shows a case by its name alone.
    friend void PrintTo(const DateCase& testCase, std::ostream* out) { *out << testCase.name; }
};

class ShortDateTest : public ::testing::TestWithParam<DateCase> {};

// The reference day for two-digit years, which resolve to the nearest matching year: "24" reads as
// 2024, "30" as 2030, and "77" as 1977, because 2077 would be more than fifty years ahead.
constexpr sys_days kToday = 2026y / June / 30;

TEST_P(ShortDateTest, ReadsTheLocalesShortDate) {
    const QLocale& locale = GetParam().locale;
    const std::optional<sys_days> read = ParseShortDate(GetParam().text, locale, kToday);
    ASSERT_EQ(read.has_value(), GetParam().day.has_value());
    if (read) {
        EXPECT_EQ(year_month_day{*read}, *GetParam().day);
        // Formatting the read day in the same locale and reading it back must give the same day.
        EXPECT_EQ(ParseShortDate(ShortDateText(*read, locale), locale, kToday), read);
    }
}

const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale kGermany(QLocale::German, QLocale::Germany);

INSTANTIATE_TEST_SUITE_P(
    Dates, ShortDateTest,
    ::testing::Values(
        DateCase{"TwoDigitYearIsThisCentury", kUnitedStates, "1/5/24", 2024y / January / 5},
        DateCase{"TwoDigitYearIsTheNearest", kUnitedStates, "1/2/30", 2030y / January / 2},
        DateCase{"TwoDigitYearMoreThanFiftyAhead", kUnitedStates, "1/2/77", 1977y / January / 2},
        DateCase{"FourDigitYear", kUnitedStates, "1/5/2024", 2024y / January / 5},
        DateCase{"LeapDay", kUnitedStates, "2/29/24", 2024y / February / 29},
        DateCase{"NoSuchDay", kUnitedStates, "2/30/24", std::nullopt},
        DateCase{"DayFirstLocale", kGermany, "05.01.24", 2024y / January / 5},
        DateCase{"OtherLocalesOrder", kGermany, "1/5/24", std::nullopt},
        DateCase{"FullYearLocale", QLocale::c(), "5 Jan 2024", 2024y / January / 5},
        DateCase{"Words", kUnitedStates, "today", std::nullopt},
        DateCase{"Empty", kUnitedStates, "", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
