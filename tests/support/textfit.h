#pragma once

#include <string>
#include <vector>

class QWidget;

// Finds the texts a window cuts off. Every visible widget inside the window
// is checked: labels, buttons, check boxes, radio items, tabs, line edits'
// text, group box titles and grid headers must be as wide and as tall as
// their text, and lie where their ancestors show them. Each text that does
// not fit is described in one line: the widget, the text, the room it has.
std::vector<std::string> TextsThatDoNotFit(QWidget* window);

// The font the fit tests run with: DejaVu Sans at the platform's default
// size times the scale in BODELOG_FONT_SCALE (1 when unset). Set it as the
// application font before any form is made.
void UseFitTestFont();
