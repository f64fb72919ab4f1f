#include "history/historyfigures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../analysis/casename.h"
#include "historylogs.h"

namespace {

using history::DayRange;
using history::GoalState;
using historytest::kHole;
using historytest::Log;

DayRange All(const history::DailyTrend& log) {
    return {0, log.Days() - 1};
}

struct RateCase {
    const char* name;
    std::vector<double> weights;
    double perWeek;  // worked by hand
    double change;
};

class RateAndChange : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateAndChange, FollowTheTrendOverTheRange) {
    const history::DailyTrend log = Log(GetParam().weights);
    EXPECT_NEAR(history::RatePerWeek(log, All(log)), GetParam().perWeek, 1e-9);
    EXPECT_NEAR(history::ChangeOver(log, All(log)), GetParam().change, 1e-9);
}

// The straight fall's trend 150, 149.9, 149.71, 149.439 falls 0.1873 a day
// by least squares; two entries' trend 0.1.
INSTANTIATE_TEST_SUITE_P(
    ShortLogs, RateAndChange,
    ::testing::Values(RateCase{"Flat", {150, 150, 150, 150}, 0.0, 0.0},
                      RateCase{"StraightFall", {150, 149, 148, 147}, -7 * 0.1873, -0.561},
                      RateCase{"Hole", {150, kHole, 148, 147}, -7 * 0.1873, -0.561},
                      RateCase{"OneEntry", {150}, 0.0, 0.0},
                      RateCase{"TwoEntries", {150, 149}, -0.7, -0.1}),
    CaseName());

TEST(RatePerWeek, LooksAtTheLastFourteenDaysOfTheRange) {
    // Gaining a pound a day for a long time, then flat for 200 days: the
    // trend has long settled.
    std::vector<double> weights;
    for (int i = 0; i < 50; ++i) {
        weights.push_back(100.0 + i);
    }
    weights.resize(250, 149.0);
    const history::DailyTrend log = Log(weights);
    EXPECT_NEAR(history::RatePerWeek(log, All(log)), 0.0, 1e-6);
    // Ending on day 49, the rate is that of the rising trend.
    EXPECT_GT(history::RatePerWeek(log, {0, 49}), 5.0);
}

TEST(ExtremesOf, TakeTheNewestDayOfATieAndSkipHoles) {
    const history::DailyTrend log = Log({150, 148, kHole, 152, 148, 152, 149});
    const auto extremes = history::ExtremesOf(log, All(log));
    ASSERT_TRUE(extremes);
    EXPECT_EQ(extremes->lowest.pounds, 148);
    EXPECT_EQ(extremes->lowest.day, 4);
    EXPECT_EQ(extremes->highest.pounds, 152);
    EXPECT_EQ(extremes->highest.day, 5);
    EXPECT_FALSE(history::ExtremesOf(log, {2, 2}));
}

TEST(FitLine, GivesTheSlopeAndItsStandardError) {
    // 150, 149, 149, 146: slope -1.2, residuals -0.3, -0.1, 1.1, -0.7, so the
    // slope's error is sqrt(1.8 / 2 / 5).
    const auto fit = history::FitLine(std::vector<double>{150, 149, 149, 146});
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->slope, -1.2, 1e-12);
    EXPECT_NEAR(fit->intercept, 150.3, 1e-12);
    EXPECT_NEAR(fit->slopeError, std::sqrt(0.18), 1e-12);
    EXPECT_TRUE(std::isinf(history::FitLine(std::vector<double>{150, 149})->slopeError));
    EXPECT_FALSE(history::FitLine(std::vector<double>{150, kHole}));
}

struct GoalCase {
    const char* name;
    std::vector<double> weights;
    double goal;
    history::GoalOutlook expected;
};

class GoalOutlook : public ::testing::TestWithParam<GoalCase> {};

TEST_P(GoalOutlook, MeetsTheGoalWithinTheSpreadOfTheSlope) {
    const history::GoalOutlook outlook =
        history::GoalOutlookOf(Log(GetParam().weights), GetParam().goal);
    EXPECT_EQ(outlook.state, GetParam().expected.state);
    EXPECT_EQ(outlook.around, GetParam().expected.around);
    EXPECT_EQ(outlook.soonest, GetParam().expected.soonest);
    EXPECT_EQ(outlook.latest, GetParam().expected.latest);
}

std::vector<double> StraightFall(int days, double from) {
    std::vector<double> weights;
    for (int i = 0; i < days; ++i) {
        weights.push_back(from - i);
    }
    return weights;
}

// By hand: 150, 149, 149, 146 ends its line at 146.7 falling 1.2 a day,
// 1.96 errors = 0.8316: 140 comes after 5.58 days (6), between 3.30 (4) and
// 18.18 (19). 150, 146, 150, 146 ends at 146.8 falling 0.8 ± 2.2175, which
// may be a gain: around 8.5 days (9), not before 2.25 (3). Only the newest
// 28 days count: a steady fall of 40 days ends at 161, 1 a day.
INSTANTIATE_TEST_SUITE_P(
    ShortLogs, GoalOutlook,
    ::testing::Values(
        GoalCase{"Between", {150, 149, 149, 146}, 140, {GoalState::Around, 6, 4, 19}},
        GoalCase{"NotBefore", {150, 146, 150, 146}, 140, {GoalState::AroundNotBefore, 9, 3, 0}},
        GoalCase{
            "StraightFallIsExact", StraightFall(40, 200), 151, {GoalState::Around, 10, 10, 10}},
        GoalCase{"Reached", {150, 150, 150}, 148.6, {GoalState::Reached, 0, 0, 0}},
        GoalCase{"HeadingAway", {150, 151, 152}, 140, {GoalState::NotAtThisRate, 0, 0, 0}},
        GoalCase{"Flat", {150, 150, 150}, 140, {GoalState::NotAtThisRate, 0, 0, 0}},
        GoalCase{"OneEntry", {150}, 140, {GoalState::NotAtThisRate, 0, 0, 0}},
        // Two points leave the slope's error unknown: not before today.
        GoalCase{"TwoEntries", {150, 149}, 140, {GoalState::AroundNotBefore, 9, 0, 0}}),
    CaseName());

}  // namespace
