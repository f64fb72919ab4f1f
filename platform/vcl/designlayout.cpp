/*
 * Measures the application font to get the design ratios and applies them to points, sizes,
 * rectangles and font sizes, using the arithmetic of designscale. A ratio fixed with
 * SetDesignRatio is used instead of measuring until it is set back to nullopt.
 */
#include "vcl/designlayout.h"

#include <QApplication>
#include <QFontMetricsF>

#include <utility>

namespace vcl {

namespace {

// Empty means measure the application font; tests store a fixed ratio here.
std::optional<DesignRatio>& FixedRatio() {
    static std::optional<DesignRatio> ratio;
    return ratio;
}

// Every letter once, upper and lower case: how wide a font's text runs.
constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kAlphabetLength = 52;

}  // namespace

DesignRatio CurrentDesignRatio() {
    if (FixedRatio()) {
        return *FixedRatio();
    }
    // Measuring a font shapes text: the last font's ratio is kept, since
    // the forms ask for it hundreds of times while they are made.
    static std::optional<std::pair<QFont, DesignRatio>> measured;
    const QFont running = QApplication::font();
    // The cache is refilled whenever the application font differs from the one measured, so a font
    // change shows on the next call.
    if (!measured || measured->first != running) {
        measured.emplace(running, RatioOfFont(running));
    }
    return measured->second;
}

void SetDesignRatio(std::optional<DesignRatio> ratio) {
    FixedRatio() = ratio;
}

DesignRatio RatioOfFont(const QFont& font) {
    const QFontMetricsF metrics(font);
    // The average letter width is the advance of all 52 letters divided by 52; the height is the
    // font's line height.
    return RatioOfFont(metrics.height(),
                       metrics.horizontalAdvance(QLatin1String(kAlphabet)) / kAlphabetLength);
}

int ScaleX(int design) {
    return ScaleCoordinate(design, CurrentDesignRatio().x);
}

int ScaleY(int design) {
    return ScaleCoordinate(design, CurrentDesignRatio().y);
}

QPoint Scaled(const QPoint& design) {
    return {ScaleX(design.x()), ScaleY(design.y())};
}

QSize Scaled(const QSize& design) {
    const DesignRatio ratio = CurrentDesignRatio();
    // A size is scaled as a length starting at 0, which is the same as scaling its width and
    // height as coordinates.
    return {ScaleLength(0, design.width(), ratio.x), ScaleLength(0, design.height(), ratio.y)};
}

QRect Scaled(const QRect& design) {
    // Both edges of the rectangle are scaled, so rectangles that touched in the design still
    // touch.
    const DesignBox box =
        ScaleBox({design.x(), design.y(), design.width(), design.height()}, CurrentDesignRatio());
    return {box.x, box.y, box.width, box.height};
}

QFont DesignPointSize(const QFont& font, double designPoints) {
    QFont sized = font;
    const QFont running = QApplication::font();
    // A font set in pixels reports no point size, so its pixel size is scaled instead, truncated.
    // Example: a 10-point running font and 12 design points give 10 * 12 / 8 = 15 points.
    if (running.pointSizeF() > 0) {
        sized.setPointSizeF(running.pointSizeF() * designPoints / kDesignPointSize);
    } else {
        sized.setPixelSize(static_cast<int>(running.pixelSize() * designPoints / kDesignPointSize));
    }
    return sized;
}

}  // namespace vcl
