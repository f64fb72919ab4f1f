/*
 * Forecasts when the weight trend reaches a goal and words that forecast for the Goal page.
 * ForecastGoal first compares the LinearTrend value at position kToday with the goal. It treats a
 * gap under kReachedMargin as reached and a zero slope as never. Otherwise it solves Intercept +
 * Slope·x = goal for x and passes the days past kToday to ForecastFromDays, which sorts them.
 * ReachedText turns the outcome into the label's text, and GoalPounds converts a metric goal to
 * pounds.
 */
#include "analysis/goalforecast.h"

#include <cmath>

#include "analysis/lineartrend.h"
#include "core/units.h"
#include "sysutils/numberformat.h"

namespace {

// A trend this close to the goal counts as having reached it.
constexpr double kReachedMargin = 1.5;
constexpr float kDaysPerYear = 365.0F;
constexpr int kToday = 20;

}  // namespace

float GoalPounds(double shownGoal, bool metric) {
    return static_cast<float>(metric ? shownGoal * units::kPoundsPerKilogram : shownGoal);
}

GoalForecast ForecastGoal(std::span<const float> series, float goal) {
    const double trend = LinearTrend(series, kToday);
    if (std::fabs(trend - static_cast<double>(goal)) < kReachedMargin) {
        return {GoalOutcome::Reached, 0.0F};
    }
    const float s = Slope(series, 0);
    if (s == 0.0F) {
        return {GoalOutcome::Never, 0.0F};
    }
    // For example, intercept 200, slope -0.5 and goal 180 give x = 40, which is 20 days after
    // kToday.
    const double meets = (static_cast<double>(goal) - static_cast<double>(Intercept(series))) /
                         static_cast<double>(s);
    return ForecastFromDays(static_cast<float>(meets - kToday));
}

GoalForecast ForecastFromDays(float days) {
    if (days < 0.0F) {
        // The line met the goal in the past: the trend points away from it.
        return {GoalOutcome::Never, days};
    }
    // Exactly 365 days still counts as a day count; only a larger figure becomes more than a year.
    if (days > kDaysPerYear) {
        return {GoalOutcome::MoreThanAYear, days};
    }
    return {GoalOutcome::Days, days};
}

std::string ReachedText(const GoalForecast& forecast) {
    switch (forecast.Outcome) {
        case GoalOutcome::Reached:
            return "Goal is reached";
        case GoalOutcome::Never:
            return "Never";
        case GoalOutcome::MoreThanAYear:
            return "More than a year";
        case GoalOutcome::Days:
            break;
    }
    // The day count is printed through a pattern with no decimal point, so no fractional part is
    // shown.
    return sysutils::FormatFloat("###0", static_cast<double>(forecast.Days));
}
