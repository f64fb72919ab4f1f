/*
 * Checks the five texts that describe a log's charts (7-day average, newest entries, projected
 * trend, change per week, change per day of the week) for weights given newest first, and the
 * fixed texts shown before any data and for the traffic light. Each parameterized case runs its
 * list through BuildSeries and DescribeCharts with its unit and day-of-week number, then compares
 * every text exactly. That pins the rounding to one decimal, the unit suffix and the sign of each
 * change.
 */
#include "analysis/chartdescriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using units::UnitSystem;

// A log that rises by a pound a week: one entry a day, oldest first.
std::vector<double> NewestFirstRisingWeekly() {
    // day / 7 is integer division, so days 0 to 6 hold 170.0, days 7 to 13 hold 169.0, and the
    // oldest, day 69, holds 161.0: a one-pound step every seven entries.
    std::vector<double> newest;
    for (int day = 0; day < 70; ++day) {
        newest.push_back(170.0 - day / 7);
    }
    return newest;
}

// Seventy flat entries at 150.0, with only the newest, at the front, raised to 151.0.
std::vector<double> NewestUpOnly() {
    std::vector<double> newest(70, 150.0);
    newest.front() = 151.0;
    return newest;
}

// name becomes the test's name suffix, so it must be a valid identifier; dow is passed straight to
// DescribeCharts.
struct DescriptionCase {
    const char* name;
    std::vector<double> newestWeights;
    UnitSystem unit;
    int dow;
    ChartDescriptions expected;
};

class ChartDescriptionsTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ChartDescriptionsTest, SayWhatTheChartsShow) {
    const DescriptionCase& c = GetParam();
    const ChartDescriptions d = DescribeCharts(BuildSeries(c.newestWeights), c.dow, c.unit);
    // The fields are compared one by one, so a failure names the chart whose text differs.
    EXPECT_EQ(d.Avg, c.expected.Avg);
    EXPECT_EQ(d.Entry, c.expected.Entry);
    EXPECT_EQ(d.Future, c.expected.Future);
    EXPECT_EQ(d.Week, c.expected.Week);
    EXPECT_EQ(d.Day, c.expected.Day);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, ChartDescriptionsTest,
    ::testing::Values(
        // A change of nothing has no sign.
        DescriptionCase{
            "OneEntry",
            {150.0},
            UnitSystem::Imperial,
            1,
            {"7-day average over the newest 60 days, from 150.0 lb to 150.0 lb; lowest 150.0 lb, "
             "highest 150.0 lb",
             "Weights of the newest 30 entries, from 150.0 lb to 150.0 lb; lowest 150.0 lb, "
             "highest 150.0 lb",
             "Trend projected 120 days ahead, from 150.0 lb today to 150.0 lb in 120 days",
             "Weight change per week over the last 8 weeks, oldest first: 0.0 lb, 0.0 lb, 0.0 lb, "
             "0.0 lb, 0.0 lb, 0.0 lb, 0.0 lb, 0.0 lb",
             "Weight change per day of the week over the last 8 weeks: Sun 0.0 lb, Mon 0.0 lb, "
             "Tue 0.0 lb, Wed 0.0 lb, Thu 0.0 lb, Fri 0.0 lb, Sat 0.0 lb"}},
        // A gain reads with its sign.
        DescriptionCase{
            "RisingWeeklyInKilograms",
            NewestFirstRisingWeekly(),
            UnitSystem::Metric,
            4,
            {"7-day average over the newest 60 days, from 73.3 kg to 77.1 kg; lowest 73.3 kg, "
             "highest 77.1 kg",
             "Weights of the newest 30 entries, from 75.3 kg to 77.1 kg; lowest 75.3 kg, "
             "highest 77.1 kg",
             "Trend projected 120 days ahead, from 77.2 kg today to 84.2 kg in 120 days",
             "Weight change per week over the last 8 weeks, oldest first: +0.5 kg, +0.5 kg, "
             "+0.5 kg, +0.5 kg, +0.5 kg, +0.5 kg, +0.5 kg, +0.5 kg",
             "Weight change per day of the week over the last 8 weeks: Sun +3.6 kg, Mon +3.6 kg, "
             "Tue +3.6 kg, Wed +3.6 kg, Thu +3.6 kg, Fri +3.6 kg, Sat +3.6 kg"}},
        // The newest day, a Wednesday, is a pound up on the week before:
        // the newest week and the Wednesday bar show it.
        DescriptionCase{
            "NewestWednesdayUp",
            NewestUpOnly(),
            UnitSystem::Imperial,
            4,
            {"7-day average over the newest 60 days, from 150.0 lb to 150.1 lb; lowest 150.0 lb, "
             "highest 150.1 lb",
             "Weights of the newest 30 entries, from 150.0 lb to 151.0 lb; lowest 150.0 lb, "
             "highest 151.0 lb",
             "Trend projected 120 days ahead, from 150.2 lb today to 151.7 lb in 120 days",
             "Weight change per week over the last 8 weeks, oldest first: 0.0 lb, 0.0 lb, 0.0 lb, "
             "0.0 lb, 0.0 lb, 0.0 lb, 0.0 lb, +1.0 lb",
             "Weight change per day of the week over the last 8 weeks: Sun 0.0 lb, Mon 0.0 lb, "
             "Tue 0.0 lb, Wed +1.0 lb, Thu 0.0 lb, Fri 0.0 lb, Sat 0.0 lb"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ChartDescriptionsTest, BeforeTheFirstPass) {
    // NoChartData gives placeholder texts; only three of its fields are checked here.
    const ChartDescriptions d = NoChartData();
    EXPECT_EQ(d.Avg, "7-day average over the newest 60 days: no data");
    EXPECT_EQ(d.Entry, "Weights of the newest 30 entries: no data");
    EXPECT_EQ(d.Week, "Weight change per week over the last 8 weeks: no data");
    EXPECT_EQ(DescribeLight(std::nullopt), "Traffic light: off");
}

TEST(ChartDescriptionsTest, TrafficLightStartsWithItsColour) {
    // rfind from position 0 can only match at the start, so comparing with 0 is a starts-with
    // check; the rest of each light's text is left free.
    EXPECT_EQ(DescribeLight(TrafficLight::Green).rfind("Traffic light: green, ", 0), 0u);
    EXPECT_EQ(DescribeLight(TrafficLight::Yellow).rfind("Traffic light: yellow, ", 0), 0u);
    EXPECT_EQ(DescribeLight(TrafficLight::Red).rfind("Traffic light: red, ", 0), 0u);
}

}  // namespace
