/*
 * Tests the calorie area, where ActivityBox, an editable combo box of 24 activities, sets four
 * calorie labels shown under four weight-class headers. CalorieTexts and WeightClasses read those
 * labels in order, so a whole row or header set is compared in one check. Picking an index shows
 * that row's four texts. Typing into the box drops the pick and brings the prompt words back, and
 * a unit switch rewrites only the headers.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <ostream>

#include "mainformtest.h"
#include "shell/tmainform.h"

namespace {

// Reads Calorie1 to Calorie4 in order, so the list lines up with the four headers.
QStringList CalorieTexts() {
    QStringList texts;
    for (const char* name : {"Calorie1", "Calorie2", "Calorie3", "Calorie4"}) {
        texts << Find<QLabel>(name)->text();
    }
    return texts;
}

// Reads the four weight-class headers, CaLabel1 to CaLabel4, left to right.
QStringList WeightClasses() {
    QStringList captions;
    for (const char* name : {"CaLabel1", "CaLabel2", "CaLabel3", "CaLabel4"}) {
        captions << Find<QLabel>(name)->text();
    }
    return captions;
}

// With no activity picked, the prompt is spread one word per calorie label.
const QStringList kPromptWords{"Make", "your", "activity", "selection"};
// The same four classes in pounds and in kilos; the imperial set is shown at start.
const QStringList kPoundClasses{"105-115", "127-137", "160-170", "182-192"};
const QStringList kKiloClasses{"48-52", "58-62", "73-77", "83-87"};

using CalorieAreaTest = MainFormTest;

TEST_F(CalorieAreaTest, StartsWithThePromptAndNoActivitySelected) {
    QComboBox* box = Find<QComboBox>("ActivityBox");
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->count(), 24);
    EXPECT_EQ(box->maxVisibleItems(), 5);
    // With no item picked, the editable box shows "Select an activity" in its line edit while the
    // index stays at -1.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->currentText(), "Select an activity");
    EXPECT_EQ(Find<QLabel>("Label45")->buddy(), box);
    EXPECT_EQ(Find<QLabel>("Label45")->text(),
              "&Calories burned per minute for selected activity.");
    EXPECT_EQ(CalorieTexts(), kPromptWords);
    EXPECT_EQ(WeightClasses(), kPoundClasses);
    // One set of weight-class headers on the Goal page.
    EXPECT_EQ(Find<QWidget>("Goal")->findChildren<QLabel*>("CaLabel1").size(), 1);
}

struct ActivityCase {
    int index;
    const char* activity;
    QStringList calories;
    friend void PrintTo(const ActivityCase& c, std::ostream* out) { *out << c.activity; }
};

class ActivityTableTest : public MainFormTest,
                          public ::testing::WithParamInterface<ActivityCase> {};

// Checks both the item text at the index and the four values it brings, so a shifted row would
// fail.
TEST_P(ActivityTableTest, PickingAnActivityShowsItsFourTextsAsWritten) {
    const ActivityCase& c = GetParam();
    EXPECT_EQ(Find<QComboBox>("ActivityBox")->itemText(c.index), c.activity);
    Find<QComboBox>("ActivityBox")->setCurrentIndex(c.index);
    EXPECT_EQ(CalorieTexts(), c.calories);
}

// Rows from the start, the middle and both ends of the 24-item list.
INSTANTIATE_TEST_SUITE_P(
    Rows, ActivityTableTest,
    ::testing::Values(ActivityCase{0, "Aerobic dancing", {"5.8", "6.6", "7.8", "8.6"}},
                      ActivityCase{5, "Calisthentics", {"3.9", "4.5", "7.3", "7.9"}},
                      ActivityCase{10, "Lawn mowing w/pwer mower", {"3.5", "4.0", "4.8", "5.2"}},
                      ActivityCase{12, "Skating, vigorous", {"8.1", "9.3", "10.9", "12.0"}},
                      ActivityCase{22, "Walking, 2 mph", {"2.4", "2.8", "3.3", "3.6"}},
                      ActivityCase{23, "Walking, 4 mph", {"4.5", "5.2", "6.1", "6.8"}}));

TEST_F(CalorieAreaTest, EditingTheTextAfterAPickShowsThePromptWordsAgain) {
    QComboBox* box = Find<QComboBox>("ActivityBox");
    box->setCurrentIndex(22);
    ASSERT_EQ(CalorieTexts(), (QStringList{"2.4", "2.8", "3.3", "3.6"}));

    // The key event goes straight to the line edit, which adds "x" after the picked text; this
    // counts as editing rather than picking.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(box->lineEdit(), &key);

    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->currentText(), "Walking, 2 mphx");
    EXPECT_EQ(CalorieTexts(), kPromptWords);
    // The edited text is not added as a new item, so the count stays at 24.
    EXPECT_EQ(box->count(), 24);
}

// After Start, row 11 keeps the same four values in either unit and stays picked; only the header
// captions change.
TEST_F(CalorieAreaTest, AUnitSwitchRewritesTheHeadersAndKeepsTheValues) {
    Start();
    const QStringList running{"10.4", "11.9", "14.1", "15.5"};
    Find<QAction>("Metric1")->trigger();
    Find<QComboBox>("ActivityBox")->setCurrentIndex(11);
    EXPECT_EQ(WeightClasses(), kKiloClasses);
    EXPECT_EQ(CalorieTexts(), running);

    Find<QAction>("Imperial1")->trigger();
    EXPECT_EQ(WeightClasses(), kPoundClasses);
    EXPECT_EQ(CalorieTexts(), running);
    EXPECT_EQ(Find<QComboBox>("ActivityBox")->currentIndex(), 11);
}

}  // namespace
