/*
 * Measures how far two colours read apart by relative luminance, and moves a colour's lightness
 * until it reaches a wanted contrast with a background. WithContrast converts the colour to hue,
 * saturation and lightness, lets Shifted step the lightness towards white or black and convert
 * back to RGB to measure after each step, and tries the other direction when the first falls
 * short. IsDark of the background decides which direction is tried first.
 */
#include "vcl/colourcontrast.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// Undoes the sRGB curve: the channel is scaled to 0 to 1, small values take the straight segment
// and the rest the power curve, as the luminance formula needs.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Hue, saturation and lightness, each 0 to 1.
struct Hsl {
    double hue;
    double saturation;
    double lightness;
};

// Example: pure red (255, 0, 0) gives high 1, low 0, lightness 0.5, span 1, saturation 1 / (1 - 0)
// = 1 and hue 0, so {0, 1, 0.5}.
Hsl ToHsl(Rgb colour) {
    const double r = colour.red / 255.0;
    const double g = colour.green / 255.0;
    const double b = colour.blue / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    const double span = high - low;
    // Greys have no hue or saturation; returning here also keeps span out of the divisions below.
    if (span == 0) {
        return {0, 0, lightness};
    }
    const double saturation = span / (1 - std::abs(2 * lightness - 1));
    double hue = 0;
    if (high == r) {
        // Adding 6 before fmod keeps the hue in 0 to 6 when blue exceeds green.
        hue = std::fmod((g - b) / span + 6, 6);
    } else if (high == g) {
        hue = (b - r) / span + 2;
    } else {
        hue = (r - g) / span + 4;
    }
    return {hue / 6, saturation, lightness};
}

// Sums slightly outside 0 to 1 are clamped, then rounded to the nearest channel value.
std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

Rgb ToRgb(Hsl hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double sector = hsl.hue * 6;
    const double x = chroma * (1 - std::abs(std::fmod(sector, 2) - 1));
    const double m = hsl.lightness - chroma / 2;
    double r = 0;
    double g = 0;
    double b = 0;
    // Hue 1 gives sector 6, which % 6 wraps to case 0, the same colour as hue 0.
    switch (static_cast<int>(sector) % 6) {
        case 0:
            r = chroma;
            g = x;
            break;
        case 1:
            r = x;
            g = chroma;
            break;
        case 2:
            g = chroma;
            b = x;
            break;
        case 3:
            g = x;
            b = chroma;
            break;
        case 4:
            r = x;
            b = chroma;
            break;
        default:
            r = chroma;
            b = x;
            break;
    }
    return {Channel(r + m), Channel(g + m), Channel(b + m)};
}

// The colour moved by lightness steps towards white (up) or black until it
// reaches the contrast; the last step when it never does.
Rgb Shifted(Hsl hsl, Rgb background, double minimum, bool up) {
    // Each step adds step / 200 to the lightness already moved, so moves grow: 0.005, then 0.01,
    // 0.015 in total after two; once lightness sits at 0 or 1 the colour no longer changes.
    constexpr int kSteps = 200;
    Rgb colour = ToRgb(hsl);
    for (int step = 1; step <= kSteps && ContrastRatio(colour, background) < minimum; ++step) {
        const double amount = static_cast<double>(step) / kSteps;
        hsl.lightness =
            up ? std::min(1.0, hsl.lightness + amount) : std::max(0.0, hsl.lightness - amount);
        colour = ToRgb(hsl);
    }
    return colour;
}

}  // namespace

double RelativeLuminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb WithContrast(Rgb colour, Rgb background, double minimum) {
    if (ContrastRatio(colour, background) >= minimum) {
        return colour;
    }
    const Hsl hsl = ToHsl(colour);
    // On a dark background the lighter direction is tried first.
    const bool lighterFirst = IsDark(background);
    const Rgb first = Shifted(hsl, background, minimum, lighterFirst);
    if (ContrastRatio(first, background) >= minimum) {
        return first;
    }
    // The second direction starts from the original colour, not from the first result.
    const Rgb second = Shifted(hsl, background, minimum, !lighterFirst);
    // On equal contrast the first direction's colour is kept.
    return ContrastRatio(second, background) > ContrastRatio(first, background) ? second : first;
}

bool IsDark(Rgb background) {
    // Black text and white text read equally well at this luminance.
    return RelativeLuminance(background) < 0.18;
}

}  // namespace vcl
