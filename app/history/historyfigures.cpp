/*
 * Computes the History read-outs from a DailyTrend. FitLine is the shared least-squares fit. The
 * rate fits it to the range's last trends; the goal outlook fits it to the log's newest weights
 * and turns the slope and its standard error into three meeting days through DaysToMeet.
 * ChangeOver and ExtremesOf index the range directly, so ranges must lie inside the log.
 */
#include "history/historyfigures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace history {

namespace {

// Days after the newest until a line from `from` with `slope` meets goal;
// none when it heads away or takes too long.
std::optional<int> DaysToMeet(double from, double slope, double goal) {
    const double days = (goal - from) / slope;
    // The negated test also rejects NaN, which 0/0 gives when slope is 0 and goal equals from;
    // slope 0 otherwise gives an infinity, caught by the sign or the limit.
    if (!(days >= 0.0) || days > kFarthestGoalDays) {
        return std::nullopt;
    }
    // A line that meets the goal on a whole day, up to rounding, meets it
    // that day.
    return static_cast<int>(std::ceil(days - 1e-9));
}

}  // namespace

std::optional<LineFit> FitLine(std::span<const double> ys) {
    double n = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (std::size_t x = 0; x < ys.size(); ++x) {
        if (!DailyTrend::IsHole(ys[x])) {
            n += 1.0;
            sumX += static_cast<double>(x);
            sumY += ys[x];
        }
    }
    // Each point has its own x, so two points make sxx positive and the division below is defined.
    if (n < 2.0) {
        return std::nullopt;
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double sxx = 0.0;
    double sxy = 0.0;
    for (std::size_t x = 0; x < ys.size(); ++x) {
        if (!DailyTrend::IsHole(ys[x])) {
            const double dx = static_cast<double>(x) - meanX;
            sxx += dx * dx;
            sxy += dx * (ys[x] - meanY);
        }
    }
    LineFit fit;
    fit.slope = sxy / sxx;
    fit.intercept = meanY - fit.slope * meanX;
    double squares = 0.0;
    for (std::size_t x = 0; x < ys.size(); ++x) {
        if (!DailyTrend::IsHole(ys[x])) {
            const double residual = ys[x] - (fit.intercept + fit.slope * static_cast<double>(x));
            squares += residual * residual;
        }
    }
    fit.slopeError =
        n > 2.0 ? std::sqrt(squares / (n - 2.0) / sxx) : std::numeric_limits<double>::infinity();
    return fit;
}

double RatePerWeek(const DailyTrend& log, DayRange range) {
    const int days = std::min(range.Span(), kRateDays);
    // Example: range {0, 99} fits trends 86 to 99. Trends have no holes, so every day counts; a
    // one-day range gives one point and a rate of 0.
    const auto trends = log.Trends().subspan(static_cast<std::size_t>(range.last - days + 1),
                                             static_cast<std::size_t>(days));
    const std::optional<LineFit> fit = FitLine(trends);
    return fit ? 7.0 * fit->slope : 0.0;
}

double ChangeOver(const DailyTrend& log, DayRange range) {
    const auto trends = log.Trends();
    return trends[static_cast<std::size_t>(range.last)] -
           trends[static_cast<std::size_t>(range.first)];
}

std::optional<Extremes> ExtremesOf(const DailyTrend& log, DayRange range) {
    std::optional<Extremes> found;
    const auto weights = log.Weights();
    for (int day = range.first; day <= range.last; ++day) {
        const double weight = weights[static_cast<std::size_t>(day)];
        if (DailyTrend::IsHole(weight)) {
            continue;
        }
        if (!found) {
            found = Extremes{{weight, day}, {weight, day}};
        }
        // <= and >= let a later tie replace an earlier one, so each extreme is its newest day.
        if (weight <= found->lowest.pounds) {
            found->lowest = {weight, day};
        }
        if (weight >= found->highest.pounds) {
            found->highest = {weight, day};
        }
    }
    return found;
}

GoalOutlook GoalOutlookOf(const DailyTrend& log, double goalPounds) {
    // Needs a non-empty log.
    if (std::abs(log.Trends().back() - goalPounds) <= kGoalReachedPounds) {
        return {GoalState::Reached};
    }
    const int days = std::min(log.Days(), kGoalFitDays);
    // Fits weights, not trends, with holes skipped; fewer than two weighed days yield
    // NotAtThisRate.
    const std::optional<LineFit> fit =
        FitLine(log.Weights().subspan(static_cast<std::size_t>(log.Days() - days)));
    if (!fit) {
        return {};
    }
    // The line starts from its fitted value on the newest day, not from that day's raw weight.
    const double newest = fit->intercept + fit->slope * (days - 1);
    const std::optional<int> around = DaysToMeet(newest, fit->slope, goalPounds);
    if (!around) {
        return {};
    }
    // The faster and the slower of the likely slopes, both towards the goal.
    const double spread = std::copysign(kSlopeSpread * fit->slopeError, fit->slope);
    const std::optional<int> soonest =
        std::isinf(spread) ? 0 : DaysToMeet(newest, fit->slope + spread, goalPounds);
    const std::optional<int> latest =
        std::isinf(spread) ? std::nullopt : DaysToMeet(newest, fit->slope - spread, goalPounds);
    if (!latest) {
        return {GoalState::AroundNotBefore, *around, soonest.value_or(0)};
    }
    return {GoalState::Around, *around, soonest.value_or(0), *latest};
}

}  // namespace history
