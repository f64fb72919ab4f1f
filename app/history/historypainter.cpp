/*
 * Turns a HistoryScene into a picture on any QPainter. PaintHistory gets the per-column summary
 * from the ColumnCache for the plot's width and builds a Scale from those values and the goal. It
 * then draws the weight axis, the date axis, the frame, the weights, the trend, the goal line and
 * the cursor, in that order, so each later layer lies over the earlier ones. A series is drawn as
 * one-pixel bars when there are at least as many columns as plot pixels, and as lines otherwise;
 * on the raster engine the bars are set straight into the cache's canvas. PlotArea and DayAt
 * expose the same plot geometry, so an x position can be mapped back to a day.
 */
#include "history/historypainter.h"

#include <QDate>
#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "history/charticks.h"
#include "history/historytext.h"
#include "sysutils/numberformat.h"

namespace {

using history::Column;
using history::ColumnValues;

// Pixels of space between the text and the plot, and around the plot's right and bottom edges.
constexpr int kGap = 6;
// For example, a span of 140 to 180 lb is padded by 2 lb on each side; ScaleOf never pads by less
// than 0.5.
constexpr double kPadding = 0.05;  // of the weight span, above and below

// Imperial values pass through unchanged, because the log holds pounds.
double InUnit(double pounds, units::UnitSystem unit) {
    return unit == units::UnitSystem::Metric ? pounds * units::kKilogramsPerPound : pounds;
}

// chrono's month and day convert only to unsigned, hence the two casts before QDate's int
// arguments.
QDate ToQDate(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Maps the range's columns and the weights shown (in the display unit) to
// the plot's pixels.
class Scale {
public:
    // Needs at least one column and high above low, or X and Y divide by zero; ScaleOf's padding
    // of at least 0.5 keeps high above low.
    Scale(const QRect& plot, int columns, double low, double high)
        : plot_(plot), columns_(columns), low_(low), high_(high) {}

    // Gives the centre of a column's slot: with a plot left of 50, a width of 400 and 100 columns,
    // column 0 is at 50 + 0.5 * 4 = 52.
    double X(int column) const { return plot_.left() + (column + 0.5) * plot_.width() / columns_; }
    // Pixel y grows downward, so the value is subtracted from the bottom: with low 150, high 160,
    // height 200 and bottom 300, a value of 155 lands at 200.
    double Y(double value) const {
        return plot_.bottom() - (value - low_) / (high_ - low_) * plot_.height();
    }
    double Low() const { return low_; }
    double High() const { return high_; }

private:
    QRect plot_;
    int columns_;
    double low_;
    double high_;
};

// Spans both series over every non-empty column, widened to the goal so its line always falls
// inside the plot, then converts to the display unit and pads the span.
Scale ScaleOf(const QRect& plot, const std::vector<Column>& columns, const HistoryScene& scene) {
    double low = INFINITY;
    double high = -INFINITY;
    for (const Column& column : columns) {
        for (const ColumnValues* values : {&column.weight, &column.trend}) {
            if (!values->Empty()) {
                low = std::min(low, values->low);
                high = std::max(high, values->high);
            }
        }
    }
    if (scene.goalPounds) {
        low = std::min(low, *scene.goalPounds);
        high = std::max(high, *scene.goalPounds);
    }
    low = InUnit(low, scene.unit);
    high = InUnit(high, scene.unit);
    // A span of 150 to 152 would be padded by only 0.1; the floor of 0.5 keeps a flat log off the
    // plot's edges.
    const double padding = std::max((high - low) * kPadding, 0.5);
    return {plot, static_cast<int>(columns.size()), low - padding, high + padding};
}

// A series is drawn from its columns in one of two ways. Where they lie a
// pixel apart (a long range), each column is one upright bar over its values
// and the join from the column before, and the whole series is one fill.
// Where they lie further apart, lines join each column's last value to the
// next one's first, and a column's spread stands upright. A hole in the log
// breaks the series. (One polyline would be stroked as one shape, which
// costs many times as much.)
QVector<QRect> BarsOf(const Scale& scale, const std::vector<Column>& columns,
                      ColumnValues Column::*values, units::UnitSystem unit, double thickness) {
    QVector<QRect> bars;
    bars.reserve(static_cast<qsizetype>(columns.size()));
    double previous = NAN;  // none after a hole
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnValues& v = columns[c].*values;
        if (v.Empty()) {
            previous = NAN;
            continue;
        }
        // Higher weights are higher up.
        double top = scale.Y(InUnit(v.high, unit));
        double bottom = scale.Y(InUnit(v.low, unit));
        // Stretching the bar to the previous column's last value draws the join as part of this
        // bar, so the series stays continuous from column to column.
        if (!std::isnan(previous)) {
            top = std::min(top, previous);
            bottom = std::max(bottom, previous);
        }
        // Whole pixels: a fill of fractional edges is many times as costly.
        const auto left = static_cast<int>(std::floor(scale.X(static_cast<int>(c))));
        // The bar grows by half the thickness at each end: with top 100.2, bottom 104.7 and
        // thickness 3, upper is 98, lower is 107 and the bar is 9 pixels high.
        const auto upper = static_cast<int>(std::floor(top - thickness / 2));
        const auto lower = static_cast<int>(std::ceil(bottom + thickness / 2));
        // A flat column with no join still gets one pixel, so it never vanishes.
        bars.append(QRect(left, upper, 1, std::max(lower - upper, 1)));
        // The join to the next column starts from this column's last value.
        previous = scale.Y(InUnit(v.last, unit));
    }
    return bars;
}

// Per column, adds one line from the previous column's last value to this column's first, and one
// upright line over the column's spread; a hole clears previous, so nothing joins across it.
QVector<QLineF> LinesOf(const Scale& scale, const std::vector<Column>& columns,
                        ColumnValues Column::*values, units::UnitSystem unit) {
    QVector<QLineF> lines;
    lines.reserve(static_cast<qsizetype>(columns.size() * 2));
    std::optional<QPointF> previous;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnValues& v = columns[c].*values;
        if (v.Empty()) {
            previous.reset();
            continue;
        }
        const double x = scale.X(static_cast<int>(c));
        const QPointF first(x, scale.Y(InUnit(v.first, unit)));
        if (previous) {
            lines.append(QLineF(*previous, first));
        }
        // A column with a single value adds no upright line, only its joins.
        if (v.high > v.low) {
            lines.append(QLineF(x, scale.Y(InUnit(v.high, unit)), x, scale.Y(InUnit(v.low, unit))));
        }
        previous = QPointF(x, scale.Y(InUnit(v.last, unit)));
    }
    return lines;
}

// Days that stand alone (between holes, or a log of one entry) as dots.
void DrawLoneDays(QPainter& painter, const Scale& scale, const std::vector<Column>& columns,
                  ColumnValues Column::*values, units::UnitSystem unit, double radius) {
    // A day is alone when it has values and each neighbour is empty or past an end. In the line
    // path such a day yields no line unless it has a spread, so the dot is what shows it.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const bool alone = !(columns[c].*values).Empty() &&
                           (c == 0 || (columns[c - 1].*values).Empty()) &&
                           (c + 1 == columns.size() || (columns[c + 1].*values).Empty());
        if (alone) {
            const ColumnValues& v = columns[c].*values;
            painter.drawEllipse(
                QPointF(scale.X(static_cast<int>(c)), scale.Y(InUnit(v.last, unit))), radius,
                radius);
        }
    }
}

// Sets the bars' pixels in one image drawn at once: a fill per bar would
// cost a call for each of its rows.
void DrawBarsAsImage(QPainter& painter, const QRect& plot, QImage& image,
                     const std::vector<std::pair<QVector<QRect>, QColor>>& series) {
    // Writes QRgb values straight into the rows, which needs a 32-bit image; the cache's canvas is
    // ARGB32_Premultiplied.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Series are set in order, so the trend given second overwrites the weights where the two
    // meet.
    for (const auto& [bars, colour] : series) {
        const QRgb pixel = colour.rgba();  // opaque: premultiplied alike
        for (const QRect& bar : bars) {
            // Bars are in widget coordinates: they are moved to the image's origin and cut to its
            // rect, so no write falls outside the buffer.
            const QRect inside = bar.translated(-plot.topLeft()).intersected(image.rect());
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                reinterpret_cast<QRgb*>(bits + y * stride)[inside.left()] = pixel;
            }
        }
    }
    painter.drawImage(plot.topLeft(), image);
}

// The weights thin, the trend bold over them. thickness 1 is a thin line;
// more is drawn as hairlines a pixel apart: a wide pen too is stroked as
// one shape.
void DrawSeries(QPainter& painter, const Scale& scale, const std::vector<Column>& columns,
                ColumnValues Column::*values, units::UnitSystem unit, double thickness,
                bool dense) {
    // The caller picks the colour through the pen; the brush takes the same colour, for the bars
    // and the lone-day dots.
    const QColor colour = painter.pen().color();
    painter.setBrush(colour);
    if (dense) {
        painter.setPen(Qt::NoPen);
        painter.drawRects(BarsOf(scale, columns, values, unit, thickness));
        // After the pen-less bars, a cosmetic pen of the same colour is put back so the lone-day
        // dots are outlined in it.
        painter.setPen(QPen(colour, 0));
    } else {
        const QVector<QLineF> lines = LinesOf(scale, columns, values, unit);
        // The offsets run from -(t-1)/2 to (t-1)/2 in whole pixels: thickness 3 strokes the lines
        // at -1, 0 and 1; thickness 1 strokes them once, at 0.
        for (double offset = -(thickness - 1) / 2; offset <= (thickness - 1) / 2; offset += 1.0) {
            painter.translate(0.0, offset);
            painter.drawLines(lines);
            painter.translate(0.0, -offset);
        }
    }
    // The dot is a little wider than the line: a radius of 1.5 for the weights and 2.5 for the
    // trend.
    DrawLoneDays(painter, scale, columns, values, unit, (thickness + 2) / 2);
}

// Day and week ticks show the day and month, month ticks the month and year, and year ticks only
// the year number.
QString DateTickText(std::chrono::sys_days day, history::TickUnit unit) {
    const QLocale locale;
    switch (unit) {
        case history::TickUnit::Day:
        case history::TickUnit::Week:
            return locale.toString(ToQDate(day), QStringLiteral("d MMM"));
        case history::TickUnit::Month:
            return locale.toString(ToQDate(day), QStringLiteral("MMM yyyy"));
        case history::TickUnit::Year:
            break;
    }
    return QString::number(static_cast<int>(std::chrono::year_month_day{day}.year()));
}

void DrawDateAxis(QPainter& painter, const QRect& plot, const HistoryScene& scene,
                  const QPalette& palette) {
    const QFontMetrics metrics = painter.fontMetrics();
    // The width of a wide month label plus gaps sets how many ticks fit: a 400-pixel plot with
    // 80-pixel labels asks for at most 5.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("May 0000")) + kGap * 2;
    const history::DateTicks ticks =
        history::ChooseDateTicks(scene.log->Day(scene.range.first),
                                 scene.log->Day(scene.range.last), plot.width() / labelWidth);
    const double dayWidth = static_cast<double>(plot.width()) / scene.range.Span();
    for (const std::chrono::sys_days day : ticks.days) {
        // This x is the left edge of the tick day's slot, where Scale::X would give its centre.
        const double x = plot.left() + (scene.log->IndexOf(day) - scene.range.first) * dayWidth;
        painter.setPen(QPen(palette.color(QPalette::Mid), 0, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(palette.color(QPalette::WindowText));
        const QString text = DateTickText(day, ticks.unit);
        // The label is centred on its tick but kept between the area's left edge and the plot's
        // right edge.
        const double left = std::clamp(x - metrics.horizontalAdvance(text) / 2.0, 0.0,
                                       plot.right() - metrics.horizontalAdvance(text) + 0.0);
        painter.drawText(QPointF(left, plot.bottom() + kGap + metrics.ascent()), text);
    }
}

void DrawWeightAxis(QPainter& painter, const QRect& plot, const Scale& scale,
                    const QPalette& palette) {
    const QFontMetrics metrics = painter.fontMetrics();
    // At most one tick per two text lines, and never fewer than 2: a 300-pixel plot with 15-pixel
    // lines asks for 10.
    const history::WeightTicks ticks = history::ChooseWeightTicks(
        scale.Low(), scale.High(), std::max(plot.height() / (metrics.height() * 2), 2));
    // Whole numbers when the ticks are at least 1 apart; one decimal when they are closer.
    const char* format = ticks.step >= 1.0 ? "###0" : "###0.0";
    for (const double value : ticks.values) {
        const double y = scale.Y(value);
        painter.setPen(QPen(palette.color(QPalette::Mid), 0, Qt::DotLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette.color(QPalette::WindowText));
        const QString text = QString::fromStdString(sysutils::FormatFloat(format, value));
        // Right-aligned in the margin left of the plot, and centred vertically on its grid line.
        painter.drawText(
            QRectF(0, y - metrics.height() / 2.0, plot.left() - kGap, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

void DrawGoal(QPainter& painter, const QRect& plot, const Scale& scale, const HistoryScene& scene,
              const QPalette& palette) {
    // Called only when the scene has a goal, which is dereferenced here.
    const double y = scale.Y(InUnit(*scene.goalPounds, scene.unit));
    const QColor colour = palette.color(QPalette::Link);
    painter.setPen(QPen(colour, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    const QString text = QStringLiteral("Goal ") +
                         QString::fromStdString(history::WeightText(*scene.goalPounds, scene.unit));
    painter.setPen(colour);
    const QFontMetrics metrics = painter.fontMetrics();
    // The label sits just above the line; when that would put it above the plot's top, it goes
    // just below the line instead.
    const double top = y - metrics.descent() - 2 < plot.top() + metrics.ascent()
                           ? y + metrics.ascent() + 2
                           : y - metrics.descent() - 2;
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(text) - kGap, top), text);
}

void DrawCursor(QPainter& painter, const QRect& plot, const Scale& scale, const HistoryScene& scene,
                const QPalette& palette) {
    // The cursor must be a valid index into the log's trends; the line goes through the centre of
    // that day's slot, and the dot sits on that day's trend.
    const int day = *scene.cursor;
    const double x = plot.left() + (day - scene.range.first + 0.5) * plot.width() /
                                       static_cast<double>(scene.range.Span());
    painter.setPen(QPen(palette.color(QPalette::WindowText), 0, Qt::DashLine));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    const double trend = scene.log->Trends()[static_cast<std::size_t>(day)];
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawEllipse(QPointF(x, scale.Y(InUnit(trend, scene.unit))), 3.5, 3.5);
}

}  // namespace

// The left margin fits a label as wide as "0000.0", the bottom fits one line of date labels, and
// the top leaves half a line so the top weight label is not cut off.
QRect PlotArea(const QRect& area, const QFontMetrics& metrics) {
    const int left = metrics.horizontalAdvance(QStringLiteral("0000.0")) + kGap * 2;
    const int bottom = metrics.height() + kGap * 2;
    const int top = metrics.height() / 2 + kGap;
    return area.adjusted(left, top, -kGap * 2, -bottom);
}

// With a plot left of 50, a width of 400, a span of 100 and a first day of 10, x = 250 gives
// offset 50 and so day 60. Points outside the plot are clamped to the range's ends, and the max
// with 1 keeps a zero width from dividing by zero.
int DayAt(const QRect& plot, history::DayRange range, int x) {
    const int offset = static_cast<int>(std::floor(static_cast<double>(x - plot.left()) *
                                                   range.Span() / std::max(plot.width(), 1)));
    return std::clamp(range.first + offset, range.first, range.last);
}

void PaintHistory(QPainter& painter, const QRect& area, const HistoryScene& scene,
                  ColumnCache& cache, const QPalette& palette) {
    // The base is filled before the empty check, so the message is also drawn on the chart's
    // background.
    painter.fillRect(area, palette.color(QPalette::Base));
    const QRect plot = PlotArea(area, painter.fontMetrics());
    // With no log, an empty log or a plot under 2 pixels either way, only the message is drawn.
    if (scene.log == nullptr || scene.log->Empty() || plot.width() < 2 || plot.height() < 2) {
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("No entries to show"));
        return;
    }
    // The summary is reused from frame to frame while the range and column count stay the same.
    const std::vector<Column>& columns = cache.For(scene, plot.width());
    const Scale scale = ScaleOf(plot, columns, scene);
    DrawWeightAxis(painter, plot, scale, palette);
    DrawDateAxis(painter, plot, scene, palette);
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawRect(plot);

    // The weights thin and faint: the text colour mixed into the base, opaque
    // so that overlapping strokes do not darken.
    const QColor text = palette.color(QPalette::WindowText);
    const QColor base = palette.color(QPalette::Base);
    // A blend of 9 parts text to 11 parts base: black text on a white base gives grey 140.
    const QColor weights((text.red() * 9 + base.red() * 11) / 20,
                         (text.green() * 9 + base.green() * 11) / 20,
                         (text.blue() * 9 + base.blue() * 11) / 20);
    // Dense when the columns are at least one per pixel, which selects bars over lines.
    const bool dense = static_cast<int>(columns.size()) >= plot.width();
    // Every value lies inside the plot, whose scale holds them all; the clip
    // speeds up lines but would cost each of the many bars dearly.
    if (!dense) {
        painter.setClipRect(plot);
    }
    const QColor trend = palette.color(QPalette::Highlight);
    // Raw pixel writes work only on the raster engine; SVG and other engines take the DrawSeries
    // path.
    if (dense && painter.paintEngine()->type() == QPaintEngine::Raster) {
        DrawBarsAsImage(painter, plot, cache.Canvas(plot.size()),
                        {{BarsOf(scale, columns, &Column::weight, scene.unit, 1.0), weights},
                         {BarsOf(scale, columns, &Column::trend, scene.unit, 3.0), trend}});
    } else {
        painter.setPen(QPen(weights, 0));
        DrawSeries(painter, scale, columns, &Column::weight, scene.unit, 1.0, dense);
        // The weights are drawn before this hint is set. The trend is antialiased only when drawn
        // as lines; bars keep whole-pixel edges.
        painter.setRenderHint(QPainter::Antialiasing, !dense);
        painter.setPen(QPen(trend, 0));
        DrawSeries(painter, scale, columns, &Column::trend, scene.unit, 3.0, dense);
    }
    if (scene.goalPounds) {
        DrawGoal(painter, plot, scale, scene, palette);
    }
    if (scene.cursor) {
        DrawCursor(painter, plot, scale, scene, palette);
    }
    // The plot clip is cleared so the painter is not left clipped.
    painter.setClipping(false);
}
