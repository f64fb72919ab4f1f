#include "vcl/tchartarea.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace vcl {

namespace {

// A chart with no children: its parts are what its description tells.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Chart) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
};

QAccessibleInterface* ChartFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("vcl::TChartArea") && object != nullptr &&
        object->isWidgetType()) {
        return new ChartAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

TChartArea::TChartArea(QWidget* parent) : QWidget(parent) {
    // Installed with the first area; Qt keeps the factory for the run.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&ChartFactory);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    setFocusPolicy(Qt::TabFocus);
}

void TChartArea::paintEvent(QPaintEvent* /*event*/) {
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace vcl
