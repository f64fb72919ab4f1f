// The hand-drawn scalable icon is the icon the program draws for its window
// and the installer draws at each size, and it reads at 16 pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

#include "shell/programicon.h"

namespace {

QImage RenderedSvg(int size) {
    QSvgRenderer renderer(QStringLiteral(BODELOG_SCALABLE_ICON));
    EXPECT_TRUE(renderer.isValid());
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The mean difference of two images of one size, over all four channels.
double MeanDifference(const QImage& a, const QImage& b) {
    long total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            total += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                     std::abs(p.blue() - q.blue()) + std::abs(p.alpha() - q.alpha());
        }
    }
    return static_cast<double>(total) / (4.0 * a.width() * a.height());
}

int CountPixels(const QImage& image, bool (*matches)(const QColor&)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += matches(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

class ScalableIconTest : public testing::TestWithParam<int> {};

TEST_P(ScalableIconTest, MatchesTheDrawnIcon) {
    const int size = GetParam();
    const QImage svg = RenderedSvg(size);
    const QImage drawn = ProgramIcon(size).toImage().convertToFormat(svg.format());
    EXPECT_LT(MeanDifference(svg, drawn), 10.0) << size;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScalableIconTest, testing::Values(16, 32, 48, 256));

// At 16 pixels the dial is still white, the needle on it still dark red,
// and the outline whole pixels of black, not a grey blur.
TEST(ScalableIconAt16Test, DialNeedleAndOutlineStayVisible) {
    const QImage icon = RenderedSvg(16);
    EXPECT_GE(CountPixels(icon, [](const QColor& c) { return c.lightness() > 230; }), 8);
    EXPECT_GE(CountPixels(icon,
                          [](const QColor& c) {
                              return c.red() > 90 && c.red() < 200 && c.green() < 70 &&
                                     c.blue() < 70;
                          }),
              2);
    EXPECT_GE(
        CountPixels(icon, [](const QColor& c) { return c.alpha() > 240 && c.lightness() < 40; }),
        30);
}

}  // namespace
