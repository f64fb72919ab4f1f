#pragma once

// The main window's layout: the header panel with the traffic light, the
// page control with its eight pages, and the status bar. Each room builds
// its own controls on its pages, in the design's order, and keeps them in
// its widget struct; this file only places the rooms' parts.

#include <array>

#include "analysis/analysispages.h"
#include "calculators/calculatorpages.h"
#include "history/historypage.h"
#include "weightlog/entriespage.h"

class QLabel;
class QMainWindow;
class QTabWidget;
class QWidget;

namespace db {
class TTable;
}

struct MainFormLayout {
    QLabel* Panel1 = nullptr;
    vcl::TShape* Shape4 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* Main = nullptr;
    QWidget* Week = nullptr;
    QWidget* Day = nullptr;
    QWidget* Future = nullptr;
    QWidget* Goal = nullptr;
    QWidget* Calculate = nullptr;
    QWidget* Entries = nullptr;
    QWidget* History = nullptr;
    std::array<QLabel*, 2> StatusBar1Panels{};

    AnalysisWidgets analysis;
    CalculatorWidgets calculators;
    EntriesWidgets entries;
    HistoryWidgets history;
};

// The text of Panel1 before the person's name.
inline constexpr const char* kDataFor = " Data for:  ";

// Lays out the window's central widget and status bar; the grid shows log.
MainFormLayout LayOutMainForm(QMainWindow& window, db::TTable& log);
