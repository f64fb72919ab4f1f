// The calculators room's handlers: the BMI and basal rate calculator of the
// Calculate page and the Goal page's calorie table.
#include "calculators/calculatorpages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <string_view>

#include "calculators/activitycalories.h"
#include "calculators/bmirating.h"
#include "calculators/bodycalculations.h"
#include "calculators/entrylimits.h"
#include "core/units.h"
#include "sysutils/numberformat.h"
#include "vcl/application.h"

namespace {

QString FromView(std::string_view text) {
    // The explicit length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Raises the conversion error for a text that is not a number.
double ValueOf(const QLineEdit* edit) {
    // Nothing in this file catches that error, so a prompt such as "Enter your weight" left in an
    // entry makes it leave the button handler.
    return sysutils::StrToFloat(edit->text().toStdString());
}

float SingleOf(const QLineEdit* edit) {
    // The calculations take single precision, as the page shows it.
    return static_cast<float>(ValueOf(edit));
}

}  // namespace

CalculatorPages::CalculatorPages(CalculatorWidgets widgets) : w_(widgets) {
    // Reset runs first so that the entries and labels start with their prompts.
    BMIResetButtonClick();
    QComboBox* box = w_.ActivityBox;
    // textEdited fires only on the user's typing, not on setEditText, so the prompt set by
    // CreateCalorieArea does not trigger this.
    vcl::Bind(box->lineEdit(), &QLineEdit::textEdited, box, [this, box] {
        // A box whose text was typed over no longer has an item selected.
        if (box->currentIndex() != -1) {
            // The blocker keeps the index change from emitting the box's signals while the text is
            // restored.
            const QSignalBlocker blocker(box);
            const QString typed = box->currentText();
            const int cursor = box->lineEdit()->cursorPosition();
            // Clearing the index of an editable box also clears its text, so the typed text and
            // the cursor are put back afterwards.
            box->setCurrentIndex(-1);
            box->setEditText(typed);
            box->lineEdit()->setCursorPosition(cursor);
        }
        // With the index now -1, the table shows the prompts again.
        ActivityBoxChange();
    });
    DescribeCalories();
}

float CalculatorPages::BMI(units::UnitSystem unit, float weight, float height) {
    return calculators::BMI(unit, weight, height);
}

float CalculatorPages::Basal(units::UnitSystem unit, std::uint8_t sex, float weight, float height,
                             float age) {
    return calculators::Basal(unit, sex, weight, height, age);
}

// The limits are checked in EntryLimits order. The first entry out of range shows the message,
// resets the whole form and returns false. A text that is not a number throws from ValueOf before
// any message.
bool CalculatorPages::BMICheckForm(units::UnitSystem unit) {
    for (const calculators::EntryLimit& limit : calculators::EntryLimits(unit)) {
        // Any entry that is neither Height nor Weight is read from the age edit.
        const QLineEdit* edit = limit.entry == calculators::CalculatorEntry::Height ? w_.HeightEdit
                                : limit.entry == calculators::CalculatorEntry::Weight
                                    ? w_.WeightEdit
                                    : w_.AgeEdit;
        if (!limit.Accepts(ValueOf(edit))) {
            vcl::Application().MessageBox({FromView(calculators::EntriesMessage(unit)),
                                           FromView(calculators::kEntriesCaption),
                                           vcl::MessageButtons::OK, vcl::MessageIcon::Information,
                                           vcl::ModalResult::OK});
            BMIResetButtonClick();
            return false;
        }
    }
    return true;
}

void CalculatorPages::BMIResetButtonClick() {
    w_.WeightEdit->setText("Enter your weight");
    w_.HeightEdit->setText("Enter your height");
    w_.AgeEdit->setText("Enter your age");
    w_.BMILabel->setText("Your Body Mass Index is:");
    w_.RatingLabel->setText("Your Rating is:");
    w_.BasalLabel->setText("Your Basal Metabolic Rate is:");
}

void CalculatorPages::MaleButtonClick(units::UnitSystem unit) {
    ShowBodyResults(unit, calculators::kMale);
}

void CalculatorPages::FemaleButtonClick(units::UnitSystem unit) {
    ShowBodyResults(unit, calculators::kFemale);
}

void CalculatorPages::ShowBodyResults(units::UnitSystem unit, std::uint8_t sex) {
    if (!BMICheckForm(unit)) {
        return;
    }
    const float bmi = BMI(unit, SingleOf(w_.WeightEdit), SingleOf(w_.HeightEdit));
    w_.BMILabel->setText("Your Body Mass Index is:  " +
                         QString::fromStdString(sysutils::FormatFloat("##0.00", bmi)));
    w_.RatingLabel->setText(FromView(calculators::BMIRating(sex, bmi)));

    const float basal =
        Basal(unit, sex, SingleOf(w_.WeightEdit), SingleOf(w_.HeightEdit), SingleOf(w_.AgeEdit));
    // checkedId is -1 with no radio selected, which ActivityFactor treats as factor 1.
    const float calories = calculators::DailyCalories(basal, w_.ActivityGroupItems->checkedId());
    w_.BasalLabel->setText("Your Basal Metabolic Rate is:  " +
                           QString::fromStdString(sysutils::FormatFloat("####0", calories)));
}

void CalculatorPages::ActivityBoxChange() {
    // Index -1, meaning no activity, gives the prompt texts the cells start with. Otherwise the
    // texts are those of the chosen table row.
    const calculators::CalorieTexts texts =
        calculators::CaloriesOfActivity(w_.ActivityBox->currentIndex());
    for (std::size_t i = 0; i < w_.Calories.size(); ++i) {
        w_.Calories[i]->setText(FromView(texts[i]));
    }
    DescribeCalories();
}

void CalculatorPages::ShowWeightClasses(units::UnitSystem unit) {
    // Called when the unit changes, so the column captions follow the system in force.
    const auto captions = units::WeightClassCaptions(unit);
    for (std::size_t i = 0; i < w_.CaLabels.size(); ++i) {
        w_.CaLabels[i]->setText(FromView(captions[i]));
    }
    DescribeCalories();
}

// With no activity selected the description is a single prompt. Otherwise it reads "Calories
// burned per minute for <activity>, by weight: weight <class>: <calories>, …", one part per
// column, taken from the labels' current texts.
void CalculatorPages::DescribeCalories() {
    if (w_.ActivityBox->currentIndex() < 0) {
        w_.Panel4->setAccessibleDescription("Calories burned per minute: select an activity");
        return;
    }
    QStringList columns;
    for (std::size_t i = 0; i < w_.CaLabels.size(); ++i) {
        columns << QString("weight %1: %2").arg(w_.CaLabels[i]->text(), w_.Calories[i]->text());
    }
    w_.Panel4->setAccessibleDescription(
        QString("Calories burned per minute for %1, by weight: %2")
            .arg(w_.ActivityBox->currentText(), columns.join(QStringLiteral(", "))));
}
