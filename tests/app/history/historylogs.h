#pragma once

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "history/dailytrend.h"

// Short logs for the history tests: weights on consecutive days from
// 2026-01-01, a NaN leaving its day out as a deletion does.
namespace historytest {

inline constexpr std::chrono::sys_days kFirst{std::chrono::year{2026} / 1 / 1};

inline std::vector<history::DayWeight> Entries(const std::vector<double>& weights,
                                               std::chrono::sys_days first = kFirst) {
    std::vector<history::DayWeight> entries;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!std::isnan(weights[i])) {
            entries.push_back({first + std::chrono::days{i}, weights[i]});
        }
    }
    return entries;
}

inline history::DailyTrend Log(const std::vector<double>& weights,
                               std::chrono::sys_days first = kFirst) {
    history::DailyTrend log;
    log.Update(Entries(weights, first));
    return log;
}

inline constexpr double kHole = NAN;

// A whole number from 0 to below - 1.
inline int Pick(std::mt19937& random, int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random);
}

}  // namespace historytest
