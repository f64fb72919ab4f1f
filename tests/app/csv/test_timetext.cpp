// The dates and times other programs write, and the edges that matter:
// 12 AM and 12 PM, offsets in every form, month names, impossible dates.
#include <gtest/gtest.h>

#include "csv/timetext.h"
#include "csvtestdays.h"

namespace {

using csv::ParseClockTime;
using csv::ParseIsoDateTime;
using csv::ParseMonthNameDate;

TEST(TimeTextTest, ClockTimes) {
    // Seconds since midnight, or nullopt when the text is refused. 12 AM maps to hour 0 and 12 PM
    // to hour 12; an hour of 13 with PM, an hour of 24, a bare number and words are all refused.
    const std::vector<std::pair<const char*, std::optional<int>>> cases{
        {"7:00 AM", 7 * 3600},
        {"12:30 AM", 30 * 60},
        {"12:30 PM", 12 * 3600 + 1800},
        {"9:15 pm", 21 * 3600 + 900},
        {"01:00", 3600},
        {"12:44:00", 12 * 3600 + 44 * 60},
        {"23:59:59", 86399},
        {"13:00 PM", std::nullopt},
        {"24:00", std::nullopt},
        {"7", std::nullopt},
        {"late", std::nullopt}};
    for (const auto& [text, seconds] : cases) {
        // Streaming the text names the failing case.
        EXPECT_EQ(ParseClockTime(text), seconds) << text;
    }
}

TEST(TimeTextTest, IsoDateTimes) {
    // The fraction of a second is dropped and Z gives offset 0: 5*3600 + 19*60 + 20 = 19160.
    const auto utc = ParseIsoDateTime("2023-10-16T05:19:20.000Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->day, D("2023-10-16"));
    EXPECT_EQ(utc->secondOfDay, 5 * 3600 + 19 * 60 + 20);
    EXPECT_EQ(utc->offsetSeconds, 0);
    // An offset of hours alone, +01, gives 3600 seconds.
    EXPECT_EQ(ParseIsoDateTime("2023-12-18T07:12:31.249524+01")->offsetSeconds, 3600);
    // A space instead of T, and -0800 without a colon, gives -28800.
    EXPECT_EQ(ParseIsoDateTime("2020-10-05 12:02:41 -0800")->offsetSeconds, -8 * 3600);
    EXPECT_EQ(ParseIsoDateTime("2020-10-05T12:02:41+05:30")->offsetSeconds, 5 * 3600 + 1800);
    // A date with no time still parses, with an empty secondOfDay.
    EXPECT_FALSE(ParseIsoDateTime("2020-10-05")->secondOfDay);
    for (const char* bad :
         {"2023-02-29T07:00", "2023-10-16T25:00", "2023-10-16T05:19 x", "16.10.2023"}) {
        EXPECT_FALSE(ParseIsoDateTime(bad)) << bad;
    }
}

TEST(TimeTextTest, MonthNameDates) {
    // Leading blanks are skipped; the month may be abbreviated, spelled out, put after the day, or
    // end in a dot.
    EXPECT_EQ(ParseMonthNameDate(" Jan 12, 2024"), D("2024-01-12"));
    EXPECT_EQ(ParseMonthNameDate("November 1, 2026"), D("2026-11-01"));
    EXPECT_EQ(ParseMonthNameDate("1 Nov 2026"), D("2026-11-01"));
    EXPECT_EQ(ParseMonthNameDate("Sept. 3, 2025"), D("2025-09-03"));
    EXPECT_FALSE(ParseMonthNameDate("Feb 30, 2024"));
    EXPECT_FALSE(ParseMonthNameDate("Ju 3, 2024"));
    EXPECT_FALSE(ParseMonthNameDate("Time"));
}

// Instants centuries away still give a day (which an import then refuses)
// without leaving the clock's range.
TEST(TimeTextTest, LocalDaysFarFromNow) {
    // Years 1012 and 9999 both go to an instant and back and keep their day and second of day.
    const auto far = csv::InstantOf(*ParseIsoDateTime("1012-03-04T05:06:07Z"));
    EXPECT_EQ(csv::LocalOf(far).day, D("1012-03-04"));
    EXPECT_EQ(csv::LocalOf(far).secondOfDay, 5 * 3600 + 6 * 60 + 7);
    EXPECT_EQ(csv::LocalOf(csv::InstantOf(*ParseIsoDateTime("9999-12-31T23:59:59Z"))).day,
              D("9999-12-31"));
}

TEST(TimeTextTest, SamsungOffsets) {
    // UTC+0100 gives 3600 and a minus sign gives a negative offset; only the UTC prefix is
    // accepted, so GMT is refused.
    EXPECT_EQ(csv::ParseUtcOffset("UTC+0100"), 3600);
    EXPECT_EQ(csv::ParseUtcOffset("UTC-0530"), -(5 * 3600 + 1800));
    EXPECT_FALSE(csv::ParseUtcOffset("GMT+0100"));
}

}  // namespace
