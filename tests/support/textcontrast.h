#pragma once

#include <string>
#include <vector>

class QWidget;

// Finds what a window shows too faintly, measured on its pixels as drawn.
// Each enabled, visible label, button (push, check, radio) and line edit
// with text, and each text browser's and item view's page, is looked at
// where its text lies: the colour most of those
// pixels have is the ground, the pixel that stands out most from it is the
// text, and their contrast (as the web's accessibility guidelines compute
// it) must reach minimum. Children drawn over a control are left out. Each
// one that does not reach it is described in one line, with its contrast.
std::vector<std::string> TextsThatDoNotRead(QWidget* window, double minimum);

// The same for the bars and gauges of the program's charts: the colour of
// each filled part against the ground beside it.
std::vector<std::string> ChartLinesThatDoNotShow(QWidget* window, double minimum);

// The lowest contrast that TextsThatDoNotRead measured in the window, for
// the record.
double LowestTextContrast(QWidget* window);
