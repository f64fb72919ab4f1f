#pragma once

// The History room: the page that shows every day of the log with its
// trend, the range buttons, the read-outs and the table of years and
// months. It follows the log as a data-aware control does, and computes
// only while its page is shown (when shown, and when the log changes while
// it is), never in the pass of the other pages. It is given the log, the
// unit in force and the goal, and never reaches the main window.

#include <QObject>

#include <array>
#include <functional>
#include <optional>

#include "core/units.h"
#include "db/datasetobserver.h"
#include "history/dailytrend.h"
#include "history/dayrange.h"

class HistoryChart;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace db {
class TTable;
}

struct HistoryWidgets {
    HistoryChart* Chart = nullptr;
    QPushButton* Range3Months = nullptr;
    QPushButton* Range1Year = nullptr;
    QPushButton* Range5Years = nullptr;
    QPushButton* RangeAll = nullptr;
    QButtonGroup* Ranges = nullptr;  // the four above; the id is the preset
    QLabel* HistoryTrendLabel = nullptr;
    QLabel* HistoryRateLabel = nullptr;
    QLabel* HistoryChangeLabel = nullptr;
    QLabel* HistoryLowLabel = nullptr;
    QLabel* HistoryHighLabel = nullptr;
    QLabel* HistoryGoalLabel = nullptr;
    QLabel* HistoryPointLabel = nullptr;
    QTableWidget* HistoryYears = nullptr;
    QCheckBox* HistoryByMonth = nullptr;
};

// Builds the page's controls on the page given.
void CreateHistoryPage(QWidget* History, HistoryWidgets& widgets);

struct HistoryContext {
    db::TTable* log = nullptr;
    std::function<units::UnitSystem()> unit;
    // The goal in pounds; 0 when the person has none.
    std::function<float()> goal;
};

class HistoryPage : public QObject, private db::DataSetObserver {
    Q_OBJECT
public:
    HistoryPage(QWidget* History, HistoryWidgets widgets, HistoryContext context);
    ~HistoryPage() override;

    // The goal or the unit changed: what the page shows is out of date.
    void Outdated();
    // Computes the page now if it is out of date.
    void Refresh();
    // Asks where to save the chart's picture and saves it.
    void SavePicture();

    const HistoryWidgets& Widgets() const { return w_; }
    const history::DailyTrend& Log() const { return log_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ActiveChanged() override { LogChanged(); }
    void DataSetChanged() override { LogChanged(); }
    void LogChanged();
    void ReadLog();
    void ChoosePreset(history::RangePreset preset);
    void ShowRange(history::DayRange range);
    void ShowReadouts(history::DayRange range);
    void ShowPoint(std::optional<int> day);
    void ShowYears();
    void DescribeChart(history::DayRange range);

    QWidget* page_;
    HistoryWidgets w_;
    HistoryContext context_;
    history::DailyTrend log_;
    units::UnitSystem unit_ = units::UnitSystem::Imperial;
    std::optional<double> goal_;
    bool outdated_ = true;
    bool refreshQueued_ = false;
};
