#pragma once

// The calculators room: the Calculate page's BMI and basal rate calculator
// and the Goal page's calorie table. It is given the unit in force with each
// event, and never reaches the main window.

#include <array>
#include <cstdint>

#include "core/units.h"

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The room's controls, made by the page builders below with the design's
// names.
struct CalculatorWidgets {
    QLabel* BMILabel = nullptr;
    QLabel* RatingLabel = nullptr;
    QLabel* BasalLabel = nullptr;
    QLineEdit* WeightEdit = nullptr;
    QLineEdit* HeightEdit = nullptr;
    QLineEdit* AgeEdit = nullptr;
    QGroupBox* ActivityGroup = nullptr;
    // The radio group's items, with their index as id; checkedId() is the
    // group's item index (-1 with none selected).
    QButtonGroup* ActivityGroupItems = nullptr;
    QPushButton* MaleButton = nullptr;
    QPushButton* FemaleButton = nullptr;
    QPushButton* BMIResetButton = nullptr;

    QLabel* Label49 = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* Label51 = nullptr;
    QLabel* Label45 = nullptr;
    QComboBox* ActivityBox = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* Label44 = nullptr;
    QLabel* Label48 = nullptr;
    std::array<QLabel*, 4> CaLabels{};
    std::array<QLabel*, 4> Calories{};  // Calorie1 to Calorie4
};

// The Calculate page with the prompts Reset restores.
void CreateCalculatePage(QWidget* Calculate, CalculatorWidgets& widgets);
// The Goal page's lower half. Typing over the activity box's text leaves no
// activity selected and shows the prompts again.
void CreateCalorieArea(QWidget* Goal, QBoxLayout* pageLayout, CalculatorWidgets& widgets);

class CalculatorPages {
public:
    // Shows the prompts the Calculate page starts with, and keeps the
    // activity box's table to what its text says.
    explicit CalculatorPages(CalculatorWidgets widgets);

    // BMI and Basal take the entries in the unit given; the sex flag 1
    // means a man, any other value a woman.
    static float BMI(units::UnitSystem unit, float weight, float height);
    static float Basal(units::UnitSystem unit, std::uint8_t sex, float weight, float height,
                       float age);
    bool BMICheckForm(units::UnitSystem unit);
    void BMIResetButtonClick();
    void MaleButtonClick(units::UnitSystem unit);
    void FemaleButtonClick(units::UnitSystem unit);
    void ActivityBoxChange();
    // The calorie table's weight classes in the unit given.
    void ShowWeightClasses(units::UnitSystem unit);

private:
    // The calculation of both calculate buttons, for the sex flag given.
    void ShowBodyResults(units::UnitSystem unit, std::uint8_t sex);
    // The calorie table as a screen reader tells it, renewed with its texts.
    void DescribeCalories();

    CalculatorWidgets w_;
};
