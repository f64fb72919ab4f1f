/*
 * Builds the main window's widgets from top to bottom: a bold header label holding a drawn traffic
 * light, a tab control whose eight pages are filled by the room builders, and a two-panel status
 * bar. Each step stores the widgets it makes in one MainFormLayout, which is returned by value
 * while the window's parent chain owns the widgets. The header must come first, because it creates
 * the central widget and the vertical layout that the tab control is later added to.
 */
#include "shell/mainformlayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string_view>

#include "core/units.h"
#include "db/views/tdbgrid.h"
#include "vcl/application.h"
#include "vcl/designlayout.h"
#include "vcl/palettefollower.h"
#include "vcl/tchartarea.h"
#include "vcl/tshape.h"

namespace {

// A string_view need not end in a terminator, so the length is passed explicitly.
QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void CreateHeader(QMainWindow& window, MainFormLayout& l) {
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    window.setCentralWidget(central);

    l.Panel1 = new QLabel(kDataFor, central);
    QLabel* Panel1 = l.Panel1;
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(vcl::ScaleY(25));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);
    // The colours are derived from the inherited palette rather than fixed. The background is the
    // inactive highlight colour and the text is the highlighted-text colour.
    vcl::KeepRoles(Panel1, [](const QPalette& inherited) -> vcl::RoleColours {
        return {{QPalette::Window, inherited.color(QPalette::Inactive, QPalette::Highlight)},
                {QPalette::WindowText, inherited.color(QPalette::HighlightedText)}};
    });
    QFont bold = Panel1->font();
    bold.setBold(true);
    Panel1->setFont(bold);
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(Panel1);

    // The light's area reaches a little beyond the housing, where its focus
    // frame shows.
    const QRect lightArea(268, 0, 70, 21);
    // The light is a child of Panel1, so lightArea is in Panel1's design coordinates and is scaled
    // once.
    l.analysis.TrafficLight = new vcl::TChartArea(Panel1);
    vcl::TChartArea* light = l.analysis.TrafficLight;
    light->setObjectName("TrafficLight");
    light->setAccessibleName("Traffic light");
    light->setGeometry(vcl::Scaled(lightArea));
    light->setToolTip("Traffic Light");
    auto makeShape = [light, lightArea](const char* name, vcl::TShape::TShapeType type,
                                        QColor colour, QRect geometry) {
        auto* shape = new vcl::TShape(light);
        shape->setObjectName(name);
        shape->SetShape(type);
        shape->SetBrushColor(colour);
        // Shape rectangles are given in Panel1's design coordinates, and subtracting the light's
        // scaled top-left makes them relative to the light. At scale 1, Shape4 at x 270 lands at x
        // 2 and GreenLight at x 275 lands at x 7.
        shape->setGeometry(vcl::Scaled(geometry).translated(-vcl::Scaled(lightArea).topLeft()));
        shape->setToolTip("Traffic Light");
        return shape;
    };
    // The round-rectangle housing is made first, so the three circles, later siblings, are drawn
    // over it.
    l.Shape4 = makeShape("Shape4", vcl::TShape::stRoundRect, Qt::black, {270, 2, 66, 17});
    l.analysis.GreenLight =
        makeShape("GreenLight", vcl::TShape::stCircle, Qt::darkCyan, {275, 3, 17, 14});
    l.analysis.YellowLight =
        makeShape("YellowLight", vcl::TShape::stCircle, Qt::darkYellow, {296, 3, 17, 14});
    l.analysis.RedLight =
        makeShape("RedLight", vcl::TShape::stCircle, Qt::darkRed, {316, 3, 17, 14});
}

void CreateGoalPage(MainFormLayout& l) {
    auto* layout = new QVBoxLayout(l.Goal);
    CreateGoalTop(l.Goal, layout, l.analysis);
    // The stretch pushes the calorie area to the bottom of the page, below the goal controls.
    layout->addStretch();
    CreateCalorieArea(l.Goal, layout, l.calculators);
}

void CreateEntriesPage(MainFormLayout& l, db::TTable& log) {
    auto* layout = new QVBoxLayout(l.Entries);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    // The chart takes the spare width (stretch 1), while the grid keeps its own size.
    top->addWidget(CreateEntriesChart(l.Entries, l.analysis), 1);
    top->addWidget(CreateDBGrid1(l.Entries, log, l.entries));
    layout->addLayout(top);
    layout->addWidget(CreatePanel2(l.Entries, l.entries));
}

void CreatePages(QMainWindow& window, MainFormLayout& l, db::TTable& log) {
    // The tab control joins Panel1's vertical layout after it, so the tabs fill the space under
    // the header.
    l.PageControl1 = new QTabWidget(window.centralWidget());
    QTabWidget* PageControl1 = l.PageControl1;
    PageControl1->setObjectName("PageControl1");
    vcl::SetHelpContext(PageControl1, 12);
    window.centralWidget()->layout()->addWidget(PageControl1);
    auto addPage = [PageControl1](const char* name, const char* caption, int helpContext) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(name);
        // Captions are padded with spaces to widen the tabs. The accessible name is trimmed, so "
        // Main   " is read as "Main".
        page->setAccessibleName(QString(caption).trimmed());
        vcl::SetHelpContext(page, helpContext);
        PageControl1->addTab(page, caption);
        return page;
    };
    l.Main = addPage("Main", "   Main   ", 13);
    l.Week = addPage("Week", "   Week   ", 14);
    l.Day = addPage("Day", "   Day   ", 15);
    l.Future = addPage("Future", "   Future   ", 16);
    l.Goal = addPage("Goal", "   Goal   ", 17);
    l.Calculate = addPage("Calculate", "Calculate", 18);
    l.Entries = addPage("Entries", "   Entries   ", 19);
    l.History = addPage("History", "   History   ", 27);
    // Every tab exists before any page is filled, and the pages are then built in tab order.
    CreateMainPage(l.Main, l.analysis);
    CreateWeekPage(l.Week, l.analysis);
    CreateDayPage(l.Day, l.analysis);
    CreateFuturePage(l.Future, l.analysis);
    CreateGoalPage(l);
    CreateCalculatePage(l.Calculate, l.calculators);
    CreateEntriesPage(l, log);
    CreateHistoryPage(l.History, l.history);
}

void CreateStatusBar(QMainWindow& window, MainFormLayout& l) {
    auto* bar = window.statusBar();
    bar->setObjectName("StatusBar1");
    // There is one design width per status panel, scaled horizontally. Because i indexes both this
    // array and StatusBar1Panels, their sizes must match.
    const std::array<int, 2> widths{185, 50};
    for (std::size_t i = 0; i < l.StatusBar1Panels.size(); ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QString("StatusBar1Panel%1").arg(i));
        panel->setMinimumWidth(vcl::ScaleX(widths[i]));
        bar->addWidget(panel);
        l.StatusBar1Panels[i] = panel;
    }
    // The first panel starts out showing the imperial system's measurement text.
    l.StatusBar1Panels[0]->setText(FromStd(units::MeasurementText(units::UnitSystem::Imperial)));
}

}  // namespace

MainFormLayout LayOutMainForm(QMainWindow& window, db::TTable& log) {
    MainFormLayout layout;
    CreateHeader(window, layout);
    CreatePages(window, layout, log);
    CreateStatusBar(window, layout);
    return layout;
}
