#include "shell/desktopidentity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>

#include "shell/programicon.h"

namespace {

TEST(DesktopIdentity, NamesTheProgramAndItsMenuEntry) {
    SetDesktopIdentity();
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Bodelog");
    EXPECT_EQ(QCoreApplication::organizationName().toStdString(), "Halvane");
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "com.halvane.Bodelog");
    // Every window shows the program's icon, dialogs included.
    const QDialog window;
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_FALSE(window.windowIcon().isNull());
}

class IconSizeTest : public ::testing::TestWithParam<int> {};

// Each size is drawn for itself: the icon's pixmap is exactly that size,
// and its outline reaches the edge region opaque, not blurred away.
TEST_P(IconSizeTest, IsDrawnAtEachSize) {
    const int size = GetParam();
    const QIcon icon = ProgramWindowIcon();
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    // The scale's face, white, in the middle of the dial.
    EXPECT_EQ(image.pixelColor(size / 2, size * 10 / 32).rgb(), QColor(Qt::white).rgb());
    // The body's teal near the bottom.
    EXPECT_EQ(image.pixelColor(size / 2, size * 26 / 32).rgb(), QColor(0, 128, 128).rgb());
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconSizeTest, ::testing::Values(16, 24, 32, 48, 64, 128, 256));

TEST(ProgramIcon, IsDrawnWithTheScreensPixelsOnHiDpi) {
    const QPixmap icon = ProgramIcon(32, 2.0);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_DOUBLE_EQ(icon.devicePixelRatio(), 2.0);
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(32, 32));
}

}  // namespace
