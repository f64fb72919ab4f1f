// The Goal page's top half: the current goal and its forecast, and the edit
// box, spin button and button that set a new goal.
#include "analysis/analysispages.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "analysis/goalentry.h"
#include "core/units.h"
#include "sysutils/numberformat.h"
#include "vcl/designlayout.h"
#include "vcl/tedit.h"
#include "vcl/tspinbutton.h"
#include "vcl/virtualkey.h"

namespace {

// The goal-entry helpers take standard strings, so the edit box's QString text is converted here.
std::string TextOf(const vcl::TEdit* edit) {
    return edit->text().toStdString();
}

}  // namespace

// Builds a raised panel of two caption and value rows above an entry row holding the prompt, edit
// box, spin button and New Goal button. Every widget is parented to Goal or the panel, and the
// ones read or changed later are stored in widgets.
void CreateGoalTop(QWidget* Goal, QBoxLayout* pageLayout, AnalysisWidgets& widgets) {
    auto* panel = new QFrame(Goal);
    panel->setObjectName("GoalPanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* rows = new QGridLayout(panel);
    rows->addWidget(new QLabel("Your current weight goal is:  ", panel), 0, 0, Qt::AlignRight);
    widgets.GoalLabel = new QLabel("0.0", panel);
    widgets.GoalLabel->setObjectName("GoalLabel");
    rows->addWidget(widgets.GoalLabel, 0, 1);
    rows->addWidget(
        new QLabel("Based on your current weight trend, your goal will be reached in:  ", panel), 1,
        0, Qt::AlignRight);
    widgets.ReachedLabel = new QLabel(panel);
    widgets.ReachedLabel->setObjectName("ReachedLabel");
    rows->addWidget(widgets.ReachedLabel, 1, 1);
    // Only the value column stretches, so the right-aligned captions keep their width and the
    // values start at one edge.
    rows->setColumnStretch(1, 1);
    // Only the two values are made bold; their captions keep the normal font.
    for (QLabel* shown : {widgets.GoalLabel, widgets.ReachedLabel}) {
        QFont bold = shown->font();
        bold.setBold(true);
        shown->setFont(bold);
    }
    pageLayout->addWidget(panel);

    auto* entryRow = new QHBoxLayout;
    auto* prompt = new QLabel("&Select your new weight goal:", Goal);
    entryRow->addWidget(prompt);
    widgets.Edit2 = new vcl::TEdit(Goal);
    widgets.Edit2->setObjectName("Edit2");
    // Widths are given in design pixels and scaled to the screen, as is the spin button's size.
    widgets.Edit2->setFixedWidth(vcl::ScaleX(65));
    // The & in the prompt's text sets a keyboard mnemonic, and the buddy link sends its focus to
    // the edit box.
    prompt->setBuddy(widgets.Edit2);
    entryRow->addWidget(widgets.Edit2);
    widgets.SpinButton1 = new vcl::TSpinButton(Goal);
    widgets.SpinButton1->setObjectName("SpinButton1");
    widgets.SpinButton1->setFixedSize(vcl::Scaled(QSize(17, 22)));
    entryRow->addWidget(widgets.SpinButton1);
    widgets.GoalButton = new QPushButton("&New Goal", Goal);
    widgets.GoalButton->setObjectName("GoalButton");
    entryRow->addSpacing(8);
    entryRow->addWidget(widgets.GoalButton);
    entryRow->addStretch();
    pageLayout->addLayout(entryRow);
}

// The goal is kept in pounds; for any unit other than Imperial it is multiplied by
// kKilogramsPerPound before the one-decimal format.
void AnalysisPages::ShowGoal(float pounds, units::UnitSystem unit) {
    const double shown = unit == units::UnitSystem::Imperial
                             ? static_cast<double>(pounds)
                             : static_cast<double>(pounds) * units::kKilogramsPerPound;
    w_.GoalLabel->setText(QString::fromStdString(sysutils::FormatFloat("###0.0", shown)));
}

double AnalysisPages::TypedGoal() const {
    return sysutils::StrToFloat(TextOf(w_.Edit2));
}

// Unlike ShowGoal, this shows the typed number through FloatToStr, with no unit conversion and no
// fixed one-decimal pattern.
void AnalysisPages::ShowNewGoal(double typed) {
    w_.GoalLabel->setText(QString::fromStdString(sysutils::FloatToStr(typed)));
}

// Each click replaces the edit text with the stepped text, so a text that is not a number leaves
// it unchanged.
void AnalysisPages::SpinButton1DownClick() {
    w_.Edit2->setText(QString::fromStdString(SpinDownText(TextOf(w_.Edit2))));
}

void AnalysisPages::SpinButton1UpClick() {
    w_.Edit2->setText(QString::fromStdString(SpinUpText(TextOf(w_.Edit2))));
}

// Releasing the up or down arrow key in the edit box steps the goal just as the spin button does;
// modifier keys are ignored.
void AnalysisPages::Edit2KeyUp(int Key, Qt::KeyboardModifiers /*Shift*/) {
    if (Key == vcl::VK_DOWN) {
        SpinButton1DownClick();
    } else if (Key == vcl::VK_UP) {
        SpinButton1UpClick();
    }
}
