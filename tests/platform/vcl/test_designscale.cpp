/*
 * Checks how geometry laid out for a design font is scaled to the running font. DesignRatio holds
 * separate x and y factors. ScaleBox, ScaleCoordinate and ScaleLength apply those factors to box
 * edges. RatioOfFont derives the ratio from a font's height and width. A global ratio, fixed with
 * SetDesignRatio or otherwise derived from the application font, drives Scaled and
 * DesignPointSize. DesignLayoutTest restores both the fixed ratio and the application font
 * afterwards, so tests cannot leak global state into each other.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QRect>

#include <optional>
#include <string>

#include "vcl/designlayout.h"
#include "vcl/designscale.h"

namespace {

struct ScaleCase {
    const char* name;
    vcl::DesignRatio ratio;
    vcl::DesignBox design;
    vcl::DesignBox shown;
};

class ScaleBoxTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleBoxTest, ScalesEachAxisByItsOwnRatio) {
    // DesignBox holds left, top, width and height. For {10,10,20,5} at {1.5,2.0}, x values scale
    // by 1.5 and y values by 2, giving {15,20,30,10}.
    EXPECT_EQ(vcl::ScaleBox(GetParam().design, GetParam().ratio), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ScaleBoxTest,
    ::testing::Values(
        ScaleCase{"RatioOneKeepsTheDesign", {1.0, 1.0}, {173, 32, 65, 13}, {173, 32, 65, 13}},
        ScaleCase{"AcrossAndDownApart", {1.5, 2.0}, {10, 10, 20, 5}, {15, 20, 30, 10}},
        // Edges are scaled, not lengths: 0.5 rounds away from zero.
        ScaleCase{"EdgesRound", {1.25, 1.1}, {1, 5, 1, 5}, {1, 6, 2, 5}},
        ScaleCase{"SmallerFontShrinks", {0.5, 0.5}, {8, 8, 249, 89}, {4, 4, 125, 45}}),
    [](const ::testing::TestParamInfo<ScaleCase>& param) { return std::string(param.param.name); });

TEST(ScaleLengthTest, BoxesThatTouchInTheDesignStillTouch) {
    // OK ends at 130 and Cancel starts at 135 in the design: both scaled
    // from the same edges, whatever the ratio, nothing opens up or overlaps.
    for (const double ratio : {1.0, 1.1, 1.234, 1.5, 1.85, 2.0}) {
        const int okLeft = vcl::ScaleCoordinate(55, ratio);
        // ScaleLength takes the start and the length, so the scaled width is the difference of the
        // two scaled edges, not 75×ratio rounded on its own.
        const int okRight = okLeft + vcl::ScaleLength(55, 75, ratio);
        EXPECT_EQ(okRight, vcl::ScaleCoordinate(130, ratio)) << ratio;
        EXPECT_LE(okRight, vcl::ScaleCoordinate(135, ratio)) << ratio;
    }
}

TEST(RatioOfFontTest, ComparesWithTheDesignFont) {
    // The design font is 13 high and 6 wide: y is height/13 and x is width/6. So (26, 6) gives {1,
    // 2}.
    EXPECT_EQ(vcl::RatioOfFont(13.0, 6.0), (vcl::DesignRatio{1.0, 1.0}));
    EXPECT_EQ(vcl::RatioOfFont(19.5, 9.0), (vcl::DesignRatio{1.5, 1.5}));
    EXPECT_EQ(vcl::RatioOfFont(26.0, 6.0), (vcl::DesignRatio{1.0, 2.0}));
}

TEST(RatioOfFontTest, AFontWithoutSizeLeavesTheDesign) {
    // A zero or negative dimension gives the default ratio, which leaves geometry unscaled.
    EXPECT_EQ(vcl::RatioOfFont(0.0, 6.0), vcl::DesignRatio{});
    EXPECT_EQ(vcl::RatioOfFont(13.0, -1.0), vcl::DesignRatio{});
}

// The ratio in force follows the application font unless fixed.
class DesignLayoutTest : public ::testing::Test {
protected:
    ~DesignLayoutTest() override {
        // Clears any fixed ratio so the next test follows the font again.
        vcl::SetDesignRatio(std::nullopt);
        QApplication::setFont(saved_);
    }

private:
    QFont saved_ = QApplication::font();
};

TEST_F(DesignLayoutTest, ALargerFontScalesEveryGeometryUp) {
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    QApplication::setFont(font);
    const vcl::DesignRatio small = vcl::CurrentDesignRatio();
    font.setPointSizeF(16);
    QApplication::setFont(font);
    const vcl::DesignRatio large = vcl::CurrentDesignRatio();
    // Doubling the point size roughly doubles both factors. The tolerance absorbs font metrics
    // that do not scale exactly.
    EXPECT_NEAR(large.x / small.x, 2.0, 0.1);
    EXPECT_NEAR(large.y / small.y, 2.0, 0.1);
    EXPECT_GT(vcl::Scaled(QRect(56, 48, 137, 21)).width(), 137);
}

TEST_F(DesignLayoutTest, AFixedRatioWinsOverTheFont) {
    vcl::SetDesignRatio(vcl::DesignRatio{2.0, 3.0});
    // With a fixed {2,3}, x and width double and y and height triple: 56→112, 48→144, 137→274,
    // 21→63.
    EXPECT_EQ(vcl::Scaled(QRect(56, 48, 137, 21)), QRect(112, 144, 274, 63));
    EXPECT_EQ(vcl::Scaled(QSize(75, 25)), QSize(150, 75));
    // The default ratio is the identity, as the next check shows.
    vcl::SetDesignRatio(vcl::DesignRatio{});
    EXPECT_EQ(vcl::Scaled(QRect(56, 48, 137, 21)), QRect(56, 48, 137, 21));
}

TEST_F(DesignLayoutTest, DesignPointSizesKeepTheirProportionToTheRunningFont) {
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    QApplication::setFont(font);
    // The running font is 12 pt, so a design size of 8 maps to 12 and 14 maps to 14×12/8 = 21.
    EXPECT_DOUBLE_EQ(vcl::DesignPointSize(QFont(), 8).pointSizeF(), 12.0);
    EXPECT_DOUBLE_EQ(vcl::DesignPointSize(QFont(), 14).pointSizeF(), 21.0);
}

}  // namespace
