#pragma once

#include <chrono>
#include <vector>

// Where the History chart's axes put their ticks: dates on a step of days,
// weeks, months or years that fits the span shown, and weights on a round
// step of 1, 2 or 5 times a power of ten.
namespace history {

enum class TickUnit { Day, Week, Month, Year };

struct DateTicks {
    TickUnit unit = TickUnit::Day;
    std::vector<std::chrono::sys_days> days;
};

// At most maxTicks ticks (at least one) between from and to, both counted.
DateTicks ChooseDateTicks(std::chrono::sys_days from, std::chrono::sys_days to, int maxTicks);

struct WeightTicks {
    double step = 1.0;
    std::vector<double> values;
};

// At most maxTicks round values between low and high, in any unit.
WeightTicks ChooseWeightTicks(double low, double high, int maxTicks);

}  // namespace history
