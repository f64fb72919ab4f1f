// The lower half of the Goal page: three lines on losing weight, the activity
// box, and the table of calories per minute under the weight classes.
#include "calculators/calculatorpages.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string_view>

#include "calculators/activitycalories.h"
#include "core/units.h"
#include "vcl/designlayout.h"
#include "vcl/palettefollower.h"

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* MakeLabel(const QString& name, std::string_view text, QWidget* parent) {
    auto* label = new QLabel(FromView(text), parent);
    label->setObjectName(name);
    return label;
}

void SetFont(QWidget* widget, int pointSize, bool bold) {
    // A point size of 0 keeps the widget's own size and changes only the weight.
    QFont font = pointSize > 0 ? vcl::DesignPointSize(widget->font(), pointSize) : widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void SetMaroon(QWidget* widget) {
    vcl::KeepTextColour(widget, QColor(128, 0, 0));
}

// One cell of the table: centred and of one width, so the columns line up.
QLabel* MakeCell(const QString& name, std::string_view text, QWidget* parent) {
    QLabel* cell = MakeLabel(name, text, parent);
    cell->setAlignment(Qt::AlignCenter);
    // A fixed scaled width of 65 gives every column the same width, so captions and calorie values
    // line up.
    cell->setFixedWidth(vcl::ScaleX(65));
    return cell;
}

}  // namespace

// Adds, in order, the frame of three lines, the activity row and the calorie table to pageLayout.
// It fills the struct fields that CalculatorPages reads, so it must run before CalculatorPages is
// made, whose constructor uses ActivityBox and Panel4.
void CreateCalorieArea(QWidget* Goal, QBoxLayout* pageLayout, CalculatorWidgets& widgets) {
    auto* lines = new QFrame(Goal);
    lines->setObjectName("CalorieLines");
    lines->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* lineLayout = new QVBoxLayout(lines);
    lineLayout->setContentsMargins(8, 2, 8, 2);
    lineLayout->setSpacing(0);
    widgets.Label49 = MakeLabel(
        "Label49", "500 calories less per day will result in approx. 1lb (454g) loss per week;",
        lines);
    widgets.Label50 = MakeLabel("Label50", "750 calories = 1 1/2 lbs (680g) per week;", lines);
    widgets.Label51 = MakeLabel("Label51", "1000 calories = 2 lbs (907g) per week.", lines);
    for (QLabel* line : {widgets.Label49, widgets.Label50, widgets.Label51}) {
        SetFont(line, 10, true);
        lineLayout->addWidget(line);
    }
    pageLayout->addWidget(lines);

    widgets.Label45 =
        MakeLabel("Label45", "&Calories burned per minute for selected activity.", Goal);
    SetFont(widgets.Label45, 8, false);
    widgets.ActivityBox = new QComboBox(Goal);
    widgets.ActivityBox->setObjectName("ActivityBox");
    // Editable so the user can type. CalculatorPages handles the typing by dropping the selection.
    widgets.ActivityBox->setEditable(true);
    // Typed text never becomes an item, and no completion picks one behind
    // the user's back: edited text means no activity is selected.
    widgets.ActivityBox->setInsertPolicy(QComboBox::NoInsert);
    widgets.ActivityBox->setCompleter(nullptr);
    widgets.ActivityBox->setMaxVisibleItems(5);
    widgets.ActivityBox->setMinimumWidth(vcl::ScaleX(230));
    // Items follow ActivityTable's order, so a box index is the row that CaloriesOfActivity looks
    // up.
    for (const calculators::ActivityCalories& row : calculators::ActivityTable()) {
        widgets.ActivityBox->addItem(FromView(row.activity));
    }
    // Starts with no activity selected. The prompt is edit text, not an item, so the index stays
    // -1.
    widgets.ActivityBox->setCurrentIndex(-1);
    widgets.ActivityBox->setEditText("Select an activity");
    // The buddy lets the label's &C accelerator focus the box.
    widgets.Label45->setBuddy(widgets.ActivityBox);
    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(widgets.Label45);
    boxRow->addWidget(widgets.ActivityBox);
    boxRow->addStretch();
    pageLayout->addLayout(boxRow);

    widgets.Panel4 = new QFrame(Goal);
    widgets.Panel4->setObjectName("Panel4");
    // The table has a fixed accessible name; DescribeCalories sets its description from the cells'
    // texts.
    widgets.Panel4->setAccessibleName("Calorie table");
    widgets.Panel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* table = new QGridLayout(widgets.Panel4);
    table->setContentsMargins(8, 2, 8, 2);
    table->setVerticalSpacing(2);
    widgets.Label44 = MakeLabel("Label44", "Your weight /", widgets.Panel4);
    SetFont(widgets.Label44, 0, true);
    widgets.Label48 = MakeLabel("Label48", "Calories burned per minute:", widgets.Panel4);
    SetMaroon(widgets.Label48);
    table->addWidget(widgets.Label44, 0, 0);
    table->addWidget(widgets.Label48, 1, 0);
    // The columns start with the imperial captions; ShowWeightClasses replaces them for the unit
    // in force.
    const auto classes = units::WeightClassCaptions(units::UnitSystem::Imperial);
    // Index -1 gives the same prompt texts the cells show while no activity is selected.
    const calculators::CalorieTexts prompts = calculators::CaloriesOfActivity(-1);
    for (std::size_t i = 0; i < widgets.CaLabels.size(); ++i) {
        // Column 0 holds the row captions, so the cells start at 1: i = 0 makes CaLabel1 and
        // Calorie1 in column 1.
        const int column = static_cast<int>(i) + 1;
        widgets.CaLabels[i] =
            MakeCell(QString("CaLabel%1").arg(column), classes[i], widgets.Panel4);
        SetFont(widgets.CaLabels[i], 0, true);
        widgets.Calories[i] =
            MakeCell(QString("Calorie%1").arg(column), prompts[i], widgets.Panel4);
        SetMaroon(widgets.Calories[i]);
        table->addWidget(widgets.CaLabels[i], 0, column);
        table->addWidget(widgets.Calories[i], 1, column);
    }
    // After columns 0 to 4 are filled, columnCount is 5. Column 5 stays empty and takes the spare
    // width, keeping the cells packed to the left.
    table->setColumnStretch(table->columnCount(), 1);
    pageLayout->addWidget(widgets.Panel4);
}
