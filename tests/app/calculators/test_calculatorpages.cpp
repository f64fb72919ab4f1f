// The calculators room built alone on bare pages, without the main window:
// it links no library above its own, and takes the unit with each event.
#include "calculators/calculatorpages.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "vcl/application.h"

namespace {

// The pages are built into two bare QWidgets, which fill the shared CalculatorWidgets with the
// fields the tests then read; the TApplication member is declared first, so it exists before any
// widget is made and outlives them all.
class CalculatorRoomTest : public ::testing::Test {
protected:
    CalculatorRoomTest() {
        CreateCalculatePage(&calculate, widgets);
        // The layout is given goal as its parent, so goal owns it.
        CreateCalorieArea(&goal, new QVBoxLayout(&goal), widgets);
    }

    void Enter(const char* weight, const char* height, const char* age) const {
        widgets.WeightEdit->setText(weight);
        widgets.HeightEdit->setText(height);
        widgets.AgeEdit->setText(age);
    }

    vcl::TApplication application;
    QWidget calculate;
    QWidget goal;
    CalculatorWidgets widgets;
};

TEST_F(CalculatorRoomTest, StartsWithThePromptsAndFollowsTheUnitOfEachEvent) {
    CalculatorPages room(widgets);
    EXPECT_EQ(widgets.WeightEdit->text(), "Enter your weight");
    EXPECT_EQ(widgets.BMILabel->text(), "Your Body Mass Index is:");

    Enter("80", "1.8", "40");
    room.MaleButtonClick(units::UnitSystem::Metric);
    // 80 / 1.8² = 24.69; below, 703 × 180 / 70² = 25.82 for the imperial entry.
    EXPECT_EQ(widgets.BMILabel->text(), "Your Body Mass Index is:  24.69");
    EXPECT_EQ(widgets.BasalLabel->text(), "Your Basal Metabolic Rate is:  1791");

    Enter("180", "70", "40");
    room.MaleButtonClick(units::UnitSystem::Imperial);
    EXPECT_EQ(widgets.BMILabel->text(), "Your Body Mass Index is:  25.82");
    EXPECT_EQ(widgets.BasalLabel->text(), "Your Basal Metabolic Rate is:  1803");

    room.ShowWeightClasses(units::UnitSystem::Metric);
    EXPECT_EQ(widgets.CaLabels[0]->text(), "48-52");
    EXPECT_EQ(widgets.CaLabels[3]->text(), "83-87");
}

TEST_F(CalculatorRoomTest, TypingOverAPickedActivityShowsThePromptsAgain) {
    CalculatorPages room(widgets);
    const QString prompt = widgets.Calories[0]->text();
    // Picking an entry must replace the prompt, or the check after the edit would pass without
    // anything having been restored.
    widgets.ActivityBox->setCurrentIndex(0);
    room.ActivityBoxChange();
    ASSERT_NE(widgets.Calories[0]->text(), prompt);

    widgets.ActivityBox->lineEdit()->setFocus();
    // textEdited is emitted by hand because setText never raises it; the edit must clear the
    // selection to -1 and bring the prompts back.
    emit widgets.ActivityBox->lineEdit()->textEdited("Run");
    EXPECT_EQ(widgets.ActivityBox->currentIndex(), -1);
    EXPECT_EQ(widgets.Calories[0]->text(), prompt);
}

}  // namespace
