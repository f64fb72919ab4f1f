#pragma once

#include <chrono>

// What the today check makes of the days between the log's newest entry and
// today. A clock that is wrong either way must not fill the log with
// invented days, nor store today under a date before the newest entry.
enum class TodayGap {
    AfterToday,  // the newest entry lies after today: the clock is behind
    Today,       // there is an entry for today already
    Yesterday,   // nothing to fill
    Fill,        // a few days to fill without asking
    AskFirst,    // so many days to fill that the clock may be ahead
};

// The most days the today check fills without asking: a year's holiday
// from the scales is plausible, a gap of more is more likely a wrong clock.
inline constexpr int kMostDaysFilledUnasked = 366;

TodayGap JudgeTodayGap(std::chrono::sys_days newest, std::chrono::sys_days today);
