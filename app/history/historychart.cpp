/*
 * A widget that holds a HistoryScene of log, unit, goal, range and cursor, and draws it through
 * PaintHistory together with a column cache. User actions from the wheel, a drag, the keys, a
 * double click and the menu reach MoveTo through Zoom, Pan or ShowAll, or directly. MoveTo clamps
 * through SetRange and emits RangeChanged only when the range really moved. SetRange and ShowLog,
 * called by the owner, clamp but emit nothing. The log is kept as a pointer, so it has to stay
 * alive while it is shown.
 */
#include "history/historychart.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

#include "history/historypainter.h"

namespace {

// A wheel's notch or a key's step zooms by this much.
constexpr double kZoomStep = 0.8;

}  // namespace

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent) {
    setObjectName("HistoryChart");
    setFocusPolicy(Qt::StrongFocus);
    // Move events arrive even with no button down, so hovering moves the cursor.
    setMouseTracking(true);
    setAccessibleName("Weight history");
    setMinimumSize(200, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HistoryChart::ShowLog(const history::DailyTrend* log, units::UnitSystem unit,
                           std::optional<double> goalPounds) {
    scene_.log = log;
    scene_.unit = unit;
    scene_.goalPounds = goalPounds;
    scene_.cursor.reset();
    // The log may have changed behind the same pointer, so the column cache is told to forget; the
    // range is then clamped to its days, or to one day with no log.
    columns_.Forget();
    scene_.range = history::ClampRange(scene_.range, HasDays() ? log->Days() : 1);
    update();
}

void HistoryChart::SetRange(history::DayRange range) {
    scene_.range = history::ClampRange(range, HasDays() ? scene_.log->Days() : 1);
    if (scene_.cursor) {
        // Keeps the cursor on a shown day after the range narrows or moves.
        scene_.cursor = std::clamp(*scene_.cursor, scene_.range.first, scene_.range.last);
    }
    update();
}

bool HistoryChart::HasDays() const {
    return scene_.log != nullptr && !scene_.log->Empty();
}

QRect HistoryChart::Plot() const {
    return PlotArea(rect(), fontMetrics());
}

void HistoryChart::MoveTo(history::DayRange range) {
    if (!HasDays()) {
        return;
    }
    const history::DayRange before = scene_.range;
    SetRange(range);
    // Comparing after the clamp skips the signal for a zoom or pan already stopped at an end of
    // the log.
    if (scene_.range != before) {
        emit RangeChanged(scene_.range);
    }
}

void HistoryChart::Zoom(double anchor, double factor) {
    if (HasDays()) {
        MoveTo(history::ZoomRange(scene_.range, scene_.log->Days(), anchor, factor));
    }
}

void HistoryChart::Pan(int days) {
    if (HasDays()) {
        MoveTo(history::PanRange(scene_.range, scene_.log->Days(), days));
    }
}

void HistoryChart::ShowAll() {
    if (HasDays()) {
        MoveTo({0, scene_.log->Days() - 1});
    }
}

void HistoryChart::SetCursor(std::optional<int> day) {
    if (day != scene_.cursor) {
        scene_.cursor = day;
        update();
        emit CursorChanged(day);
    }
}

void HistoryChart::CursorToMiddle() {
    // Integer division: {10, 15} puts the cursor on day 12.
    SetCursor((scene_.range.first + scene_.range.last) / 2);
}

void HistoryChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintHistory(painter, rect(), scene_, columns_, palette());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Pen width 0 draws one pixel; the rect shrinks by one so its right and bottom edges fall
        // inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void HistoryChart::wheelEvent(QWheelEvent* event) {
    if (!HasDays() || event->angleDelta().y() == 0) {
        return;
    }
    // Qt reports 120 per notch: a notch away from the user gives 0.8 (zoom in), one toward gives
    // 1.25, and a half notch from a fine wheel gives about 0.89.
    const double notches = event->angleDelta().y() / 120.0;
    const int anchor = DayAt(Plot(), scene_.range, static_cast<int>(event->position().x()));
    Zoom(anchor, std::pow(kZoomStep, notches));
    event->accept();
}

void HistoryChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_ = event->position().toPoint();
        // The drag pans from the range at the press, not from the last step, so rounding never
        // builds up over a long drag.
        dragRange_ = scene_.range;
    }
}

void HistoryChart::mouseMoveEvent(QMouseEvent* event) {
    if (!HasDays()) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (dragFrom_) {
        const double daysPerPixel =
            static_cast<double>(dragRange_.Span()) / std::max(Plot().width(), 1);
        // Example: span 100 over 500 pixels is 0.2 days a pixel; dragging 25 pixels right gives
        // lround(−25 × 0.2) = −5, five days earlier.
        const auto by = static_cast<int>(std::lround((dragFrom_->x() - at.x()) * daysPerPixel));
        MoveTo(history::PanRange(dragRange_, scene_.log->Days(), by));
    }
    // Outside the plot area the cursor clears.
    SetCursor(Plot().contains(at) ? std::optional(DayAt(Plot(), scene_.range, at.x()))
                                  : std::nullopt);
}

void HistoryChart::mouseReleaseEvent(QMouseEvent* /*event*/) {
    dragFrom_.reset();
}

void HistoryChart::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
    ShowAll();
}

void HistoryChart::keyPressEvent(QKeyEvent* event) {
    if (!HasDays()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Key zooms centre on the middle, and every handled key then puts the cursor there, so the
    // point read-out follows the keyboard.
    const double middle = (scene_.range.first + scene_.range.last) / 2.0;
    const int step = history::PanStep(scene_.range);
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            Zoom(middle, kZoomStep);
            break;
        case Qt::Key_Minus:
            Zoom(middle, 1.0 / kZoomStep);
            break;
        case Qt::Key_Left:
            Pan(-step);
            break;
        case Qt::Key_Right:
            Pan(step);
            break;
        case Qt::Key_Home:
            // Panning by the whole log's length lands on its start, since PanRange clamps; End
            // does the same toward the newest day.
            Pan(-scene_.log->Days());
            break;
        case Qt::Key_End:
            Pan(scene_.log->Days());
            break;
        default:
            // Unhandled keys go to QWidget and leave the cursor where it is.
            QWidget::keyPressEvent(event);
            return;
    }
    CursorToMiddle();
}

void HistoryChart::leaveEvent(QEvent* /*event*/) {
    // With the focus the cursor belongs to the keyboard, so it stays when the pointer leaves.
    if (!hasFocus()) {
        SetCursor(std::nullopt);
    }
}

void HistoryChart::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setObjectName("HistoryChartMenu");
    menu.addAction("&Save Picture...", this, [this] { emit SaveRequested(); });
    menu.addAction("Show &All", this, [this] { ShowAll(); });
    // exec blocks until the menu closes, and the chosen action runs from inside it.
    menu.exec(event->globalPos());
}
