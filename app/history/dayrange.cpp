/*
 * Turns presets, zooms and pans into ranges of day indexes over a log of `days` days. Zoom and pan
 * build a candidate and pass it through ClampRange, and the preset clamps its start at 0, so
 * callers can pass any range and get back one inside the log.
 */
#include "history/dayrange.h"

#include <algorithm>
#include <cmath>

namespace history {

namespace {

std::chrono::sys_days MonthsBefore(std::chrono::sys_days day, int months) {
    const std::chrono::year_month_day date{day};
    const std::chrono::year_month_day earlier = date - std::chrono::months{months};
    if (earlier.ok()) {
        return earlier;
    }
    // The 31st of a shorter month: its last day.
    return std::chrono::year_month_day_last{earlier.year(), earlier.month() / std::chrono::last};
}

int MonthsOf(RangePreset preset) {
    switch (preset) {
        case RangePreset::ThreeMonths:
            return 3;
        case RangePreset::OneYear:
            return 12;
        case RangePreset::FiveYears:
            return 60;
        case RangePreset::All:
            break;
    }
    // Only All reaches here, and PresetRange handles it before asking.
    return 0;
}

}  // namespace

DayRange PresetRange(RangePreset preset, std::chrono::sys_days firstDay, int days) {
    const int last = std::max(days - 1, 0);
    if (preset == RangePreset::All) {
        return {0, last};
    }
    const std::chrono::sys_days newest = firstDay + std::chrono::days{last};
    const auto from = static_cast<int>((MonthsBefore(newest, MonthsOf(preset)) - firstDay).count());
    // A log shorter than the preset gives a negative from, which is clamped to the first day.
    return {std::max(from, 0), last};
}

DayRange ClampRange(DayRange range, int days) {
    // Example: 100 days and range {95, 104}: span 10 fits, first clamps to 90, giving {90, 99}.
    const int span = std::clamp(range.Span(), 1, std::max(days, 1));
    const int first = std::clamp(range.first, 0, std::max(days - span, 0));
    return {first, first + span - 1};
}

DayRange ZoomRange(DayRange range, int days, double anchor, double factor) {
    // A log shorter than kNarrowestSpan lets the zoom narrow only to the whole log.
    const int narrowest = std::min(kNarrowestSpan, std::max(days, 1));
    const int span = std::clamp(static_cast<int>(std::lround(range.Span() * factor)), narrowest,
                                std::max(days, 1));
    // The anchor keeps its share of the span before it.
    const double share = std::clamp((anchor - range.first) / range.Span(), 0.0, 1.0);
    // Example: {0, 99}, anchor 50, factor 0.8: span 80, share 0.5, first 10, giving {10, 89}.
    const auto first = static_cast<int>(std::lround(anchor - share * span));
    return ClampRange({first, first + span - 1}, days);
}

DayRange PanRange(DayRange range, int days, int by) {
    return ClampRange({range.first + by, range.last + by}, days);
}

int PanStep(DayRange range) {
    // Span 35 gives 3; any span under 20 gives 1.
    return std::max(range.Span() / 10, 1);
}

}  // namespace history
