/*
 * Checks the readout strings built from history figures. Each takes values in pounds with a unit
 * system, writes one decimal in the chosen unit, and turns days into text through the date
 * function passed in. Goal readouts count their days forward from the day they are given. Every
 * string is built when the table is made and compared whole.
 */
#include "history/historytext.h"

#include <gtest/gtest.h>

#include "../analysis/casename.h"
#include "sysutils/numberformat.h"

namespace {

using history::GoalState;
using std::chrono::sys_days;
using units::UnitSystem;

// The day every date readout shows or counts from; goal days are added to it.
constexpr sys_days kDay{std::chrono::year{2026} / 3 / 4};

// Writes dates without leading zeros, as 2026-3-4, so the expected strings show exactly the day
// each readout passed.
std::string Iso(sys_days day) {
    const std::chrono::year_month_day date{day};
    return std::to_string(static_cast<int>(date.year())) + "-" +
           std::to_string(static_cast<unsigned>(date.month())) + "-" +
           std::to_string(static_cast<unsigned>(date.day()));
}

struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
};

class Readouts : public ::testing::TestWithParam<TextCase> {};

TEST_P(Readouts, SayWhatTheFiguresMean) {
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// Kilogram readouts convert from pounds: 150.8 lb is 68.4 kg, 0.882 lb is 0.4 kg and 140 lb is
// 63.5 kg. Goal days add to 2026-3-4, so around 6, between 4 and 19 read as 3-10, 3-8 and 3-23. A
// change of 0.049 rounds to 0.0 and reads as no change.
INSTANTIATE_TEST_SUITE_P(
    Texts, Readouts,
    ::testing::Values(
        TextCase{"TrendPounds", history::TrendReadout(150.84, UnitSystem::Imperial),
                 "Trend: 150.8 lb"},
        TextCase{"TrendKilograms", history::TrendReadout(150.8, UnitSystem::Metric),
                 "Trend: 68.4 kg"},
        TextCase{"Losing", history::RateReadout(-0.6, UnitSystem::Imperial),
                 "Losing 0.6 lb a week"},
        TextCase{"GainingKilograms", history::RateReadout(0.882, UnitSystem::Metric),
                 "Gaining 0.4 kg a week"},
        // -0.04 lb rounds to 0.0, whichever its sign.
        TextCase{"Steady", history::RateReadout(-0.04, UnitSystem::Imperial), "Holding steady"},
        TextCase{"Down", history::ChangeReadout(-12.4, kDay, UnitSystem::Imperial, Iso),
                 "Down 12.4 lb since 2026-3-4"},
        TextCase{"Up", history::ChangeReadout(3.0, kDay, UnitSystem::Imperial, Iso),
                 "Up 3.0 lb since 2026-3-4"},
        TextCase{"NoChange", history::ChangeReadout(0.049, kDay, UnitSystem::Imperial, Iso),
                 "No change since 2026-3-4"},
        TextCase{"Lowest", history::LowestReadout(148.2, kDay, UnitSystem::Imperial, Iso),
                 "Lowest: 148.2 lb on 2026-3-4"},
        TextCase{"Highest", history::HighestReadout(190.6, kDay, UnitSystem::Imperial, Iso),
                 "Highest: 190.6 lb on 2026-3-4"},
        TextCase{"GoalBetween",
                 history::GoalReadout(140, {GoalState::Around, 6, 4, 19}, kDay,
                                      UnitSystem::Imperial, Iso),
                 "Goal 140.0 lb: around 2026-3-10 (between 2026-3-8 and 2026-3-23)"},
        TextCase{"GoalNotBefore",
                 history::GoalReadout(140, {GoalState::AroundNotBefore, 9, 3, 0}, kDay,
                                      UnitSystem::Imperial, Iso),
                 "Goal 140.0 lb: around 2026-3-13 (not before 2026-3-7)"},
        TextCase{"GoalReached",
                 history::GoalReadout(140, {GoalState::Reached}, kDay, UnitSystem::Metric, Iso),
                 "Goal 63.5 kg: reached"},
        TextCase{
            "GoalNever",
            history::GoalReadout(140, {GoalState::NotAtThisRate}, kDay, UnitSystem::Imperial, Iso),
            "Goal 140.0 lb: not at this rate"},
        TextCase{"Point", history::PointReadout(kDay, 151.2, 150.84, UnitSystem::Imperial, Iso),
                 "2026-3-4: 151.2 lb, trend 150.8 lb"},
        TextCase{"PointInAHole",
                 history::PointReadout(kDay, std::nullopt, 150.84, UnitSystem::Imperial, Iso),
                 "2026-3-4: no entry, trend 150.8 lb"}),
    CaseName());

TEST(Readouts, UseTheRegionalDecimalSeparator) {
    // The separator is set for the whole program, so it is put back to a point afterwards;
    // EXPECT_EQ, unlike an ASSERT, lets that reset run even when the check fails.
    sysutils::SetDecimalSeparator(',');
    EXPECT_EQ(history::TrendReadout(150.84, UnitSystem::Imperial), "Trend: 150,8 lb");
    sysutils::SetDecimalSeparator('.');
}

}  // namespace
