#pragma once

#include <chrono>

// The days the History chart shows, as indexes into the log's days (0 is
// the first entry's day), and the ways the user changes them. Every result
// lies inside the log and spans at least one day.
namespace history {

struct DayRange {
    int first = 0;
    int last = 0;
    int Span() const { return last - first + 1; }
    friend bool operator==(const DayRange&, const DayRange&) = default;
};

enum class RangePreset { ThreeMonths, OneYear, FiveYears, All };

// The narrowest a zoom goes, in days, where the log is that long.
inline constexpr int kNarrowestSpan = 7;

// The preset's span of calendar months or years, ending at the newest day.
DayRange PresetRange(RangePreset preset, std::chrono::sys_days firstDay, int days);

// The range moved and narrowed as little as needed to lie inside the log.
DayRange ClampRange(DayRange range, int days);

// factor below 1 zooms in, above 1 out; the day at anchor stays where it is.
DayRange ZoomRange(DayRange range, int days, double anchor, double factor);

// Moves the range by a number of days, stopping at either end of the log.
DayRange PanRange(DayRange range, int days, int by);

// A keyboard's step: a tenth of the span, at least one day.
int PanStep(DayRange range);

}  // namespace history
