/*
 * Tests the weight helpers in weights through tables of cases. GivenWeight turns a double that
 * came from widening a float back into the decimal that was typed, and leaves every other value
 * alone. InRange bounds an accepted weight, and FarFrom judges a weight against fifteen percent of
 * a reference. FarNeighbour picks which neighbouring entry, if any, a weight is far from. Each
 * failing case prints its input.
 */
#include "core/givenweight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

struct GivenCase {
    double stored;
    double given;
};

class GivenWeightTest : public ::testing::TestWithParam<GivenCase> {};

TEST_P(GivenWeightTest, UndoesOnlyAWideningThroughSinglePrecision) {
    // EXPECT_EQ compares the doubles exactly: 150.3F widens to about 150.3000031, and only the
    // double nearest 150.3 passes.
    EXPECT_EQ(weights::GivenWeight(GetParam().stored), GetParam().given)
        << "stored " << GetParam().stored;
}

INSTANTIATE_TEST_SUITE_P(Weights, GivenWeightTest,
                         ::testing::Values(
                             // Widened floats go back to what was typed.
                             GivenCase{static_cast<double>(150.3F), 150.3},
                             GivenCase{static_cast<double>(180.6F), 180.6},
                             GivenCase{static_cast<double>(193.1F), 193.1},
                             GivenCase{static_cast<double>(0.1F), 0.1},
                             GivenCase{static_cast<double>(999.4F), 999.4},
                             // Values a float holds exactly are already what was typed.
                             GivenCase{150.5, 150.5}, GivenCase{150.25, 150.25},
                             GivenCase{0.0, 0.0},
                             // Doubles that no float holds are kept to their last digit.
                             GivenCase{150.3, 150.3}, GivenCase{150.30000000001, 150.30000000001},
                             GivenCase{1e300, 1e300}));

TEST(GivenWeight, KeepsValuesThatAreNoNumber) {
    EXPECT_EQ(weights::GivenWeight(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(weights::GivenWeight(std::numeric_limits<double>::quiet_NaN())));
}

TEST(InRange, TakesZeroToNineNineNinePointFive) {
    EXPECT_TRUE(weights::InRange(0));
    // 999.5 is inside and 999.6 outside, so the upper bound lies between them; values below zero
    // and NaN are outside.
    EXPECT_TRUE(weights::InRange(999.5));
    EXPECT_FALSE(weights::InRange(999.6));
    EXPECT_FALSE(weights::InRange(-0.5));
    EXPECT_FALSE(weights::InRange(std::numeric_limits<double>::quiet_NaN()));
}

struct FarCase {
    double weight;
    double reference;
    bool far;
};

class FarFromTest : public ::testing::TestWithParam<FarCase> {};

TEST_P(FarFromTest, JudgesAgainstFifteenPercentOfTheReference) {
    EXPECT_EQ(weights::FarFrom(GetParam().weight, GetParam().reference), GetParam().far)
        << GetParam().weight << " against " << GetParam().reference;
}

INSTANTIATE_TEST_SUITE_P(Weights, FarFromTest,
                         ::testing::Values(FarCase{184.0, 150.2, true}, FarCase{18.4, 150.0, true},
                                           FarCase{172.5, 150.0, false},  // exactly 15 % is near
                                           FarCase{172.6, 150.0, true},
                                           FarCase{127.5, 150.0, false},
                                           FarCase{127.4, 150.0, true},
                                           // Nothing to compare with.
                                           FarCase{150.0, 0.0, false},
                                           FarCase{150.0, 1200.0, false},
                                           FarCase{150.0, -3.0, false}));

TEST(FarNeighbour, AsksOnlyWhenFarFromEveryNeighbourThereIs) {
    using weights::FarNeighbour;
    // When the weight is far from both neighbours, the first is returned. A missing or zero first
    // neighbour passes the judgement to the second, and with no usable neighbour left there is
    // nothing to ask about.
    EXPECT_EQ(FarNeighbour(18.4, 150.0, 151.0), 150.0);
    EXPECT_EQ(FarNeighbour(18.4, std::nullopt, 151.0), 151.0);
    EXPECT_EQ(FarNeighbour(18.4, 0.0, 151.0), 151.0);
    // Near one side: a real change between two entries.
    EXPECT_EQ(FarNeighbour(180.0, 150.0, 181.0), std::nullopt);
    EXPECT_EQ(FarNeighbour(18.4, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(FarNeighbour(18.4, 1200.0, std::nullopt), std::nullopt);
}

}  // namespace
