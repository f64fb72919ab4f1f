#pragma once

#include <chrono>
#include <optional>
#include <string_view>

// The dates and times other programs write: ISO date-times with or without
// an offset, clock times with or without AM/PM, and dates with English
// month names. Each reader then says which day a weighing belongs to: the
// date as written (the wall date in its own offset) or the local day of a
// UTC instant.
namespace csv {

struct WrittenTime {
    std::chrono::sys_days day;         // the date as written
    std::optional<int> secondOfDay;    // the time as written, when there is one
    std::optional<int> offsetSeconds;  // east of UTC; 0 for "Z"
};

// "2023-10-16", "2023-10-16T05:19:20.000Z", "2023-12-18T07:12:31.249524+01",
// "2020-10-05 12:02:41 -0800", "2021-03-14 08:21:34.000"; nothing for
// anything else.
std::optional<WrittenTime> ParseIsoDateTime(std::string_view text);

// "7:00 AM", "12:44:00", "07:12": seconds after midnight.
std::optional<int> ParseClockTime(std::string_view text);

// "Jan 12, 2024", "January 12 2024", "12 Jan 2024".
std::optional<std::chrono::sys_days> ParseMonthNameDate(std::string_view text);

// A UTC offset as Samsung Health writes it: "UTC+0100", "UTC-0530".
std::optional<int> ParseUtcOffset(std::string_view text);

struct LocalMoment {
    std::chrono::sys_days day;
    int secondOfDay = 0;
};

// The local day and time of a UTC instant, by the time zone in effect.
LocalMoment LocalOf(std::chrono::sys_seconds instant);

// The instant a written time with an offset stands for.
std::chrono::sys_seconds InstantOf(const WrittenTime& time);

}  // namespace csv
