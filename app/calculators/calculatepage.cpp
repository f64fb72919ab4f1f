// The Calculate page: results across the top, the three entries with the
// activity group in the middle, the calculate and reset buttons at the bottom.
#include "calculators/calculatorpages.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <vector>

#include "vcl/designlayout.h"
#include "vcl/palettefollower.h"

namespace {

// Each caption's index becomes its radio button's id, and DailyCalories receives that id through
// checkedId, so this order must match the factors of ActivityFactor.
constexpr std::array<const char*, 5> kActivityLevels{
    "No Activity", "Lightly Active", "Excercise 3 to 4 times a week",
    "Excercise more than 4 times a week",
    "Excercise 6 to 7 times a week for more than 1 hour each"};

void SetFont(QWidget* widget, int pointSize, bool bold) {
    // Starts from the widget's own font, so only the size and the weight change.
    QFont font = vcl::DesignPointSize(widget->font(), pointSize);
    font.setBold(bold);
    widget->setFont(font);
}

QLabel* MakeLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QPushButton* MakeButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Every button gets the same 75 by 25 design size, scaled by vcl::Scaled to the screen.
    button->setFixedSize(vcl::Scaled(QSize(75, 25)));
    return button;
}

// An entry with its caption above it; the caption's accelerator focuses it.
QLineEdit* AddEntry(QHBoxLayout* row, const char* name, const char* caption, QWidget* parent) {
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    auto* label = new QLabel(caption, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // One fixed width keeps the three entries aligned in their centred row.
    edit->setFixedWidth(vcl::ScaleX(121));
    label->setBuddy(edit);
    column->addWidget(label);
    column->addWidget(edit);
    row->addLayout(column);
    return edit;
}

}  // namespace

// Fills the widgets struct that CalculatorPages reads, so this must run before CalculatorPages is
// made, whose constructor writes the prompts into these labels and edits. The page runs top to
// bottom: the results frame, the entries row, the activity group, a stretch, then the button
// panel.
void CreateCalculatePage(QWidget* Calculate, CalculatorWidgets& widgets) {
    auto* layout = new QVBoxLayout(Calculate);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto* results = new QFrame(Calculate);
    results->setObjectName("ResultsPanel");
    results->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* resultLines = new QGridLayout(results);
    resultLines->setContentsMargins(8, 4, 8, 4);
    widgets.BMILabel = MakeLabel("BMILabel", results);
    SetFont(widgets.BMILabel, 8, true);
    widgets.RatingLabel = MakeLabel("RatingLabel", results);
    SetFont(widgets.RatingLabel, 10, true);
    // Keeps the rating label maroon through vcl::KeepTextColour.
    vcl::KeepTextColour(widgets.RatingLabel, QColor(128, 0, 0));
    widgets.BasalLabel = MakeLabel("BasalLabel", results);
    SetFont(widgets.BasalLabel, 8, true);
    resultLines->addWidget(widgets.BMILabel, 0, 0);
    resultLines->addWidget(widgets.RatingLabel, 0, 1);
    // The basal line spans both columns under the BMI and rating pair.
    resultLines->addWidget(widgets.BasalLabel, 1, 0, 1, 2);
    layout->addWidget(results);

    auto* entries = new QHBoxLayout;
    // Stretches on both sides centre the three entries.
    entries->addStretch();
    widgets.WeightEdit = AddEntry(entries, "WeightEdit", "We&ight", Calculate);
    widgets.HeightEdit = AddEntry(entries, "HeightEdit", "&Height", Calculate);
    widgets.AgeEdit = AddEntry(entries, "AgeEdit", "&Age", Calculate);
    entries->addStretch();
    layout->addLayout(entries);

    widgets.ActivityGroup = new QGroupBox("Activity &Level", Calculate);
    widgets.ActivityGroup->setObjectName("ActivityGroup");
    widgets.ActivityGroupItems = new QButtonGroup(widgets.ActivityGroup);
    auto* items = new QVBoxLayout(widgets.ActivityGroup);
    items->setSpacing(0);
    items->setContentsMargins(8, 2, 8, 2);
    for (std::size_t i = 0; i < kActivityLevels.size(); ++i) {
        auto* item = new QRadioButton(kActivityLevels[i], widgets.ActivityGroup);
        item->setObjectName(QString("ActivityGroupItem%1").arg(i));
        // The id equals the caption's index, so checkedId yields 0 to 4.
        widgets.ActivityGroupItems->addButton(item, static_cast<int>(i));
        items->addWidget(item);
    }
    // Starting with "No Activity" checked means checkedId is not -1 when the page opens, so the
    // factor is 1 until the user picks another level.
    widgets.ActivityGroupItems->button(0)->setChecked(true);
    auto* groupRow = new QHBoxLayout;
    groupRow->addStretch();
    groupRow->addWidget(widgets.ActivityGroup);
    groupRow->addStretch();
    layout->addLayout(groupRow);
    // This stretch pushes the button panel to the bottom of the page.
    layout->addStretch();

    auto* buttons = new QFrame(Calculate);
    buttons->setObjectName("ButtonPanel");
    buttons->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(4, 4, 4, 4);
    widgets.MaleButton = MakeButton("MaleButton", "&Male", buttons);
    widgets.FemaleButton = MakeButton("FemaleButton", "Fema&le", buttons);
    widgets.BMIResetButton = MakeButton("BMIResetButton", "&Reset", buttons);
    buttonRow->addStretch();
    for (QPushButton* button : {widgets.MaleButton, widgets.FemaleButton, widgets.BMIResetButton}) {
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();
    layout->addWidget(buttons);

    // Weight, height, age, the activity group, then the three buttons.
    std::vector<QWidget*> keyboardOrder{widgets.WeightEdit, widgets.HeightEdit, widgets.AgeEdit};
    // The radio buttons follow in the group's list, between the age entry and the buttons.
    for (QAbstractButton* item : widgets.ActivityGroupItems->buttons()) {
        keyboardOrder.push_back(item);
    }
    keyboardOrder.insert(keyboardOrder.end(),
                         {widgets.MaleButton, widgets.FemaleButton, widgets.BMIResetButton});
    // Chains each widget to the next. For example, 3 entries, 5 radio buttons and 3 buttons give
    // 11 widgets and 10 setTabOrder calls.
    for (std::size_t i = 1; i < keyboardOrder.size(); ++i) {
        QWidget::setTabOrder(keyboardOrder[i - 1], keyboardOrder[i]);
    }
}
