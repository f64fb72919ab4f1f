#pragma once

// The forms' geometry is drawn for an 8-point font about 13 pixels high
// whose letters average about 6 pixels wide at 96 DPI. On a desktop whose
// font differs, every position and size is scaled by the running font's
// ratios to those numbers, across and down apart, as form designers have
// long done, so each text keeps the room it had. Plain arithmetic here; the
// Qt side (designlayout.h) measures the font and places the widgets.
namespace vcl {

inline constexpr double kDesignFontHeight = 13.0;
inline constexpr double kDesignCharWidth = 6.0;
inline constexpr double kDesignPointSize = 8.0;

struct DesignRatio {
    double x = 1.0;
    double y = 1.0;

    friend bool operator==(const DesignRatio&, const DesignRatio&) = default;
};

// A box in pixels: left, top, width, height.
struct DesignBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const DesignBox&, const DesignBox&) = default;
};

// The ratios of a font of the given pixel height and average letter width
// to the design font. Sizes that make no sense leave the design as it is.
DesignRatio RatioOfFont(double height, double averageCharWidth);

// A design coordinate on the running screen.
int ScaleCoordinate(int design, double ratio);

// A design length that starts at start: its two edges are scaled, so boxes
// that touched in the design still touch.
int ScaleLength(int start, int length, double ratio);

DesignBox ScaleBox(const DesignBox& design, const DesignRatio& ratio);

}  // namespace vcl
