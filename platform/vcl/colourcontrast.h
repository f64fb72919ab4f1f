#pragma once

#include <cstdint>

namespace vcl {

// A colour as red, green and blue, 0 to 255.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The relative luminance of a colour in sRGB, 0 (black) to 1 (white), as
// the web's accessibility guidelines define it.
double RelativeLuminance(Rgb colour);

// How far apart two colours read: 1 (the same) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

// The colour with its hue and saturation kept, made lighter or darker,
// whichever moves it away from the background, just far enough to reach the
// contrast asked for; the colour itself when it reaches it already. When
// neither direction reaches it, the one that comes closer wins.
Rgb WithContrast(Rgb colour, Rgb background, double minimum);

// Whether text on this background should be light: a dark window colour.
bool IsDark(Rgb background);

}  // namespace vcl
