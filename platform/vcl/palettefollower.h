#pragma once

#include <QColor>
#include <QPalette>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace vcl {

// Runs recolour now and again whenever the application's palette changes,
// with the palette the widget then inherits; for colours a widget takes
// from the palette once, such as a brush. It ends with the widget.
void FollowPalette(QWidget* widget, std::function<void(const QPalette& inherited)> recolour);

// Some roles of a palette with their colours.
using RoleColours = std::vector<std::pair<QPalette::ColorRole, QColor>>;

// Keeps these roles of the widget's palette at the colours that pick gives
// them from the inherited palette; the other roles follow the inherited.
void KeepRoles(QWidget* widget, std::function<RoleColours(const QPalette& inherited)> pick);

// A text in a colour of the design: kept in its hue, made lighter or
// darker where the window or a page behind it would swallow it.
void KeepTextColour(QWidget* widget, const QColor& design);

}  // namespace vcl
