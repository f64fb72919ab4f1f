/*
 * Checks vcl::TSpinButton, a widget split into an upper and a lower button that emit UpClick and
 * DownClick, auto-repeat while held, and show arrow glyphs drawn in the ButtonText colour that can
 * be replaced through properties. The fixture counts each signal, sizes the widget to 17×19 and
 * shows it. Mouse sends a synthetic press or release to a button's centre. Glyph tests look at
 * opaque pixels row by row to tell which way an arrow points.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>

#include "support/tempfolder.h"
#include "vcl/tspinbutton.h"

namespace {

using vcl::TSpinButton;

class SpinButtonTest : public TempHomeTest {
protected:
    SpinButtonTest() {
        QObject::connect(&spin, &TSpinButton::UpClick, [this] { ++ups; });
        QObject::connect(&spin, &TSpinButton::DownClick, [this] { ++downs; });
        // At 19 pixels high the halves fill rows 0 to 18 between them, which the geometry test
        // relies on.
        spin.resize(17, 19);
        spin.show();
    }

    static void Mouse(QWidget* target, QEvent::Type type) {
        const QPointF centre = QRectF(target->rect()).center();
        // The buttons argument is the state after the event: the left button is held on a press
        // and none is held on a release.
        QMouseEvent event(type, centre, target->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // sendEvent delivers synchronously, so the counters are already updated when it returns.
        QApplication::sendEvent(target, &event);
    }

    TSpinButton spin;
    int ups = 0;
    int downs = 0;
};

TEST_F(SpinButtonTest, EachHalfReportsItsOwnClick) {
    Mouse(spin.UpButton(), QEvent::MouseButtonPress);
    // The click signal comes on release inside the button, so both events are needed.
    Mouse(spin.UpButton(), QEvent::MouseButtonRelease);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 0);
    Mouse(spin.DownButton(), QEvent::MouseButtonPress);
    Mouse(spin.DownButton(), QEvent::MouseButtonRelease);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(SpinButtonTest, UpperAndLowerHalvesShareTheWidget) {
    const QRect up = spin.UpButton()->geometry();
    const QRect down = spin.DownButton()->geometry();
    EXPECT_EQ(up.top(), 0);
    // The halves meet with neither a gap nor an overlap.
    EXPECT_EQ(up.bottom() + 1, down.top());
    EXPECT_EQ(down.bottom(), 18);
    EXPECT_EQ(up.width(), 17);
    EXPECT_EQ(down.width(), 17);
    // Neither half takes keyboard focus when clicked.
    EXPECT_EQ(spin.UpButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(spin.DownButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(SpinButtonTest, HoldingAHalfRepeatsItsClickUntilReleased) {
    QAbstractButton* half = spin.DownButton();
    // A 1 ms delay and interval make repeats arrive within a few event-loop passes.
    half->setAutoRepeatDelay(1);
    half->setAutoRepeatInterval(1);
    Mouse(half, QEvent::MouseButtonPress);
    QElapsedTimer waited;
    waited.start();
    // Pumps events until three repeats arrive or 10 s pass, so a widget that never repeats fails
    // instead of hanging.
    while (downs < 3 && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Mouse(half, QEvent::MouseButtonRelease);
    EXPECT_GE(downs, 3);
    EXPECT_EQ(ups, 0);

    const int afterRelease = downs;
    // After the release, no more repeats may arrive within 20 ms.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(downs, afterRelease);
}

// The widest row of the glyph's opaque pixels: 0 for the tip's end.
int RowWidth(const QImage& glyph, int row) {
    // Counts the pixels in the row with non-zero alpha.
    int width = 0;
    for (int x = 0; x < glyph.width(); ++x) {
        width += qAlpha(glyph.pixel(x, row)) > 0 ? 1 : 0;
    }
    return width;
}

TEST_F(SpinButtonTest, DefaultGlyphsPointUpAndDown) {
    const QImage up = spin.UpGlyph().toImage();
    const QImage down = spin.DownGlyph().toImage();
    ASSERT_FALSE(up.isNull());
    ASSERT_EQ(up.size(), down.size());
    const int last = up.height() - 1;
    // An up arrow is narrow at the top and wide at the bottom; the down arrow is the reverse.
    EXPECT_LT(RowWidth(up, 0), RowWidth(up, last));
    EXPECT_GT(RowWidth(down, 0), RowWidth(down, last));
}

// The arrows follow the button text's colour, as a dark scheme changes it.
TEST_F(SpinButtonTest, ArrowsTakeTheButtonTextColour) {
    QPalette light;
    light.setColor(QPalette::ButtonText, QColor(250, 250, 250));
    spin.setPalette(light);
    const QImage up = spin.UpGlyph().toImage();
    // The middle of the bottom row lies in the up arrow's wide base, so it is painted in
    // ButtonText.
    EXPECT_EQ(up.pixelColor(up.width() / 2, up.height() - 1), QColor(250, 250, 250));
}

TEST_F(SpinButtonTest, GlyphsAreProperties) {
    QPixmap glyph(5, 3);
    glyph.fill(Qt::red);
    // QObject::setProperty returns true only for a declared property, so this also proves UpGlyph
    // is one.
    EXPECT_TRUE(spin.setProperty("UpGlyph", glyph));
    EXPECT_EQ(spin.UpGlyph().toImage(), glyph.toImage());
    // The button's icon size follows the glyph's size.
    EXPECT_EQ(spin.UpButton()->iconSize(), QSize(5, 3));
    // Replacing the up glyph leaves the down glyph as it was.
    EXPECT_NE(spin.DownGlyph().toImage(), glyph.toImage());
}

}  // namespace
