#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

#include "vcl/designscale.h"

class QWidget;

// The one layout function of the forms: design geometry to screen geometry,
// by the ratios of the running font to the design font (designscale.h).
// Chart values stay in design pixels and only their drawing is scaled.
namespace vcl {

// The application font's ratios, unless a ratio was set.
DesignRatio CurrentDesignRatio();
// Fixes the ratio, as tests do (ratio 1 keeps every size the design's);
// nullopt follows the application font again.
void SetDesignRatio(std::optional<DesignRatio> ratio);

DesignRatio RatioOfFont(const QFont& font);

int ScaleX(int design);
int ScaleY(int design);
QPoint Scaled(const QPoint& design);
QSize Scaled(const QSize& design);
QRect Scaled(const QRect& design);

// A font of the design's point size kept in proportion to the running
// font, as the design's was to its 8 points.
QFont DesignPointSize(const QFont& font, double designPoints);

}  // namespace vcl
