/*
 * Builds a fixed-size busy dialog that shows the program icon, the name and a loading line,
 * centred on the primary screen. The window flags give it a title bar without the usual buttons,
 * and a busy cursor is shown over it. Each child is placed at design coordinates scaled by
 * vcl::Scaled.
 */
#include "shell/tsplashform.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

#include "shell/programicon.h"
#include "vcl/designlayout.h"

TSplashForm::TSplashForm()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("SplashForm");
    setWindowTitle("Please Wait ...");
    setFixedSize(vcl::Scaled(QSize(310, 83)));
    setCursor(Qt::BusyCursor);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    // The fixed size is already set, so rect() makes the panel fill the dialog.
    panel->setGeometry(rect());

    auto* icon = new QLabel(panel);
    icon->setGeometry(vcl::Scaled(QRect(4, 4, 32, 32)));
    // The icon is drawn at the smaller side of its label and at the screen's pixel ratio.
    icon->setPixmap(ProgramIcon(std::min(icon->width(), icon->height()), devicePixelRatioF()));

    auto addText = [panel](const QString& text, int pointSize, bool bold, QRect geometry) {
        auto* label = new QLabel(text, panel);
        QFont font = vcl::DesignPointSize(label->font(), pointSize);
        font.setBold(bold);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(vcl::Scaled(geometry));
    };
    addText("Bodelog V1.0", 12, true, {40, 4, 230, 22});
    addText("Loading ...", 12, false, {40, 30, 230, 22});
    addText("Halvane", 8, false, {0, 62, 310, 16});

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}
