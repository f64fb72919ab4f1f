/*
 * Puts a two-digit year in the century of today's year, then moves it a century back or forward by
 * the chosen rule.
 */
#include "sysutils/twodigityear.h"

namespace sysutils {

int FullYear(int twoDigits, std::chrono::sys_days today, TwoDigitYears rule) {
    const int thisYear = static_cast<int>(std::chrono::year_month_day{today}.year());
    const int candidate = thisYear - thisYear % 100 + twoDigits;
    if (rule == TwoDigitYears::Past) {
        return candidate > thisYear ? candidate - 100 : candidate;
    }
    // In 2026, 76 stays 2076, exactly 50 ahead, while 77 would be 51 ahead and becomes 1977.
    if (candidate > thisYear + 50) {
        return candidate - 100;
    }
    return candidate <= thisYear - 50 ? candidate + 100 : candidate;
}

}  // namespace sysutils
