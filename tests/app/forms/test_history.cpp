// The History page in the main window: where it sits, that it is computed
// when shown and not by the pass, and that it follows the log, the unit and
// the goal while it is shown.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <vector>

#include "db/tfield.h"
#include "history/historychart.h"
#include "mainformtest.h"
#include "vcl/helpcontext.h"

namespace {

using history::DayRange;

QString Text(const char* label) {
    return Find<QLabel>(label)->text();
}

// Each test builds its own log, runs Start and then the pass, and only then shows the page, so it
// can tell work done by the pass apart from work done on showing.
class HistoryPageTest : public MainFormTest {
protected:
    // 500 days falling by 0.1 lb a day to 150.0, the goal 140 lb.
    void OpenLog(bool pounds = true, float goal = 140.0F) {
        std::vector<double> weights;
        // i counts down, so Day(0) holds 150 + 0.1 × 499 = 199.9 and Day(499) holds 150.0; a
        // year's range starting at day 134 therefore begins at 150 + 0.1 × 365 = 186.5, the
        // "Highest" and the 36.5 drop below.
        for (int i = 499; i >= 0; --i) {
            weights.push_back(150.0 + 0.1 * i);
        }
        WriteLog("Jane.db", weights);
        StoreSettings("Jane.db", pounds, goal, "Jane");
        Start();
        // Runs the pass once as a save would, so the page can be checked to stay empty until it is
        // shown.
        form->Table1AfterPost();
    }

    void ShowHistory() {
        form->History1Click();
        // Lets the updates queued by showing the page run before the labels are read.
        QApplication::processEvents();
    }

    void AddEntry(int day, double weight) {
        form->Table1.Append();
        form->Table1.FieldByName("DATE").SetAsDateTime(Day(day));
        form->Table1.FieldByName("WEIGHT").SetAsFloat(weight);
        // Post stores the entry; the events processed afterwards let a shown page follow the
        // change.
        form->Table1.Post();
        QApplication::processEvents();
    }

    HistoryChart* Chart() { return Find<HistoryChart>("HistoryChart"); }
};

TEST_F(HistoryPageTest, IsTheEighthPageWithItsMenuItemAndHelp) {
    Start();
    auto* pages = Find<QTabWidget>("PageControl1");
    ASSERT_EQ(pages->count(), 8);
    EXPECT_EQ(pages->widget(7)->objectName(), "History");
    EXPECT_EQ(pages->tabText(7), "   History   ");
    // The help context is looked up from a label on the page, so it must come from the page or its
    // ancestors.
    EXPECT_EQ(vcl::NearestHelpContext(Find<QWidget>("HistoryTrendLabel")), 27);
    auto* item = form->findChild<QAction*>("History1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&History");
    EXPECT_EQ(vcl::HelpContext(item), 27);
    const QList<QAction*> window = form->findChild<QMenu*>("Window1")->actions();
    // The History item must come right after Entries1 in the Window menu.
    EXPECT_EQ(window.indexOf(item), window.indexOf(form->findChild<QAction*>("Entries1")) + 1);
    item->trigger();
    EXPECT_EQ(pages->currentWidget()->objectName(), "History");

    // F1 on the chart and on the menu item shows the page's topic.
    Find<QWidget>("HistoryChart")->setFocus();
    // F1 reaches the chart with focus and then the Window menu with the History item active; each
    // must make one HELP_CONTEXT call with 27.
    QKeyEvent onChart(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(Find<QWidget>("HistoryChart"), &onChart);
    auto* menu = form->findChild<QMenu*>("Window1");
    menu->setActiveAction(item);
    QKeyEvent onItem(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(menu, &onItem);
    ASSERT_EQ(helpCalls.size(), 2U);
    for (const HelpCall& call : helpCalls) {
        EXPECT_EQ(call.command, vcl::HELP_CONTEXT);
        EXPECT_EQ(call.data, "27");
    }
}

TEST_F(HistoryPageTest, IsComputedWhenShownNotByThePass) {
    OpenLog();
    // The pass has run but the page was never shown, so the trend label is still empty.
    EXPECT_EQ(Text("HistoryTrendLabel"), "");
    ShowHistory();
    EXPECT_TRUE(Find<QPushButton>("Range1Year")->isChecked());
    // A year back from day 499 (2027-05-15) is 2026-05-15, day 134.
    EXPECT_EQ(Chart()->Scene().range, (DayRange{134, 499}));
    EXPECT_EQ(Text("HistoryTrendLabel"), "Trend: 150.9 lb");
    EXPECT_EQ(Text("HistoryRateLabel"), "Losing 0.7 lb a week");
    EXPECT_TRUE(Text("HistoryChangeLabel").startsWith("Down 36.5 lb since "))
        << Text("HistoryChangeLabel").toStdString();
    EXPECT_TRUE(Text("HistoryLowLabel").startsWith("Lowest: 150.0 lb on "));
    EXPECT_TRUE(Text("HistoryHighLabel").startsWith("Highest: 186.5 lb on "));
    EXPECT_TRUE(Text("HistoryGoalLabel").startsWith("Goal 140.0 lb: around "));
    EXPECT_TRUE(Chart()->accessibleDescription().contains("Trend: 150.9 lb"));
    EXPECT_EQ(Find<QTableWidget>("HistoryYears")->rowCount(), 2);
    Find<QCheckBox>("HistoryByMonth")->setChecked(true);
    // The by-month box switches the table from one row per year to one row per month, here 17.
    EXPECT_EQ(Find<QTableWidget>("HistoryYears")->rowCount(), 17);
}

TEST_F(HistoryPageTest, TheRangeButtonsAndTheChartShareTheRange) {
    OpenLog();
    ShowHistory();
    Find<QPushButton>("RangeAll")->click();
    EXPECT_EQ(Chart()->Scene().range, (DayRange{0, 499}));
    EXPECT_EQ(Text("HistoryChangeLabel").left(15), "Down 49.0 lb si");
    Find<QPushButton>("Range3Months")->click();
    EXPECT_EQ(Chart()->Scene().range.last, 499);
    // Three months end at the newest entry and span under 93 days.
    EXPECT_LT(Chart()->Scene().range.Span(), 93);
    // Zoomed by the user, no preset is checked, and the read-outs follow.
    Chart()->Zoom(499, 0.5);
    EXPECT_FALSE(Find<QPushButton>("Range3Months")->isChecked());
    EXPECT_EQ(Chart()->Scene().range.last, 499);
}

TEST_F(HistoryPageTest, FollowsNewEntriesDeletionsTheGoalAndTheUnit) {
    OpenLog();
    ShowHistory();
    AddEntry(500, 170.0);
    // The 170 on day 500 lifts the trend and moves the range's end to the new day; deleting it
    // brings back 150.9.
    EXPECT_EQ(Text("HistoryTrendLabel"), "Trend: 152.8 lb");
    EXPECT_EQ(Chart()->Scene().range.last, 500);
    form->Table1.Last();
    form->Table1.Delete();
    QApplication::processEvents();
    EXPECT_EQ(Text("HistoryTrendLabel"), "Trend: 150.9 lb");

    Find<QLineEdit>("Edit2")->setText("145");
    Find<QPushButton>("GoalButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(Text("HistoryGoalLabel").startsWith("Goal 145.0 lb: "));

    form->findChild<QAction*>("Metric1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Text("HistoryTrendLabel"), "Trend: 68.4 kg");
    // After the switch to kilograms both read-outs are converted: the trend reads 68.4 kg and the
    // 145 lb goal 65.8 kg.
    EXPECT_TRUE(Text("HistoryGoalLabel").startsWith("Goal 65.8 kg: "));
}

TEST_F(HistoryPageTest, ChangesWhileHiddenWaitForTheShowing) {
    OpenLog();
    ShowHistory();
    // Switches away from the page so the next entry arrives while it is hidden.
    form->Main1Click();
    AddEntry(500, 170.0);
    // The hidden page keeps the old trend until it is shown again.
    EXPECT_EQ(Text("HistoryTrendLabel"), "Trend: 150.9 lb");
    ShowHistory();
    EXPECT_EQ(Text("HistoryTrendLabel"), "Trend: 152.8 lb");
}

TEST_F(HistoryPageTest, WithoutAGoalTheGoalLineIsEmpty) {
    OpenLog(true, 0.0F);
    ShowHistory();
    // A goal of 0 leaves the goal line empty and the chart without a goal weight.
    EXPECT_EQ(Text("HistoryGoalLabel"), "");
    EXPECT_FALSE(Chart()->Scene().goalPounds);
}

TEST_F(HistoryPageTest, SavesThePictureWhereTheUserChooses) {
    OpenLog();
    ShowHistory();
    // Queues the answer the save dialog will give, so no dialog waits for a user.
    saveChoices.push_back(QString("history.svg"));
    emit Chart()->SaveRequested();
    ASSERT_EQ(saveRequests.size(), 1U);
    EXPECT_EQ(saveRequests[0].filter, "PNG or SVG picture|*.png *.svg");
    // The .svg name makes the saved picture an SVG file, checked by its "<svg" text.
    EXPECT_NE(ReadTextFile("history.svg").find("<svg"), std::string::npos);
}

}  // namespace
