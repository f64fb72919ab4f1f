/*
 * Picks tick positions for the History chart's axes. For dates, it tries fixed steps from one day
 * to two hundred years in order and takes the first whose rough gap count fits. It then walks from
 * the first aligned tick to the span's end with NextTick. For weights, it rounds the span per gap
 * up to 1, 2, 5 or 10 times a power of ten and lists the multiples of that step between the
 * bounds.
 */
#include "history/charticks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace history {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

struct Step {
    TickUnit unit;
    int count;
};

// Ordered from finest to coarsest, so the first step that fits is the finest one within the limit.
constexpr std::array<Step, 16> kSteps{{{TickUnit::Day, 1},
                                       {TickUnit::Day, 2},
                                       {TickUnit::Week, 1},
                                       {TickUnit::Week, 2},
                                       {TickUnit::Month, 1},
                                       {TickUnit::Month, 2},
                                       {TickUnit::Month, 3},
                                       {TickUnit::Month, 6},
                                       {TickUnit::Year, 1},
                                       {TickUnit::Year, 2},
                                       {TickUnit::Year, 5},
                                       {TickUnit::Year, 10},
                                       {TickUnit::Year, 20},
                                       {TickUnit::Year, 50},
                                       {TickUnit::Year, 100},
                                       {TickUnit::Year, 200}}};

// The first tick on or after from: a Monday, the first of a month whose
// number the step divides, or the first of January of such a year.
sys_days FirstTick(Step step, sys_days from) {
    const year_month_day date{from};
    switch (step.unit) {
        case TickUnit::Day:
            return from;
        case TickUnit::Week:
            // The weekday difference wraps modulo seven, so a Monday adds 0 days and a Tuesday
            // adds 6.
            return from + (std::chrono::Monday - std::chrono::weekday{from});
        case TickUnit::Month: {
            std::chrono::year_month month = date.year() / date.month();
            if (date.day() != std::chrono::day{1}) {
                month += std::chrono::months{1};
            }
            // Month m is kept when m - 1 is a multiple of the step: with 3, that gives January,
            // April, July and October; with 6, January and July.
            while ((static_cast<unsigned>(month.month()) - 1) % static_cast<unsigned>(step.count) !=
                   0) {
                month += std::chrono::months{1};
            }
            return month / 1;
        }
        case TickUnit::Year:
            break;
    }
    int year = static_cast<int>(date.year());
    if (date.month() != std::chrono::January || date.day() != std::chrono::day{1}) {
        // A date after 1 January moves to the next year, then up to a multiple of the step:
        // 2023-03-05 with a step of 5 gives 2025-01-01.
        ++year;
    }
    while (year % step.count != 0) {
        ++year;
    }
    return std::chrono::year{year} / 1 / 1;
}

sys_days NextTick(Step step, sys_days tick) {
    switch (step.unit) {
        case TickUnit::Day:
            return tick + days{step.count};
        case TickUnit::Week:
            return tick + days{7 * step.count};
        case TickUnit::Month:
            // Ticks from FirstTick fall on the first of a month, so adding months never lands on a
            // day the month lacks.
            return year_month_day{tick} + std::chrono::months{step.count};
        case TickUnit::Year:
            break;
    }
    return year_month_day{tick} + std::chrono::years{step.count};
}

// How many ticks a step makes over the span, roughly: enough to choose by.
double TickCount(Step step, double spanDays) {
    // Indexed in TickUnit's order Day, Week, Month, Year; months and years use average lengths.
    constexpr std::array<double, 4> kDaysOfUnit{1.0, 7.0, 30.44, 365.25};
    return spanDays / (kDaysOfUnit[static_cast<std::size_t>(step.unit)] * step.count);
}

}  // namespace

DateTicks ChooseDateTicks(sys_days from, sys_days to, int maxTicks) {
    // Both ends count, so from equal to to is a span of one day.
    const double span = static_cast<double>((to - from).count() + 1);
    const auto* chosen = std::find_if(kSteps.begin(), kSteps.end(), [&](Step step) {
        // A step fits when it makes at most maxTicks - 1 gaps. For 400 days and 10 ticks, 1 month
        // gives about 13.1 gaps, while 2 months give about 6.6 and are chosen.
        return TickCount(step, span) <= std::max(maxTicks, 1) - 1;
    });
    // When no step fits, as with maxTicks of 1, the coarsest step is used.
    const Step step = chosen == kSteps.end() ? kSteps.back() : *chosen;
    DateTicks ticks{step.unit, {}};
    for (sys_days tick = FirstTick(step, from); tick <= to; tick = NextTick(step, tick)) {
        ticks.days.push_back(tick);
    }
    return ticks;
}

WeightTicks ChooseWeightTicks(double low, double high, int maxTicks) {
    // The tiny floor keeps a zero or negative span from reaching log10.
    const double span = std::max(high - low, 1e-9);
    const double rough = span / std::max(maxTicks - 1, 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Used when rough exceeds 5 times power: a rough step of 7 gives a step of 10.
    double step = 10.0 * power;
    for (const double multiple : {1.0, 2.0, 5.0}) {
        // For low 70, high 85 and 6 ticks, rough is 3 and power 1. Since 1 and 2 are below 3, the
        // step is 5 and the ticks are 70, 75, 80, 85.
        if (multiple * power >= rough) {
            step = multiple * power;
            break;
        }
    }
    WeightTicks ticks{step, {}};
    // The small tolerance keeps high itself when repeated additions land just above it.
    for (double value = std::ceil(low / step) * step; value <= high + step * 1e-9; value += step) {
        ticks.values.push_back(value);
    }
    return ticks;
}

}  // namespace history
