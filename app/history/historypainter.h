#pragma once

#include <QRect>

#include "history/historyscene.h"

class QFontMetrics;
class QPainter;
class QPalette;

// Draws the History chart with QPainter onto any device (the widget, an
// image, an SVG file): the daily weights as a thin line, the trend as a bold
// one, the goal as a labelled line, and the date and weight axes. Colours
// come from the palette, so the chart reads on a dark desktop too.

// Where the days are drawn inside the whole area.
QRect PlotArea(const QRect& area, const QFontMetrics& metrics);

// The day index under x in the plot, inside the range.
int DayAt(const QRect& plot, history::DayRange range, int x);

void PaintHistory(QPainter& painter, const QRect& area, const HistoryScene& scene,
                  ColumnCache& cache, const QPalette& palette);
