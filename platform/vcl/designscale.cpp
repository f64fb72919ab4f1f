/*
 * Plain arithmetic behind design scaling: the ratios of a font to the design font, and rounding of
 * coordinates, lengths and boxes by those ratios.
 */
#include "vcl/designscale.h"

#include <cmath>

namespace vcl {

DesignRatio RatioOfFont(double height, double averageCharWidth) {
    // The negated comparisons also reject NaN; a rejected size gives the default ratio 1 both
    // ways.
    if (!(height > 0) || !(averageCharWidth > 0)) {
        return {};
    }
    return {averageCharWidth / kDesignCharWidth, height / kDesignFontHeight};
}

int ScaleCoordinate(int design, double ratio) {
    return static_cast<int>(std::lround(design * ratio));
}

int ScaleLength(int start, int length, double ratio) {
    // Example: ratio 1.5, start 1, length 1 gives lround(3) - lround(1.5) = 3 - 2 = 1.
    return ScaleCoordinate(start + length, ratio) - ScaleCoordinate(start, ratio);
}

DesignBox ScaleBox(const DesignBox& design, const DesignRatio& ratio) {
    return {ScaleCoordinate(design.x, ratio.x), ScaleCoordinate(design.y, ratio.y),
            ScaleLength(design.x, design.width, ratio.x),
            ScaleLength(design.y, design.height, ratio.y)};
}

}  // namespace vcl
