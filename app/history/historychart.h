#pragma once

#include <QWidget>

#include <optional>

#include "history/historyscene.h"

// The History page's chart: every day of the log drawn from a per-column
// summary. The wheel zooms around the pointer, dragging pans, a double
// click shows all; with the focus, + and - zoom, the arrow keys pan, Home
// and End go to either end. Its context menu saves the picture. It only
// shows and moves the range; the page computes what it shows.
class HistoryChart : public QWidget {
    Q_OBJECT
public:
    explicit HistoryChart(QWidget* parent = nullptr);

    // The log changed, or the unit or goal it is shown with.
    void ShowLog(const history::DailyTrend* log, units::UnitSystem unit,
                 std::optional<double> goalPounds);
    void SetRange(history::DayRange range);
    const HistoryScene& Scene() const { return scene_; }

    // The actions of the user, callable as the keyboard calls them.
    void Zoom(double anchor, double factor);
    void Pan(int days);
    void ShowAll();
    void SetCursor(std::optional<int> day);

signals:
    // The user zoomed or panned.
    void RangeChanged(history::DayRange range);
    // The day under the pointer or the keyboard's cursor; none when it left.
    void CursorChanged(std::optional<int> day);
    // The user asked to save the picture shown, as PNG or SVG.
    void SaveRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool HasDays() const;
    QRect Plot() const;
    void MoveTo(history::DayRange range);
    // The keyboard's cursor follows the middle of the range.
    void CursorToMiddle();

    HistoryScene scene_;
    ColumnCache columns_;
    std::optional<QPoint> dragFrom_;
    history::DayRange dragRange_;
};
