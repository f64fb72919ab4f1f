/*
 * Formats the History read-outs: every weight goes through WeightText, which gives one decimal in
 * the display unit. A rate or a change that formats as zero is worded as no change rather than as
 * a zero amount.
 */
#include "history/historytext.h"

#include <cmath>

#include "sysutils/numberformat.h"

namespace history {

namespace {

constexpr const char* kWeightFormat = "###0.0";

double InUnit(double pounds, units::UnitSystem unit) {
    return unit == units::UnitSystem::Metric ? pounds * units::kKilogramsPerPound : pounds;
}

// The size of a change as shown; "0.0" when it rounds away.
std::string AmountText(double pounds, units::UnitSystem unit) {
    return WeightText(std::abs(pounds), unit);
}

// Decided on the formatted text rather than the number: 0.04 lb formats as the same text as 0.0,
// so a rate of -0.04 a week reads "Holding steady".
bool RoundsToNothing(double pounds, units::UnitSystem unit) {
    return sysutils::FormatFloat(kWeightFormat, std::abs(InUnit(pounds, unit))) ==
           sysutils::FormatFloat(kWeightFormat, 0.0);
}

}  // namespace

std::string WeightText(double pounds, units::UnitSystem unit) {
    return sysutils::FormatFloat(kWeightFormat, InUnit(pounds, unit)) +
           (unit == units::UnitSystem::Metric ? " kg" : " lb");
}

std::string TrendReadout(double pounds, units::UnitSystem unit) {
    return "Trend: " + WeightText(pounds, unit);
}

std::string RateReadout(double poundsPerWeek, units::UnitSystem unit) {
    if (RoundsToNothing(poundsPerWeek, unit)) {
        return "Holding steady";
    }
    return (poundsPerWeek < 0 ? "Losing " : "Gaining ") + AmountText(poundsPerWeek, unit) +
           " a week";
}

std::string ChangeReadout(double pounds, std::chrono::sys_days since, units::UnitSystem unit,
                          const DateText& date) {
    if (RoundsToNothing(pounds, unit)) {
        return "No change since " + date(since);
    }
    return (pounds < 0 ? "Down " : "Up ") + AmountText(pounds, unit) + " since " + date(since);
}

std::string LowestReadout(double pounds, std::chrono::sys_days day, units::UnitSystem unit,
                          const DateText& date) {
    return "Lowest: " + WeightText(pounds, unit) + " on " + date(day);
}

std::string HighestReadout(double pounds, std::chrono::sys_days day, units::UnitSystem unit,
                           const DateText& date) {
    return "Highest: " + WeightText(pounds, unit) + " on " + date(day);
}

std::string GoalReadout(double goalPounds, const GoalOutlook& outlook, std::chrono::sys_days newest,
                        units::UnitSystem unit, const DateText& date) {
    const std::string goal = "Goal " + WeightText(goalPounds, unit) + ": ";
    // Outlook offsets are in days after the newest day: an around of 30 names the date 30 days
    // after it.
    const auto after = [&](int days) { return date(newest + std::chrono::days{days}); };
    switch (outlook.state) {
        case GoalState::Reached:
            return goal + "reached";
        case GoalState::Around:
            return goal + "around " + after(outlook.around) + " (between " +
                   after(outlook.soonest) + " and " + after(outlook.latest) + ")";
        case GoalState::AroundNotBefore:
            return goal + "around " + after(outlook.around) + " (not before " +
                   after(outlook.soonest) + ")";
        case GoalState::NotAtThisRate:
            break;
    }
    // NotAtThisRate, and any state outside the switch, end here.
    return goal + "not at this rate";
}

std::string PointReadout(std::chrono::sys_days day, std::optional<double> pounds, double trend,
                         units::UnitSystem unit, const DateText& date) {
    const std::string weight = pounds ? WeightText(*pounds, unit) : "no entry";
    return date(day) + ": " + weight + ", trend " + WeightText(trend, unit);
}

}  // namespace history
