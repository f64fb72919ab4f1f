#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <vector>

// Every day of a weight log from its first entry to its newest, with the
// trend smoothed 10% a day kept for each. A day the log has no entry for (a
// hole a deletion left) shows no weight; for the trend only it takes the
// straight line between the weights on either side. The trend is kept, not
// recomputed: a new newest day costs O(1), a change recomputes from the
// changed day on.
namespace history {

struct DayWeight {
    std::chrono::sys_days day;
    double pounds = 0.0;
    friend bool operator==(const DayWeight&, const DayWeight&) = default;
};

// How much of each day's weight the trend takes.
inline constexpr double kTrendShare = 0.1;

class DailyTrend {
public:
    // Takes the log's entries, oldest first, one per day at most, and
    // recomputes the trend from the first day that differs from before.
    void Update(std::span<const DayWeight> entries);
    // A day after the newest; the days between become holes.
    void Append(DayWeight entry);

    bool Empty() const { return weights_.empty(); }
    // Days from the first entry to the newest, both counted.
    int Days() const { return static_cast<int>(weights_.size()); }
    std::chrono::sys_days FirstDay() const { return first_; }
    std::chrono::sys_days Day(int index) const { return first_ + std::chrono::days{index}; }
    int IndexOf(std::chrono::sys_days day) const {
        return static_cast<int>((day - first_).count());
    }

    // Pounds, one per day; a hole's weight is NaN.
    std::span<const double> Weights() const { return weights_; }
    std::span<const double> Trends() const { return trends_; }
    static bool IsHole(double weight);

private:
    void RecomputeFrom(std::size_t index);

    std::chrono::sys_days first_{};
    std::vector<double> weights_;
    std::vector<double> trends_;
};

}  // namespace history
