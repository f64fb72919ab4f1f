// The History page's controls: the range buttons and the by-month box over
// the chart and the table of years, the read-outs under them.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/historychart.h"
#include "history/historypage.h"

namespace {

// The button's id in the group is the preset, so a checked id maps straight back to a RangePreset.
QPushButton* AddRangeButton(QWidget* page, QHBoxLayout* row, QButtonGroup* group, const char* name,
                            const char* caption, history::RangePreset preset) {
    auto* button = new QPushButton(caption, page);
    button->setObjectName(name);
    button->setCheckable(true);
    group->addButton(button, static_cast<int>(preset));
    row->addWidget(button);
    return button;
}

// Read-outs can be selected with the mouse or keyboard, so their text can be copied.
QLabel* AddReadout(QWidget* page, QGridLayout* grid, const char* name, int row, int column) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    grid->addWidget(label, row, column);
    return label;
}

// Starts with no rows; columns size to their contents, editing is off and selection takes whole
// rows.
QTableWidget* CreateYears(QWidget* page) {
    auto* table = new QTableWidget(0, 5, page);
    table->setObjectName("HistoryYears");
    table->setAccessibleName("Years");
    table->setHorizontalHeaderLabels({"Year", "Average", "Lowest", "Highest", "Change"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return table;
}

}  // namespace

// Fills the given page with a vertical stack: the range buttons and the by-month box, then the
// chart beside the table of years, then the read-out grid. It stores every control in w for the
// page to connect.
void CreateHistoryPage(QWidget* History, HistoryWidgets& w) {
    auto* layout = new QVBoxLayout(History);
    auto* top = new QHBoxLayout;
    w.Ranges = new QButtonGroup(History);
    // Exclusive, with checkable buttons, so exactly one range is checked once a default is set.
    w.Ranges->setExclusive(true);
    using history::RangePreset;
    w.Range3Months = AddRangeButton(History, top, w.Ranges, "Range3Months", "3 months",
                                    RangePreset::ThreeMonths);
    w.Range1Year =
        AddRangeButton(History, top, w.Ranges, "Range1Year", "1 year", RangePreset::OneYear);
    w.Range5Years =
        AddRangeButton(History, top, w.Ranges, "Range5Years", "5 years", RangePreset::FiveYears);
    w.RangeAll = AddRangeButton(History, top, w.Ranges, "RangeAll", "All", RangePreset::All);
    // One year is the range checked from the start.
    w.Range1Year->setChecked(true);
    top->addStretch();
    w.HistoryByMonth = new QCheckBox("By month", History);
    w.HistoryByMonth->setObjectName("HistoryByMonth");
    top->addWidget(w.HistoryByMonth);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    w.Chart = new HistoryChart(History);
    // The chart and the table share the row's width 3 to 2.
    middle->addWidget(w.Chart, 3);
    w.HistoryYears = CreateYears(History);
    middle->addWidget(w.HistoryYears, 2);
    // The stretch of 1 gives this row all the extra height, leaving the button row and the
    // read-outs at their natural height.
    layout->addLayout(middle, 1);

    auto* readouts = new QGridLayout;
    w.HistoryTrendLabel = AddReadout(History, readouts, "HistoryTrendLabel", 0, 0);
    w.HistoryRateLabel = AddReadout(History, readouts, "HistoryRateLabel", 0, 1);
    w.HistoryChangeLabel = AddReadout(History, readouts, "HistoryChangeLabel", 1, 0);
    w.HistoryPointLabel = AddReadout(History, readouts, "HistoryPointLabel", 1, 1);
    w.HistoryLowLabel = AddReadout(History, readouts, "HistoryLowLabel", 2, 0);
    w.HistoryHighLabel = AddReadout(History, readouts, "HistoryHighLabel", 2, 1);
    w.HistoryGoalLabel = new QLabel(History);
    w.HistoryGoalLabel->setObjectName("HistoryGoalLabel");
    w.HistoryGoalLabel->setWordWrap(true);
    // The goal text can run long, so its label spans both columns and wraps.
    readouts->addWidget(w.HistoryGoalLabel, 3, 0, 1, 2);
    layout->addLayout(readouts);

    // Tab runs from the range buttons to the chart and on to the table.
    QWidget::setTabOrder(w.Range3Months, w.Range1Year);
    QWidget::setTabOrder(w.Range1Year, w.Range5Years);
    QWidget::setTabOrder(w.Range5Years, w.RangeAll);
    QWidget::setTabOrder(w.RangeAll, w.HistoryByMonth);
    QWidget::setTabOrder(w.HistoryByMonth, w.Chart);
    QWidget::setTabOrder(w.Chart, w.HistoryYears);
}
