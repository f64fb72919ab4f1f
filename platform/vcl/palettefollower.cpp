#include "vcl/palettefollower.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "vcl/schemepalette.h"

namespace vcl {

namespace {

// Watches the application's palette for one widget, as long as the widget
// lives. The application hears of a new palette first; the widgets only
// from the event loop, and only through their windows.
class PaletteWatch : public QObject {
public:
    PaletteWatch(QWidget* widget, std::function<void(const QPalette&)> recolour)
        : QObject(widget), widget_(widget), recolour_(std::move(recolour)) {
        QCoreApplication::instance()->installEventFilter(this);
        Recolour();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() &&
            event->type() == QEvent::ApplicationPaletteChange) {
            Recolour();
        }
        return false;
    }

private:
    void Recolour() { recolour_(QApplication::palette(widget_)); }

    QWidget* widget_;
    std::function<void(const QPalette&)> recolour_;
};

}  // namespace

void FollowPalette(QWidget* widget, std::function<void(const QPalette& inherited)> recolour) {
    new PaletteWatch(widget, std::move(recolour));
}

void KeepRoles(QWidget* widget, std::function<RoleColours(const QPalette& inherited)> pick) {
    FollowPalette(widget, [widget, pick = std::move(pick)](const QPalette& inherited) {
        // Only these roles are set: the others stay the parent's.
        QPalette own;
        for (const auto& [role, colour] : pick(inherited)) {
            own.setColor(role, colour);
        }
        widget->setPalette(own);
    });
}

void KeepTextColour(QWidget* widget, const QColor& design) {
    KeepRoles(widget, [design = RgbOf(design)](const QPalette& inherited) -> RoleColours {
        // A label stands on the window or on a page of tabs: in a dark
        // scheme both are dark, and lightening for one helps the other.
        Rgb text = design;
        for (const QColor& ground :
             {inherited.color(QPalette::Active, QPalette::Window), PageGround(inherited)}) {
            text = WithContrast(text, RgbOf(ground), kTextContrast);
        }
        return {{QPalette::WindowText, ColourOf(text)}};
    });
}

}  // namespace vcl
