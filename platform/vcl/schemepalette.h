#pragma once

#include <QPalette>
#include <QString>

#include "vcl/colourcontrast.h"
#include "vcl/colourscheme.h"

class QColor;

namespace vcl {

// What the program keeps between text and what lies behind it, and between
// a chart's lines and bars and its ground.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLineContrast = 3.0;

Rgb RgbOf(const QColor& colour);
QColor ColourOf(Rgb colour);

// A palette counts as dark when its window colour is.
bool IsDark(const QPalette& palette);

// The colour a page of tabs is drawn in: the Fusion style's, made from the
// button colour; lighter than the window in a dark palette.
QColor PageGround(const QPalette& palette);

// The palette with its highlight made lighter or darker, keeping its hue,
// until the highlighted text reads on it and it stands out from the window,
// the base and a page; the palette itself when they do already.
QPalette ReadablePalette(QPalette palette);

// The dark palette that the dark scheme shows on the Fusion style.
QPalette DarkPalette();

// Switches the running application between the colour schemes, at once:
// System goes back to the style and palette the platform gave at the
// start, Light and Dark put the Fusion style's light or a dark palette in
// their place. Make one before the first switch.
class ColourSchemes {
public:
    ColourSchemes();

    void Apply(ColourScheme scheme) const;

private:
    QString platformStyle_;
    QPalette platformPalette_;
};

}  // namespace vcl
