#pragma once

#include <optional>
#include <span>

#include "history/dailytrend.h"
#include "history/dayrange.h"

// The arithmetic behind the History page's read-outs, in pounds and days:
// the rate and the change of the trend over a range, its lowest and highest
// weight, and when the log's recent line meets the goal, with how sure that
// is.
namespace history {

// The days of a range the rate looks at, from its end.
inline constexpr int kRateDays = 14;
// The newest days of the log the goal's line is fitted to.
inline constexpr int kGoalFitDays = 28;
// Within this many pounds of the goal, it is reached (as on the Goal page).
inline constexpr double kGoalReachedPounds = 1.5;
// The spread of a slope that 95% of lines fall in, in standard errors.
inline constexpr double kSlopeSpread = 1.96;
// A goal date further than this many days away counts as never.
inline constexpr int kFarthestGoalDays = 36525;

// A straight line fitted by least squares: value = intercept + slope × x.
struct LineFit {
    double slope = 0.0;
    double intercept = 0.0;
    // The slope's standard error; infinite where two points leave no spread.
    double slopeError = 0.0;
};

// Fits the points (x, ys[x]) whose value is no hole; at least two needed.
std::optional<LineFit> FitLine(std::span<const double> ys);

// Pounds a week: seven times the trend's slope per day over the range's last
// kRateDays days (all of it when shorter); 0 for a range of one day.
double RatePerWeek(const DailyTrend& log, DayRange range);

// The trend on the range's last day minus on its first.
double ChangeOver(const DailyTrend& log, DayRange range);

struct Extreme {
    double pounds;
    int day;  // the newest day that weighed it
};
struct Extremes {
    Extreme lowest;
    Extreme highest;
};
// None when the range holds only holes.
std::optional<Extremes> ExtremesOf(const DailyTrend& log, DayRange range);

enum class GoalState { Reached, Around, AroundNotBefore, NotAtThisRate };

// Days are counted after the log's newest day.
struct GoalOutlook {
    GoalState state = GoalState::NotAtThisRate;
    int around = 0;
    int soonest = 0;
    int latest = 0;  // for Around only
};

GoalOutlook GoalOutlookOf(const DailyTrend& log, double goalPounds);

}  // namespace history
