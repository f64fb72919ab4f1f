/*
 * Builds the File, Options, Window and Help menus in menu-bar order, naming each menu, its action
 * and each item, and giving each a help context. The unit items and the colour items each form a
 * QActionGroup owned by the window, exclusive by Qt's default. CheckUnit and CheckColours set
 * those marks with signals blocked, so changes made by the program reach no handler. The returned
 * MainMenu only points at actions that the menus own.
 */
#include "shell/mainmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <initializer_list>
#include <utility>

#include "vcl/application.h"

namespace {

QMenu* AddSubmenu(QMainWindow& window, const char* name, const char* caption, int helpContext) {
    QMenu* menu = window.menuBar()->addMenu(caption);
    menu->setObjectName(name);
    // The menu and the action that opens it share one object name, so either can be found by that
    // name.
    menu->menuAction()->setObjectName(name);
    vcl::SetHelpContext(menu->menuAction(), helpContext);
    return menu;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption, int helpContext) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    vcl::SetHelpContext(item, helpContext);
    return item;
}

// Each item is made checkable and joins the one group, so a click checks it and unchecks the
// group's other items.
QActionGroup* RadioGroup(QMainWindow& window, std::initializer_list<QAction*> items) {
    auto* group = new QActionGroup(&window);
    for (QAction* item : items) {
        item->setCheckable(true);
        group->addAction(item);
    }
    return group;
}

// The Colours submenu at the end of the Options menu.
void AddColoursMenu(QMainWindow& window, QMenu* options, MainMenu& m) {
    options->addSeparator()->setObjectName("N4");
    QMenu* colours = options->addMenu("&Colours");
    colours->setObjectName("Colours1");
    // Colours1 is the action that shows the submenu inside Options, and it gets the same name and
    // help context as the submenu.
    m.Colours1 = colours->menuAction();
    m.Colours1->setObjectName("Colours1");
    vcl::SetHelpContext(m.Colours1, 28);
    m.ColoursSystem1 = AddMenuItem(colours, "ColoursSystem1", "&System", 28);
    m.ColoursLight1 = AddMenuItem(colours, "ColoursLight1", "&Light", 28);
    m.ColoursDark1 = AddMenuItem(colours, "ColoursDark1", "&Dark", 28);
    m.colourGroup = RadioGroup(window, {m.ColoursSystem1, m.ColoursLight1, m.ColoursDark1});
    // The submenu starts with System checked, and no colour handler runs.
    CheckColours(m, vcl::ColourScheme::System);
}

}  // namespace

MainMenu CreateMainMenu(QMainWindow& window) {
    MainMenu m;
    window.menuBar()->setObjectName("MainMenu1");
    QMenu* file = AddSubmenu(window, "File1", "&File", 4);
    m.File1 = file->menuAction();
    m.New1 = AddMenuItem(file, "New1", "&New", 5);
    m.Open1 = AddMenuItem(file, "Open1", "&Open", 6);
    m.Export1 = AddMenuItem(file, "Export1", "&Export...", 24);
    m.Import1 = AddMenuItem(file, "Import1", "&Import...", 25);
    m.RestoreBackup1 = AddMenuItem(file, "RestoreBackup1", "Restore &Backup...", 26);
    file->addSeparator()->setObjectName("N3");
    m.Exit1 = AddMenuItem(file, "Exit1", "E&xit", 7);

    QMenu* options = AddSubmenu(window, "Options1", "&Options", 8);
    m.Options1 = options->menuAction();
    m.AutoEntryatStartup1 =
        AddMenuItem(options, "AutoEntryatStartup1", "&Auto Entry at Startup", 9);
    // Auto Entry is checkable on its own, outside any group, so it toggles independently of every
    // other item.
    m.AutoEntryatStartup1->setCheckable(true);
    options->addSeparator()->setObjectName("N2");
    m.Imperial1 = AddMenuItem(options, "Imperial1", "&Imperial", 10);
    m.Metric1 = AddMenuItem(options, "Metric1", "&Metric", 11);
    m.unitGroup = RadioGroup(window, {m.Imperial1, m.Metric1});
    // Imperial starts checked and Metric unchecked, both set explicitly by CheckUnit.
    CheckUnit(m, true);
    AddColoursMenu(window, options, m);

    QMenu* windowMenu = AddSubmenu(window, "Window1", "&Window", 12);
    m.Window1 = windowMenu->menuAction();
    m.Main1 = AddMenuItem(windowMenu, "Main1", "&Main", 13);
    m.Week1 = AddMenuItem(windowMenu, "Week1", "Wee&k", 14);
    m.Day1 = AddMenuItem(windowMenu, "Day1", "&Day", 15);
    m.Future1 = AddMenuItem(windowMenu, "Future1", "F&uture", 16);
    m.Goal1 = AddMenuItem(windowMenu, "Goal1", "&Goal", 17);
    m.Calculate1 = AddMenuItem(windowMenu, "Calculate1", "&Calculate", 18);
    m.Entries1 = AddMenuItem(windowMenu, "Entries1", "E&ntries", 19);
    m.History1 = AddMenuItem(windowMenu, "History1", "&History", 27);

    QMenu* help = AddSubmenu(window, "Help1", "&Help", 20);
    m.Help1 = help->menuAction();
    m.Contents1 = AddMenuItem(help, "Contents1", "&Contents", 21);
    m.Find1 = AddMenuItem(help, "Find1", "&Find", 22);
    help->addSeparator()->setObjectName("N1");
    m.About1 = AddMenuItem(help, "About1", "&About", 23);
    return m;
}

void CheckUnit(const MainMenu& menu, bool imperial) {
    // Both blockers last until the function returns, so neither setChecked call emits a signal.
    const QSignalBlocker imperialBlocker(menu.Imperial1);
    const QSignalBlocker metricBlocker(menu.Metric1);
    // Both marks set here: with the signals blocked, the group cannot
    // uncheck the other item itself.
    menu.Imperial1->setChecked(imperial);
    menu.Metric1->setChecked(!imperial);
}

void CheckColours(const MainMenu& menu, vcl::ColourScheme scheme) {
    const std::array<std::pair<QAction*, vcl::ColourScheme>, 3> items{{
        {menu.ColoursSystem1, vcl::ColourScheme::System},
        {menu.ColoursLight1, vcl::ColourScheme::Light},
        {menu.ColoursDark1, vcl::ColourScheme::Dark},
    }};
    // Each item is set explicitly. For Dark, System and Light are unchecked and Dark is checked.
    for (const auto& [item, itemScheme] : items) {
        // The blocker is scoped to one pass of the loop and silences only the item being set.
        const QSignalBlocker blocker(item);
        item->setChecked(itemScheme == scheme);
    }
}
