#include "history/historypainter.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "history/charticks.h"
#include "history/historytext.h"
#include "sysutils/numberformat.h"

namespace {

using history::Column;
using history::ColumnValues;

constexpr int kGap = 6;
constexpr double kPadding = 0.05;  // of the weight span, above and below

double InUnit(double pounds, units::UnitSystem unit) {
    return unit == units::UnitSystem::Metric ? pounds * units::kKilogramsPerPound : pounds;
}

QDate ToQDate(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Maps the range's columns and the weights shown (in the display unit) to
// the plot's pixels.
class Scale {
public:
    Scale(const QRect& plot, int columns, double low, double high)
        : plot_(plot), columns_(columns), low_(low), high_(high) {}

    double X(int column) const { return plot_.left() + (column + 0.5) * plot_.width() / columns_; }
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
    const double padding = std::max((high - low) * kPadding, 0.5);
    return {plot, static_cast<int>(columns.size()), low - padding, high + padding};
}

// Adds a column's values to a line, in the order that draws its whole spread.
void AddColumn(QPolygonF& line, const Scale& scale, int column, const ColumnValues& values,
               units::UnitSystem unit) {
    const double x = scale.X(column);
    line << QPointF(x, scale.Y(InUnit(values.first, unit)));
    if (values.high > values.low) {
        line << QPointF(x, scale.Y(InUnit(values.low, unit)))
             << QPointF(x, scale.Y(InUnit(values.high, unit)));
    }
    line << QPointF(x, scale.Y(InUnit(values.last, unit)));
}

void DrawWeights(QPainter& painter, const Scale& scale, const std::vector<Column>& columns,
                 units::UnitSystem unit) {
    // A hole in the log breaks the line; a lone day between holes is a dot.
    QPolygonF line;
    auto flush = [&painter, &line] {
        if (line.size() == 1) {
            painter.drawEllipse(line.front(), 1.5, 1.5);
        } else if (!line.isEmpty()) {
            painter.drawPolyline(line);
        }
        line.clear();
    };
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].weight.Empty()) {
            flush();
            continue;
        }
        AddColumn(line, scale, static_cast<int>(c), columns[c].weight, unit);
    }
    flush();
}

void DrawTrend(QPainter& painter, const Scale& scale, const std::vector<Column>& columns,
               units::UnitSystem unit) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(columns.size() * 4));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].trend.Empty()) {
            AddColumn(line, scale, static_cast<int>(c), columns[c].trend, unit);
        }
    }
    if (line.size() == 1) {
        painter.drawEllipse(line.front(), 2.5, 2.5);
    } else {
        painter.drawPolyline(line);
    }
}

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
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("00 May 0000")) + kGap * 2;
    const history::DateTicks ticks =
        history::ChooseDateTicks(scene.log->Day(scene.range.first),
                                 scene.log->Day(scene.range.last), plot.width() / labelWidth);
    const double dayWidth = static_cast<double>(plot.width()) / scene.range.Span();
    for (const std::chrono::sys_days day : ticks.days) {
        const double x = plot.left() + (scene.log->IndexOf(day) - scene.range.first) * dayWidth;
        painter.setPen(QPen(palette.color(QPalette::Mid), 0, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(palette.color(QPalette::WindowText));
        const QString text = DateTickText(day, ticks.unit);
        const double left = std::clamp(x - metrics.horizontalAdvance(text) / 2.0, 0.0,
                                       plot.right() - metrics.horizontalAdvance(text) + 0.0);
        painter.drawText(QPointF(left, plot.bottom() + kGap + metrics.ascent()), text);
    }
}

void DrawWeightAxis(QPainter& painter, const QRect& plot, const Scale& scale,
                    const QPalette& palette) {
    const QFontMetrics metrics = painter.fontMetrics();
    const history::WeightTicks ticks = history::ChooseWeightTicks(
        scale.Low(), scale.High(), std::max(plot.height() / (metrics.height() * 2), 2));
    const char* format = ticks.step >= 1.0 ? "###0" : "###0.0";
    for (const double value : ticks.values) {
        const double y = scale.Y(value);
        painter.setPen(QPen(palette.color(QPalette::Mid), 0, Qt::DotLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette.color(QPalette::WindowText));
        const QString text = QString::fromStdString(sysutils::FormatFloat(format, value));
        painter.drawText(
            QRectF(0, y - metrics.height() / 2.0, plot.left() - kGap, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

void DrawGoal(QPainter& painter, const QRect& plot, const Scale& scale, const HistoryScene& scene,
              const QPalette& palette) {
    const double y = scale.Y(InUnit(*scene.goalPounds, scene.unit));
    const QColor colour = palette.color(QPalette::Link);
    painter.setPen(QPen(colour, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    const QString text = QStringLiteral("Goal ") +
                         QString::fromStdString(history::WeightText(*scene.goalPounds, scene.unit));
    painter.setPen(colour);
    const QFontMetrics metrics = painter.fontMetrics();
    const double top = y - metrics.descent() - 2 < plot.top() + metrics.ascent()
                           ? y + metrics.ascent() + 2
                           : y - metrics.descent() - 2;
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(text) - kGap, top), text);
}

void DrawCursor(QPainter& painter, const QRect& plot, const Scale& scale, const HistoryScene& scene,
                const QPalette& palette) {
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

QRect PlotArea(const QRect& area, const QFontMetrics& metrics) {
    const int left = metrics.horizontalAdvance(QStringLiteral("0000.0")) + kGap * 2;
    const int bottom = metrics.height() + kGap * 2;
    const int top = metrics.height() / 2 + kGap;
    return area.adjusted(left, top, -kGap * 2, -bottom);
}

int DayAt(const QRect& plot, history::DayRange range, int x) {
    const int offset = static_cast<int>(std::floor(static_cast<double>(x - plot.left()) *
                                                   range.Span() / std::max(plot.width(), 1)));
    return std::clamp(range.first + offset, range.first, range.last);
}

void PaintHistory(QPainter& painter, const QRect& area, const HistoryScene& scene,
                  ColumnCache& cache, const QPalette& palette) {
    painter.fillRect(area, palette.color(QPalette::Base));
    const QRect plot = PlotArea(area, painter.fontMetrics());
    if (scene.log == nullptr || scene.log->Empty() || plot.width() < 2 || plot.height() < 2) {
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("No entries to show"));
        return;
    }
    const std::vector<Column>& columns = cache.For(scene, plot.width());
    const Scale scale = ScaleOf(plot, columns, scene);
    DrawWeightAxis(painter, plot, scale, palette);
    DrawDateAxis(painter, plot, scene, palette);
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawRect(plot);

    painter.setClipRect(plot);
    QColor weights = palette.color(QPalette::WindowText);
    weights.setAlphaF(0.45F);
    painter.setPen(QPen(weights, 1.0));
    painter.setBrush(weights);
    DrawWeights(painter, scale, columns, scene.unit);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(
        QPen(palette.color(QPalette::Highlight), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(palette.color(QPalette::Highlight));
    DrawTrend(painter, scale, columns, scene.unit);
    if (scene.goalPounds) {
        DrawGoal(painter, plot, scale, scene, palette);
    }
    if (scene.cursor) {
        DrawCursor(painter, plot, scale, scene, palette);
    }
    painter.setClipping(false);
}
