/*
 * Builds the text a screen reader gives for the self-drawn charts and the traffic light. Each
 * chart's description begins with a fixed phrase saying what it plots. NoChartData adds ": no
 * data" to each phrase, and DescribeCharts adds numbers read from a Series before the charts
 * rescale it. Weights are shown to one decimal in kg or lb. Level charts are summed up by their
 * end points and extremes, and change charts by each bar's signed change, in the bars'
 * left-to-right order.
 */
#include "analysis/chartdescriptions.h"

#include <algorithm>
#include <array>
#include <span>

#include "analysis/chartscale.h"
#include "sysutils/numberformat.h"

namespace {

constexpr const char* kAvgWhat = "7-day average over the newest 60 days";
constexpr const char* kEntryWhat = "Weights of the newest 30 entries";
constexpr const char* kFutureWhat = "Trend projected 120 days ahead";
constexpr const char* kWeekWhat = "Weight change per week over the last 8 weeks";
constexpr const char* kDayWhat = "Weight change per day of the week over the last 8 weeks";
constexpr std::array<const char*, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string NoData(const char* what) {
    return std::string(what) + ": no data";
}

std::string UnitName(units::UnitSystem unit) {
    return unit == units::UnitSystem::Metric ? "kg" : "lb";
}

// A weight in pounds as the display unit shows it, with the unit.
std::string Weight(float pounds, units::UnitSystem unit) {
    const auto value = static_cast<double>(pounds);
    const double shown =
        unit == units::UnitSystem::Metric ? value * units::kKilogramsPerPound : value;
    // Every weight has one decimal and a unit suffix, so 150.0 in pounds shown in the pound system
    // reads "150.0 lb".
    return sysutils::FormatFloat("###0.0", shown) + " " + UnitName(unit);
}

// A change with its sign: a loss reads "-0.5 lb", a gain "+0.5 lb".
std::string Change(float pounds, units::UnitSystem unit) {
    const std::string text = Weight(pounds, unit);
    // Only a non-zero text without a minus gets a "+": 0.5 becomes "+0.5 lb", -0.5 stays "-0.5 lb"
    // and 0.0 stays "0.0 lb".
    return text.front() == '-' || text.starts_with("0.0 ") ? text : "+" + text;
}

// Oldest first, as the chart runs from left to right.
std::string Levels(const char* what, std::span<const float> newestFirst, units::UnitSystem unit) {
    // back() is the oldest value and front() the newest, so "from" and "to" follow the chart's
    // order. The span must not be empty, since back() and both extremes are dereferenced.
    const auto [low, high] = std::minmax_element(newestFirst.begin(), newestFirst.end());
    return std::string(what) + ", from " + Weight(newestFirst.back(), unit) + " to " +
           Weight(newestFirst.front(), unit) + "; lowest " + Weight(*low, unit) + ", highest " +
           Weight(*high, unit);
}

}  // namespace

ChartDescriptions NoChartData() {
    return {NoData(kAvgWhat), NoData(kEntryWhat), NoData(kFutureWhat), NoData(kWeekWhat),
            NoData(kDayWhat)};
}

ChartDescriptions DescribeCharts(const Series& s, int dow, units::UnitSystem unit) {
    ChartDescriptions d;
    d.Avg = Levels(kAvgWhat, s.AvgArray, unit);
    // Only the first 30 entries are described, the same 30 that the entry chart's gauges show.
    d.Entry = Levels(kEntryWhat, std::span<const float>(s.EntryArray).first(30), unit);
    d.Future = std::string(kFutureWhat) + ", from " + Weight(s.FutureArray.front(), unit) +
               " today to " + Weight(s.FutureArray.back(), unit) + " in 120 days";
    d.Week = std::string(kWeekWhat) + ", oldest first:";
    // k counts down, so the last element, the oldest week, is described first, in the order the
    // week bars stand.
    for (std::size_t k = kWeekArrayLength; k > 0; --k) {
        d.Week += (k == kWeekArrayLength ? " " : ", ") + Change(s.WeekArray[k - 1], unit);
    }
    d.Day = std::string(kDayWhat) + ":";
    // Day K uses the same WeekDayElement mapping as ChartWeekDayArray, so each name is paired with
    // the value its bar shows.
    for (int K = 1; K <= static_cast<int>(kDayNames.size()); ++K) {
        const float change = s.WeekDayArray[static_cast<std::size_t>(WeekDayElement(dow, K))];
        d.Day += std::string(K == 1 ? " " : ", ") + kDayNames[static_cast<std::size_t>(K - 1)] +
                 " " + Change(change, unit);
    }
    return d;
}

std::string DescribeLight(std::optional<TrafficLight> lit) {
    if (!lit) {
        return "Traffic light: off";
    }
    switch (*lit) {
        case TrafficLight::Green:
            return "Traffic light: green, the trend holds or falls";
        case TrafficLight::Yellow:
            return "Traffic light: yellow, the trend rises now but not throughout";
        case TrafficLight::Red:
            return "Traffic light: red, the trend has risen throughout";
    }
    // Reached only by a value outside the three enumerators.
    return "Traffic light: off";
}
