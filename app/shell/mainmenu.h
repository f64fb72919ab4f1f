#pragma once

#include "vcl/colourscheme.h"

// The main window's menu bar: its items with the design's names, captions
// and help contexts, in the design's order. Binding them is the window's.

class QAction;
class QActionGroup;
class QMainWindow;

struct MainMenu {
    QAction* File1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* Import1 = nullptr;
    QAction* RestoreBackup1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Options1 = nullptr;
    QAction* AutoEntryatStartup1 = nullptr;
    QAction* Imperial1 = nullptr;
    QAction* Metric1 = nullptr;
    QAction* Colours1 = nullptr;
    QAction* ColoursSystem1 = nullptr;
    QAction* ColoursLight1 = nullptr;
    QAction* ColoursDark1 = nullptr;
    QAction* Window1 = nullptr;
    QAction* Main1 = nullptr;
    QAction* Week1 = nullptr;
    QAction* Day1 = nullptr;
    QAction* Future1 = nullptr;
    QAction* Goal1 = nullptr;
    QAction* Calculate1 = nullptr;
    QAction* Entries1 = nullptr;
    QAction* History1 = nullptr;
    QAction* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* About1 = nullptr;
    QActionGroup* unitGroup = nullptr;
    QActionGroup* colourGroup = nullptr;
};

// Fills the window's menu bar; Imperial1 and ColoursSystem1 start checked.
MainMenu CreateMainMenu(QMainWindow& window);

// Sets the unit's check marks as the program does, not as a user's click:
// Imperial1Click must see the mark as it was before the click.
void CheckUnit(const MainMenu& menu, bool imperial);

// Checks the item of the colour scheme, without running its handler.
void CheckColours(const MainMenu& menu, vcl::ColourScheme scheme);
