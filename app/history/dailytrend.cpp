/*
 * Keeps one weight slot per calendar day from the first entry to the newest, NaN for days with no
 * entry, and beside it a trend that moves a tenth of the way toward each day's weight. Update
 * compares the new entries with the stored days and recomputes only from the first difference,
 * while Append extends the days for a newer entry. Both end in RecomputeFrom, which starts from
 * the trend of the day before its start index, so trends_ up to that index must already be valid.
 */
#include "history/dailytrend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace history {

namespace {

constexpr double kHole = std::numeric_limits<double>::quiet_NaN();

// NaN never equals itself, so without the isnan test two holes would count as a change.
bool SameWeight(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Needs at least one entry, oldest first; days between entries stay NaN.
std::vector<double> DayWeights(std::span<const DayWeight> entries) {
    const auto first = entries.front().day;
    std::vector<double> weights(static_cast<std::size_t>((entries.back().day - first).count() + 1),
                                kHole);
    for (const DayWeight& entry : entries) {
        weights[static_cast<std::size_t>((entry.day - first).count())] = entry.pounds;
    }
    return weights;
}

}  // namespace

bool DailyTrend::IsHole(double weight) {
    return std::isnan(weight);
}

void DailyTrend::Update(std::span<const DayWeight> entries) {
    if (entries.empty()) {
        weights_.clear();
        trends_.clear();
        return;
    }
    std::vector<double> weights = DayWeights(entries);
    std::size_t changed = 0;
    // Old indexes name the same days only when the first day is unchanged; otherwise changed stays
    // 0 and everything is recomputed. Example: old [180, hole, 178] and new [180, hole, 177, 176]
    // give changed 2, and RecomputeFrom then steps back to the hole at 1.
    if (entries.front().day == first_) {
        const std::size_t common = std::min(weights.size(), weights_.size());
        while (changed < common && SameWeight(weights[changed], weights_[changed])) {
            ++changed;
        }
        if (changed == weights.size() && weights.size() == weights_.size()) {
            return;
        }
    }
    first_ = entries.front().day;
    weights_ = std::move(weights);
    RecomputeFrom(changed);
}

void DailyTrend::Append(DayWeight entry) {
    if (weights_.empty()) {
        Update(std::span<const DayWeight>(&entry, 1));
        return;
    }
    const std::size_t from = weights_.size();
    // The days between the old newest and the entry become holes; the entry must fall after the
    // newest day.
    weights_.resize(static_cast<std::size_t>(IndexOf(entry.day)), kHole);
    weights_.push_back(entry.pounds);
    RecomputeFrom(from);
}

void DailyTrend::RecomputeFrom(std::size_t index) {
    // The days of a hole take their weight from the entries on either side:
    // start at the hole that the changed day ends.
    while (index > 0 && IsHole(weights_[index - 1])) {
        --index;
    }
    trends_.resize(weights_.size());
    if (index == 0) {
        trends_[0] = weights_[0];
        index = 1;
    }
    double trend = trends_[index - 1];
    for (std::size_t i = index; i < weights_.size(); ++i) {
        if (!IsHole(weights_[i])) {
            // Example: trend 180 and weight 178 give 180 + 0.1 × (178 − 180) = 179.8.
            trend += kTrendShare * (weights_[i] - trend);
            trends_[i] = trend;
            continue;
        }
        // A whole hole at once: the newest day always has a weight.
        const std::size_t before = i - 1;
        std::size_t after = i;
        while (IsHole(weights_[after])) {
            ++after;
        }
        // Example: 180 on day 0 and 177 on day 3 give step −1, so the holes on days 1 and 2 count
        // as 179 and 178.
        const double step =
            (weights_[after] - weights_[before]) / static_cast<double>(after - before);
        for (; i < after; ++i) {
            const double weight = weights_[before] + step * static_cast<double>(i - before);
            trend += kTrendShare * (weight - trend);
            trends_[i] = trend;
        }
        // The inner loop stops at after; stepping back lets the outer ++i land on it, so that
        // weighed day is folded in as usual.
        --i;
    }
}

}  // namespace history
