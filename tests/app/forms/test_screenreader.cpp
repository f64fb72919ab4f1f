// What a screen reader meets in the main window: one name and description
// per chart, renewed by each pass, and every control reached by Tab.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include <string>
#include <vector>

#include "mainformtest.h"
#include "shell/tmainform.h"
#include "vcl/tchartarea.h"

namespace {

class ScreenReaderTest : public MainFormTest {
protected:
    void OpenJane() {
        WriteLog("Jane.db", std::vector<double>(70, 150.0));
        StoreSettings("Jane.db", true, 140.0F, "Jane");
        Start();
    }

    static QString Description(const char* chart) {
        return Find<vcl::TChartArea>(chart)->accessibleDescription();
    }
};

TEST_F(ScreenReaderTest, ChartsSayThereIsNoDataWithoutALog) {
    Start();
    EXPECT_EQ(Description("TrafficLight"), "Traffic light: off");
    EXPECT_EQ(Description("AvgChart"), "7-day average over the newest 60 days: no data");
    EXPECT_EQ(Description("FChart"), "Trend projected 120 days ahead: no data");
}

// Opening the log runs the pass, so the charts speak of it at once.
TEST_F(ScreenReaderTest, ChartsSpeakOnceEachAndThePassRenewsWhatTheySay) {
    OpenJane();
    EXPECT_EQ(Description("TrafficLight"), "Traffic light: green, the trend holds or falls");
    EXPECT_EQ(Description("AvgChart"),
              "7-day average over the newest 60 days, from 150.0 lb to 150.0 lb; lowest 150.0 lb, "
              "highest 150.0 lb");
    for (const char* chart :
         {"TrafficLight", "AvgChart", "EntryChart", "FChart", "WeekChart", "DayChart"}) {
        QAccessibleInterface* speaker =
            QAccessible::queryAccessibleInterface(Find<vcl::TChartArea>(chart));
        ASSERT_NE(speaker, nullptr) << chart;
        EXPECT_EQ(speaker->role(), QAccessible::Chart) << chart;
        EXPECT_EQ(speaker->childCount(), 0) << chart;  // not one per bar
        EXPECT_FALSE(speaker->text(QAccessible::Name).isEmpty()) << chart;
        EXPECT_EQ(speaker->text(QAccessible::Description), Description(chart));
        EXPECT_TRUE(Find<vcl::TChartArea>(chart)->focusPolicy() & Qt::TabFocus) << chart;
    }

    Find<QAction>("Metric1")->trigger();
    form->Table1AfterPost();
    EXPECT_EQ(Description("AvgChart"),
              "7-day average over the newest 60 days, from 68.0 kg to 68.0 kg; lowest 68.0 kg, "
              "highest 68.0 kg");
}

TEST_F(ScreenReaderTest, CalorieTableTellsTheSelectedActivity) {
    Start();
    auto* table = Find<QFrame>("Panel4");
    EXPECT_EQ(table->accessibleName(), "Calorie table");
    EXPECT_EQ(table->accessibleDescription(), "Calories burned per minute: select an activity");
    Find<QComboBox>("ActivityBox")->setCurrentIndex(0);
    EXPECT_EQ(table->accessibleDescription().toStdString().rfind(
                  "Calories burned per minute for Aerobic dancing, by weight: weight 105-115: ", 0),
              0u)
        << table->accessibleDescription().toStdString();
}

// Whatever a user works or reads on a page, Tab stops on it; the spin
// button's halves are worked from the goal's edit box with the arrow keys.
TEST_F(ScreenReaderTest, TabReachesEveryControlOnEveryPage) {
    OpenJane();
    auto* pages = Find<QTabWidget>("PageControl1");
    EXPECT_TRUE(pages->tabBar()->focusPolicy() & Qt::TabFocus);
    for (int i = 0; i < pages->count(); ++i) {
        for (QWidget* control : pages->widget(i)->findChildren<QWidget*>()) {
            const bool worked = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                qobject_cast<QLineEdit*>(control) != nullptr ||
                                qobject_cast<QComboBox*>(control) != nullptr ||
                                qobject_cast<QAbstractItemView*>(control) != nullptr ||
                                qobject_cast<vcl::TChartArea*>(control) != nullptr;
            const bool spinHalf = control->parentWidget()->objectName() == "SpinButton1";
            // A combo box's edit, a grid's headers: parts of a control
            // that is reached itself.
            const bool part = qobject_cast<QComboBox*>(control->parentWidget()) != nullptr ||
                              qobject_cast<QAbstractItemView*>(control->parentWidget()) != nullptr;
            if (worked && !spinHalf && !part) {
                EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus)
                    << control->metaObject()->className() << " '"
                    << control->objectName().toStdString() << "' on page "
                    << pages->widget(i)->objectName().toStdString();
            }
        }
    }
}

}  // namespace
