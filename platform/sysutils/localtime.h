#pragma once

#include <chrono>
#include <string>

// The local clock's date and time, and the stamps that name files by it.
namespace sysutils {

// A moment as the local clock shows it, to the second.
struct LocalTime {
    std::chrono::sys_days day;
    std::chrono::seconds timeOfDay{0};
    friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

LocalTime LocalTimeNow();
// A moment given as seconds since 1970 (UTC), as the local clock shows it.
LocalTime LocalTimeAt(std::chrono::sys_seconds moment);

// "2026-12-13T031500" for the separator 'T': date, separator, hours,
// minutes and seconds. Stamps sort as text the way their times do.
std::string LocalTimeStamp(const LocalTime& time, char separator);

}  // namespace sysutils
