#pragma once

// The analysis room: the Main, Week, Day and Future pages, the Entries
// page's chart, the Goal page's upper half and the header's traffic light,
// with the recalculation pass that fills them from the weight log. It is
// given the log and the unit in force, and never reaches the main window.

#include <QtCore/qnamespace.h>

#include <array>
#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "analysis/series.h"
#include "core/units.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class TTable;
}

namespace vcl {
class TChartArea;
class TEdit;
class TGauge;
class TShape;
class TSpinButton;
}  // namespace vcl

// The room's controls, made by the page builders below with the design's
// names. In the arrays element 0 holds the control numbered 1; axis labels
// are listed top to bottom.
struct AnalysisWidgets {
    vcl::TShape* GreenLight = nullptr;
    vcl::TShape* YellowLight = nullptr;
    vcl::TShape* RedLight = nullptr;
    // The areas that speak for the self-drawn charts and the traffic light.
    vcl::TChartArea* TrafficLight = nullptr;
    vcl::TChartArea* AvgChart = nullptr;
    vcl::TChartArea* EntryChart = nullptr;
    vcl::TChartArea* FChart = nullptr;
    vcl::TChartArea* WeekChart = nullptr;
    vcl::TChartArea* DayChart = nullptr;

    std::array<vcl::TGauge*, kAvgArrayLength> AvgGauge{};
    std::array<vcl::TGauge*, 30> EntryGauge{};
    std::array<vcl::TGauge*, kFutureArrayLength> FGauge{};
    std::array<vcl::TShape*, kWeekArrayLength> WeekShape{};
    std::array<vcl::TShape*, kWeekDayArrayLength> DayShape{};
    std::array<QLabel*, 5> AvgChartLabels{};    // AvgChartHigh, MidH, Mid, MidL, Low
    std::array<QLabel*, 5> EntryChartLabels{};  // EntryChartHigh, MidH, Mid, MidL, Low
    std::array<QLabel*, 5> FChartLabels{};      // FChartH, MidH, Mid, MidL, L
    std::array<QLabel*, 6> WLabels{};           // WLabelH, M, L, LN, MN, HN
    std::array<QLabel*, 6> DayLabels{};         // DayLabelH, M, L, LN, MN, HN
    std::array<QLineEdit*, 4> MainEdit{};       // MainEdit1 (today) to MainEdit4 (last year)
    std::array<QLineEdit*, 4> FutureEdit{};     // FutureEdit1 (90 days) to FutureEdit4 (today)

    QLabel* GoalLabel = nullptr;
    QLabel* ReachedLabel = nullptr;
    vcl::TEdit* Edit2 = nullptr;
    vcl::TSpinButton* SpinButton1 = nullptr;
    QPushButton* GoalButton = nullptr;
};

// The page builders, each filling its part of the widgets on the page given.
void CreateMainPage(QWidget* Main, AnalysisWidgets& widgets);
void CreateWeekPage(QWidget* Week, AnalysisWidgets& widgets);
void CreateDayPage(QWidget* Day, AnalysisWidgets& widgets);
void CreateFuturePage(QWidget* Future, AnalysisWidgets& widgets);
QWidget* CreateEntriesChart(QWidget* Entries, AnalysisWidgets& widgets);
void CreateGoalTop(QWidget* Goal, QBoxLayout* pageLayout, AnalysisWidgets& widgets);

class AnalysisPages {
public:
    // The pages start with no numbers (the design's sample values are never
    // shown), and the charts' descriptions say "no data".
    explicit AnalysisPages(AnalysisWidgets widgets);

    // The recalculation pass: Table1's after-post handler. With no log open,
    // or no entry whose weight is in range, the pages show no numbers.
    void Table1AfterPost(db::TTable& log, units::UnitSystem unit);
    // Empty read-outs, charts and axis labels, dark lights, no forecast: what
    // the pages show while there is no log to show.
    void ShowNoLog();

    // The goal in pounds as the Goal page shows it in the unit given.
    void ShowGoal(float pounds, units::UnitSystem unit);
    // The goal typed in Edit2; a text that is no number raises the
    // conversion error before anything changes.
    double TypedGoal() const;
    // Makes the typed goal the one in force on the page.
    void ShowNewGoal(double typed);
    void SpinButton1DownClick();
    void SpinButton1UpClick();
    void Edit2KeyUp(int Key, Qt::KeyboardModifiers Shift);

    const AnalysisWidgets& Widgets() const { return w_; }

private:
    // The newest weights in range, newest first, as many as the series
    // use, and the day of the newest of them.
    struct NewestEntries {
        std::vector<double> weights;
        std::chrono::sys_days newestDate{};
    };
    static NewestEntries ReadNewestEntries(db::TTable& log);

    // The steps of the pass. The chart steps rescale their series in place.
    void MainAgoLabels(db::TTable& log, units::UnitSystem unit);
    void FutureDayLabels(std::span<const float, kEntryArrayLength> EntryArray,
                         units::UnitSystem unit);
    void LightUpdate(std::span<const float, kEntryArrayLength> series);
    void DescribeCharts(db::TTable& log, const Series& s, units::UnitSystem unit);
    void GoalUpdate(std::span<const float, kEntryArrayLength> series, units::UnitSystem unit);
    void ChartWeekArray(std::span<float, kWeekArrayLength> WeekArray, float WeekMax);
    void ChartWeekDayArray(std::chrono::sys_days newest,
                           std::span<float, kWeekDayArrayLength> WeekDayArray, float WeekDayMax);
    void ChartAvgArray(std::span<float, kAvgArrayLength> AvgArray, float AvgMax, float AvgMin);
    void ChartEntryArray(std::span<float, kEntryArrayLength> EntryArray, float EntryMax,
                         float EntryMin);
    void ChartFutureArray(std::span<float, kFutureArrayLength> FutureArray, float FutureMax,
                          float FutureMin);
    void LabelUpdate(units::UnitSystem unit, float EntryMax, float EntryMin, float AvgMax,
                     float AvgMin, float WeekDayMax, float WeekMax, float FutureMax,
                     float FutureMin);

    AnalysisWidgets w_;
};
