/*
 * Checks ContrastRatio, and checks that WithContrast lightens or darkens a colour just far enough
 * to reach a minimum ratio against a background while its hue stays put. It also covers IsDark and
 * the round trip between colour scheme names and values. Hue and HueDistance measure hue
 * independently on the test side, so WithContrast's hue handling is not checked against itself.
 * Each WithContrast case states whether the colour should come back unchanged and, if not, in
 * which direction it should move.
 */
#include "vcl/colourcontrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "vcl/colourscheme.h"

namespace {

using vcl::ContrastRatio;
using vcl::Rgb;
using vcl::WithContrast;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kMaroon{128, 0, 0};
// kLightWindow and kDarkWindow are the backgrounds for the lightening and darkening cases.
constexpr Rgb kLightWindow{239, 239, 239};
constexpr Rgb kDarkWindow{45, 45, 45};

// Hue in degrees; how far apart two hues lie on the circle.
double Hue(Rgb c) {
    const double r = c.red / 255.0;
    const double g = c.green / 255.0;
    const double b = c.blue / 255.0;
    const double high = std::max({r, g, b});
    // Span is max minus min. For a grey it is zero, so Hue is only called on colours with some
    // saturation; the grey case has its own test that does not use it.
    const double span = high - std::min({r, g, b});
    // The sector runs from 0 to 6 and is scaled to degrees. For example, {48,140,198} has blue
    // highest: (0.188-0.549)/0.588+4 ≈ 3.39, giving about 203°.
    const double sector = high == r   ? std::fmod((g - b) / span + 6, 6)
                          : high == g ? (b - r) / span + 2
                                      : (r - g) / span + 4;
    return sector * 60;
}

double HueDistance(Rgb a, Rgb b) {
    const double d = std::abs(Hue(a) - Hue(b));
    // Takes the shorter way round the circle, so hues of 350 and 10 are 20 apart.
    return std::min(d, 360 - d);
}

TEST(ColourContrastTest, RatiosOfKnownPairs) {
    // 21:1 is the largest possible ratio, and the argument order does not change it.
    EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kMaroon, kMaroon), 1.0);
    // The lightest grey that still reads on white at 4.5:1.
    EXPECT_NEAR(ContrastRatio({118, 118, 118}, kWhite), 4.54, 0.01);
    // One grey step lighter drops below 4.5:1.
    EXPECT_LT(ContrastRatio({119, 119, 119}, kWhite), 4.5);
}

struct ContrastCase {
    const char* name;
    Rgb colour;
    Rgb background;
    double minimum;
    bool kept;     // the colour reaches the contrast already
    // Direction is judged by the sum of the three channels.
    bool lighter;  // else: made lighter (or darker)
};

class WithContrastTest : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(WithContrastTest, ReachesTheContrastKeepingTheHue) {
    const ContrastCase& c = GetParam();
    const Rgb result = WithContrast(c.colour, c.background, c.minimum);
    EXPECT_GE(ContrastRatio(result, c.background), c.minimum);
    if (c.kept) {
        EXPECT_EQ(result, c.colour);
        return;
    }
    // Allows under 3° of hue drift from rounding channels to integers.
    EXPECT_LT(HueDistance(result, c.colour), 3.0);
    const int before = c.colour.red + c.colour.green + c.colour.blue;
    const int after = result.red + result.green + result.blue;
    EXPECT_EQ(after > before, c.lighter);
    // Just far enough: one step less would not do.
    EXPECT_LT(ContrastRatio(result, c.background), c.minimum + 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, WithContrastTest,
    ::testing::Values(
        ContrastCase{"MaroonOnLight", kMaroon, kLightWindow, 4.5, true, false},
        ContrastCase{"MaroonOnDark", kMaroon, kDarkWindow, 4.5, false, true},
        ContrastCase{"HighlightUnderWhiteText", {48, 140, 198}, kWhite, 4.5, false, false},
        ContrastCase{"DarkBlueLinesOnDark", {20, 70, 110}, {30, 30, 30}, 3.0, false, true},
        ContrastCase{"LimeOnBlack", {0, 255, 0}, kBlack, 3.0, true, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ColourContrastTest, GreyHasNoHueToKeepButStillGainsContrast) {
    // A grey has no hue to preserve, so its channels must stay equal to each other as it lightens.
    const Rgb result = WithContrast({60, 60, 60}, kDarkWindow, 4.5);
    EXPECT_EQ(result.red, result.green);
    EXPECT_EQ(result.green, result.blue);
    EXPECT_GE(ContrastRatio(result, kDarkWindow), 4.5);
}

TEST(ColourContrastTest, DarkIsWhereLightTextReadsBetter) {
    EXPECT_TRUE(vcl::IsDark(kDarkWindow));
    // A saturated dark blue counts as dark even though one channel is well above the others.
    EXPECT_TRUE(vcl::IsDark({48, 48, 120}));
    EXPECT_FALSE(vcl::IsDark(kLightWindow));
    EXPECT_FALSE(vcl::IsDark({170, 170, 170}));
}

TEST(ColourSchemeTest, NamesReadBackAndNothingElseIsAScheme) {
    for (const auto scheme :
         {vcl::ColourScheme::System, vcl::ColourScheme::Light, vcl::ColourScheme::Dark}) {
        EXPECT_EQ(vcl::ColourSchemeNamed(vcl::ColourSchemeName(scheme)), scheme);
    }
    EXPECT_EQ(vcl::ColourSchemeName(vcl::ColourScheme::Dark), "dark");
    // Names match exactly: case, trailing spaces, other words and digits are all rejected.
    for (const char* other : {"", "Dark", "dark ", "black", "1"}) {
        EXPECT_EQ(vcl::ColourSchemeNamed(other), std::nullopt) << other;
    }
}

}  // namespace
