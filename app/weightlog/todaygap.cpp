/*
 * Sorts the gap from the newest entry to today. A newest entry two days back leaves one missing
 * day and gives Fill; 367 missing days give AskFirst.
 */
#include "weightlog/todaygap.h"

TodayGap JudgeTodayGap(std::chrono::sys_days newest, std::chrono::sys_days today) {
    if (newest > today) {
        return TodayGap::AfterToday;
    }
    if (newest == today) {
        return TodayGap::Today;
    }
    const std::chrono::days missing = today - newest - std::chrono::days{1};
    if (missing.count() == 0) {
        return TodayGap::Yesterday;
    }
    return missing.count() > kMostDaysFilledUnasked ? TodayGap::AskFirst : TodayGap::Fill;
}
