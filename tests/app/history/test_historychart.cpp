// The History chart alone, offscreen: what the mouse and the keyboard do to
// its range, and what it draws.
#include "history/historychart.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "history/historypainter.h"
#include "historylogs.h"

namespace {

using history::DayRange;

// Sends only a key press, with no release, straight to the widget, so the chart reacts at once
// without an event loop.
void KeyClick(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The event's own button is always the left one; buttons gives those held, so a release passes
// Qt::NoButton.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent event(type, QPointF(at), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class HistoryChartTest : public ::testing::Test {
protected:
    // A 1000-day log falling 0.02 a day with a weekly ripple of up to 1.8, shown in an 800 × 400
    // chart on its newest 500 days.
    HistoryChartTest() {
        std::vector<double> weights;
        for (int i = 0; i < 1000; ++i) {
            weights.push_back(180.0 - i * 0.02 + (i % 7) * 0.3);
        }
        log = historytest::Log(weights);
        chart.resize(800, 400);
        chart.ShowLog(&log, units::UnitSystem::Imperial, 150.0);
        chart.SetRange({500, 999});
        // Showing the chart and handling pending events lays it out before any test sends input or
        // grabs it.
        chart.show();
        QApplication::processEvents();
    }

    // The range must lie inside the log and never be reversed.
    void ExpectInsideTheLog() const {
        const DayRange range = chart.Scene().range;
        EXPECT_GE(range.first, 0);
        EXPECT_LE(range.last, log.Days() - 1);
        EXPECT_LE(range.first, range.last);
    }

    history::DailyTrend log;
    HistoryChart chart;
};

TEST_F(HistoryChartTest, TheKeyboardZoomsAndPansInsideTheLog) {
    chart.setFocus();
    KeyClick(&chart, Qt::Key_Plus);
    EXPECT_LT(chart.Scene().range.Span(), 500);
    for (int i = 0; i < 40; ++i) {
        KeyClick(&chart, Qt::Key_Minus);
        ExpectInsideTheLog();
    }
    // Forty minus presses are enough to widen to the whole log, and each one stays inside it.
    EXPECT_EQ(chart.Scene().range, (DayRange{0, 999}));
    for (int i = 0; i < 60; ++i) {
        KeyClick(&chart, Qt::Key_Plus);
    }
    // Sixty plus presses cannot go below the narrowest span.
    EXPECT_EQ(chart.Scene().range.Span(), history::kNarrowestSpan);
    KeyClick(&chart, Qt::Key_Home);
    EXPECT_EQ(chart.Scene().range.first, 0);
    for (int i = 0; i < 3; ++i) {
        KeyClick(&chart, Qt::Key_Left);
        ExpectInsideTheLog();
    }
    KeyClick(&chart, Qt::Key_End);
    EXPECT_EQ(chart.Scene().range.last, 999);
    KeyClick(&chart, Qt::Key_Right);
    // At the newest day, Right does not move past day 999.
    EXPECT_EQ(chart.Scene().range.last, 999);
    // The keyboard's cursor names the middle of the range.
    ASSERT_TRUE(chart.Scene().cursor);
    // Integer division rounds the middle down.
    EXPECT_EQ(*chart.Scene().cursor, (chart.Scene().range.first + 999) / 2);
}

TEST_F(HistoryChartTest, TheWheelZoomsAroundThePointer) {
    const QRect plot = PlotArea(chart.rect(), chart.fontMetrics());
    // The pointer sits a quarter of the way across the plot, so a zoom around the centre would
    // move the day beneath it.
    const QPoint pointer(plot.left() + plot.width() / 4, plot.center().y());
    const int day = DayAt(plot, chart.Scene().range, pointer.x());
    // A delta of 120 is one wheel notch rotated away from the user, which zooms in.
    QWheelEvent wheel(pointer, chart.mapToGlobal(pointer), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
    EXPECT_LT(chart.Scene().range.Span(), 500);
    // The day under the pointer may shift by one, allowing for rounding.
    EXPECT_NEAR(DayAt(plot, chart.Scene().range, pointer.x()), day, 1);
}

TEST_F(HistoryChartTest, DraggingPansAndADoubleClickShowsAll) {
    int changes = 0;
    // Counts RangeChanged signals, so the drag is seen to report its change.
    QObject::connect(&chart, &HistoryChart::RangeChanged, [&changes] { ++changes; });
    const QPoint middle = PlotArea(chart.rect(), chart.fontMetrics()).center();
    Mouse(&chart, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    Mouse(&chart, QEvent::MouseMove, middle + QPoint(100, 0), Qt::LeftButton);
    Mouse(&chart, QEvent::MouseButtonRelease, middle + QPoint(100, 0), Qt::NoButton);
    // Dragging to the right shows older days.
    EXPECT_LT(chart.Scene().range.first, 500);
    // A drag pans only; the 500-day span is kept.
    EXPECT_EQ(chart.Scene().range.Span(), 500);
    EXPECT_GT(changes, 0);
    Mouse(&chart, QEvent::MouseButtonDblClick, middle, Qt::LeftButton);
    EXPECT_EQ(chart.Scene().range, (DayRange{0, 999}));
}

TEST_F(HistoryChartTest, AOneEntryLogShowsThatEntry) {
    const history::DailyTrend one = historytest::Log({150});
    chart.ShowLog(&one, units::UnitSystem::Metric, std::nullopt);
    // A 366-day request is cut down to the one day the log has.
    chart.SetRange({0, 365});
    EXPECT_EQ(chart.Scene().range, (DayRange{0, 0}));
    chart.setFocus();
    KeyClick(&chart, Qt::Key_Minus);
    KeyClick(&chart, Qt::Key_Left);
    // Neither zooming out nor panning can leave the single day.
    EXPECT_EQ(chart.Scene().range, (DayRange{0, 0}));
    // Grabbing paints the one-day chart at its full size.
    EXPECT_EQ(chart.grab().size(), chart.size());
}

TEST_F(HistoryChartTest, HasAnAccessibleNameAndTakesTheFocus) {
    EXPECT_EQ(chart.accessibleName(), "Weight history");
    // Strong focus lets the chart take the focus by tab and by click, which the keyboard tests
    // need.
    EXPECT_EQ(chart.focusPolicy(), Qt::StrongFocus);
}

// Pixels near enough to a colour, as antialiasing leaves them.
int PixelsLike(const QImage& image, QColor colour) {
    // A pixel counts when its red, green and blue differences from the colour add up to less than
    // 60; alpha is ignored.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) +
                                 std::abs(pixel.green() - colour.green()) +
                                 std::abs(pixel.blue() - colour.blue()) <
                             60
                         ? 1
                         : 0;
        }
    }
    return count;
}

// The trend is drawn bold in the palette's highlight colour, on its base,
// whether the days are fewer than the pixels (lines) or more (bars).
TEST_F(HistoryChartTest, DrawsTheTrendInThePalettesColours) {
    QPalette dark;
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(0, 200, 255));
    dark.setColor(QPalette::WindowText, Qt::white);
    chart.setPalette(dark);
    // 500 and 1000 days in a plot no wider than 800 pixels cover both the lines and the bars
    // cases.
    for (const DayRange range : {DayRange{500, 999}, DayRange{0, 999}}) {
        chart.SetRange(range);
        const QImage image = chart.grab().toImage();
        // Bold: more than two pixels high along most of the plot's width.
        EXPECT_GT(PixelsLike(image, QColor(0, 200, 255)), 2 * 600) << range.first;
        // A pixel near the corner shows the palette's base.
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
    }
}

}  // namespace
