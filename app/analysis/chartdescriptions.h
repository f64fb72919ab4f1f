#pragma once

#include <optional>
#include <string>

#include "analysis/series.h"
#include "analysis/trafficlight.h"
#include "core/units.h"

// What a screen reader says of each chart that the program draws itself:
// the numbers the eye reads from it, in the display unit. Plain text, one
// description per chart.
struct ChartDescriptions {
    std::string Avg;     // the Main page's 60 days of 7-day averages
    std::string Entry;   // the Entries page's 30 entries
    std::string Future;  // the Future page's trend
    std::string Week;    // the Week page's bars
    std::string Day;     // the Day page's bars
};

// The descriptions before the first pass, when the charts show nothing
// of a log.
ChartDescriptions NoChartData();

// The descriptions of the series that a pass built, before the charts
// rescale them. dow is the newest entry's day of the week, Sunday 1.
ChartDescriptions DescribeCharts(const Series& s, int dow, units::UnitSystem unit);

// "Traffic light: green" and what it means; "Traffic light: off" before
// the first pass.
std::string DescribeLight(std::optional<TrafficLight> lit);
