/*
 * Checks the trend readouts computed from a steady log and the text StoredWeightText gives for a
 * stored weight in each unit system.
 */
#include "analysis/readouts.h"

#include <gtest/gtest.h>

#include "logs.h"

namespace {

TEST(FutureDayValuesTest, TrendTodayAndThirtySixtyNinetyDaysAhead) {
    // Each step of 30 days lies 15 below the last, 0.5 a day from 150.0 today; all four values are
    // exact in float, so == holds.
    const FutureDayValues v = ComputeFutureDayValues(AsSeries(SteadyLog(150.0, -0.5)));

    EXPECT_EQ(v.Today, 150.0F);
    EXPECT_EQ(v.In30Days, 135.0F);
    EXPECT_EQ(v.In60Days, 120.0F);
    EXPECT_EQ(v.In90Days, 105.0F);
}

struct ReadoutCase {
    double stored;
    units::UnitSystem unit;
    const char* text;
};

class StoredWeightTextTest : public ::testing::TestWithParam<ReadoutCase> {};

// A weight an earlier version widened from single precision reads as typed.
TEST_P(StoredWeightTextTest, ShowsTheWeightAsGiven) {
    EXPECT_EQ(StoredWeightText(GetParam().stored, GetParam().unit), GetParam().text);
}

// 180.6F widened to double is not exactly 180.6 yet must read 180.6; 180.6 lb reads 81.9 kg.
INSTANTIATE_TEST_SUITE_P(
    Weights, StoredWeightTextTest,
    ::testing::Values(ReadoutCase{static_cast<double>(180.6F), units::UnitSystem::Imperial,
                                  "180.6"},
                      ReadoutCase{180.6, units::UnitSystem::Imperial, "180.6"},
                      ReadoutCase{150.25, units::UnitSystem::Imperial, "150.25"},
                      ReadoutCase{static_cast<double>(180.6F), units::UnitSystem::Metric, "81.9"}));

}  // namespace
