/*
 * Checks that typed weights are read in the display unit and given back as pounds, or as no value
 * when they can't be a weight, and checks the messages built from weights. The decimal mark is a
 * process-wide setting that the code under test reads, so each case sets it first and the fixture
 * puts '.' back afterwards. The expected pounds follow from kilograms times 2.205, kept to a
 * tenth. The accepted range is 0 to 999.5 lb, which is 0 to 453.3 kg.
 */
#include "weightlog/typedweight.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sysutils/numberformat.h"

namespace {

using units::UnitSystem;

struct TypedCase {
    const char* text;
    char separator;
    UnitSystem unit;
    std::optional<double> pounds;
};

class PoundsOfTypedTest : public ::testing::TestWithParam<TypedCase> {
protected:
    // TearDown runs even after a failed case, so a ',' case can't change how later tests read
    // "150.25".
    void TearDown() override { sysutils::SetDecimalSeparator('.'); }
};

TEST_P(PoundsOfTypedTest, ReadsTheDisplayUnitOrRefuses) {
    const TypedCase& c = GetParam();
    sysutils::SetDecimalSeparator(c.separator);
    // The optional is compared whole. A refusal must be nullopt, and an accepted weight must equal
    // the expected double exactly: 81.5 kg is 179.7075 lb and must arrive as 179.7.
    EXPECT_EQ(PoundsOfTyped(c.text, c.unit), c.pounds) << c.text;
}

// At the limit, 453.3 kg is 999.5265 lb and is kept as 999.5, inside the range. 453.4 kg gives
// 999.747 lb, past 999.5, so it is refused like 999.6 lb. A number written with the mark that is
// not the current one is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, PoundsOfTypedTest,
    ::testing::Values(TypedCase{"150.25", '.', UnitSystem::Imperial, 150.25},
                      TypedCase{"999.5", '.', UnitSystem::Imperial, 999.5},
                      TypedCase{"0", '.', UnitSystem::Imperial, 0.0},
                      // Kilograms are stored as pounds to a tenth: 68 x 2.205 = 149.94.
                      TypedCase{"68", '.', UnitSystem::Metric, 149.9},
                      TypedCase{"453.3", '.', UnitSystem::Metric, 999.5},
                      TypedCase{"81,5", ',', UnitSystem::Metric, 179.7},
                      // No weight: not a number, out of range, or the other decimal mark.
                      TypedCase{"abc", '.', UnitSystem::Imperial, std::nullopt},
                      TypedCase{"", '.', UnitSystem::Imperial, std::nullopt},
                      TypedCase{"1200", '.', UnitSystem::Imperial, std::nullopt},
                      TypedCase{"999.6", '.', UnitSystem::Imperial, std::nullopt},
                      TypedCase{"-0.5", '.', UnitSystem::Imperial, std::nullopt},
                      TypedCase{"453.4", '.', UnitSystem::Metric, std::nullopt},
                      TypedCase{"81.5", ',', UnitSystem::Metric, std::nullopt},
                      TypedCase{"150.5", ',', UnitSystem::Imperial, std::nullopt}));

TEST(NotAWeightMessage, NamesTheRangeAndAnExampleInTheUnitAndDecimalMark) {
    EXPECT_EQ(NotAWeightMessage("abc", UnitSystem::Imperial),
              "'abc' is not a weight. Type a weight from 0 to 999.5 lb, like 150.5");
    EXPECT_EQ(NotAWeightMessage("1200", UnitSystem::Metric),
              "'1200' is not a weight. Type a weight from 0 to 453.3 kg, like 68.5");
    // This test has no fixture to reset the mark, so it puts '.' back itself at the end.
    sysutils::SetDecimalSeparator(',');
    EXPECT_EQ(NotAWeightMessage("81.5", UnitSystem::Metric),
              "'81.5' is not a weight. Type a weight from 0 to 453,3 kg, like 68,5");
    sysutils::SetDecimalSeparator('.');
}

TEST(FarWeightQuestion, ShowsBothWeightsInTheDisplayUnit) {
    EXPECT_EQ(FarWeightQuestion(184.0, 150.2, UnitSystem::Imperial),
              "184.0 lb is far from your last weight, 150.2 lb. Keep it?");
    // Both weights are passed in pounds and shown converted: 184.1 / 2.205 ≈ 83.49 shows as 83.5,
    // and 150.2 / 2.205 ≈ 68.12 shows as 68.1. In pounds a zero tenth is still written, as in
    // 184.0.
    EXPECT_EQ(FarWeightQuestion(184.1, 150.2, UnitSystem::Metric),
              "83.5 kg is far from your last weight, 68.1 kg. Keep it?");
}

}  // namespace
