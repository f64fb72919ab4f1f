#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/units.h"
#include "history/historyfigures.h"

// The texts of the History page's read-outs, in the display unit with one
// decimal; dates come from the program's short date format, given.
namespace history {

using DateText = std::function<std::string(std::chrono::sys_days)>;

// "150.8 lb" or "68.4 kg".
std::string WeightText(double pounds, units::UnitSystem unit);

std::string TrendReadout(double pounds, units::UnitSystem unit);
std::string RateReadout(double poundsPerWeek, units::UnitSystem unit);
std::string ChangeReadout(double pounds, std::chrono::sys_days since, units::UnitSystem unit,
                          const DateText& date);
std::string LowestReadout(double pounds, std::chrono::sys_days day, units::UnitSystem unit,
                          const DateText& date);
std::string HighestReadout(double pounds, std::chrono::sys_days day, units::UnitSystem unit,
                           const DateText& date);
// newest is the log's newest day, which the outlook counts from.
std::string GoalReadout(double goalPounds, const GoalOutlook& outlook, std::chrono::sys_days newest,
                        units::UnitSystem unit, const DateText& date);
// A day's weight and trend; a hole names no weight.
std::string PointReadout(std::chrono::sys_days day, std::optional<double> pounds, double trend,
                         units::UnitSystem unit, const DateText& date);

}  // namespace history
