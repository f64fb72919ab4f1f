/*
 * Converts a system-clock second to the local calendar day and time of day through localtime_r,
 * and formats that pair as a fixed-width stamp for file names.
 */
#include "sysutils/localtime.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace sysutils {

LocalTime LocalTimeNow() {
    // The current time is truncated to whole seconds, so its fraction never reaches the local
    // time.
    return LocalTimeAt(
        std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
}

LocalTime LocalTimeAt(std::chrono::sys_seconds moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    // struct tm counts years from 1900 and months from 0, so 2026 arrives as 126 and December as
    // 11.
    const std::chrono::year_month_day day{
        std::chrono::year{local.tm_year + 1900},
        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return {std::chrono::sys_days{day}, std::chrono::hours{local.tm_hour} +
                                            std::chrono::minutes{local.tm_min} +
                                            std::chrono::seconds{local.tm_sec}};
}

std::string LocalTimeStamp(const LocalTime& time, char separator) {
    const std::chrono::year_month_day day{time.day};
    const std::chrono::hh_mm_ss clock{time.timeOfDay};
    std::array<char, 32> text{};
    // Zero padding keeps every field at a fixed width: 2026-12-13 at 3:15:00 with 'T' gives
    // "2026-12-13T031500", 17 characters.
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u%c%02d%02d%02d", int(day.year()),
                  unsigned(day.month()), unsigned(day.day()), separator, int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return text.data();
}

}  // namespace sysutils
