// The main window's handlers of the log's events and of the controls on
// its pages: each hands its event to the room that owns it.
#include "shell/tmainform.h"

#include "analysis/analysispages.h"
#include "analysis/goalentry.h"
#include "backup/logbackups.h"
#include "calculators/calculatorpages.h"
#include "core/getname.h"
#include "history/historypage.h"
#include "weightlog/entriespage.h"

void TMainForm::Table1AfterPost() {
    analysis_->Table1AfterPost(Table1, DisplayUnit());
}

void TMainForm::Table1CalcFields() {
    entries_->Table1CalcFields();
}

void TMainForm::Table1BeforeDelete() {
    entries_->Table1BeforeDelete();
}

void TMainForm::Table1BeforeSave() {
    backups_->Table1BeforeSave(Table1.TableName());
}

void TMainForm::DeleteEntry1Click() {
    // The backup runs inside DeleteEntry1Click only after the user confirms; the pass runs only
    // when an entry was deleted.
    if (entries_->DeleteEntry1Click([this] { backups_->BackUpLog(Table1.TableName()); })) {
        Table1AfterPost();
    }
}

void TMainForm::AddTodayButtonClick() {
    // True also when today already had an entry. The pass then runs and today's row is selected in
    // the grid.
    if (entries_->AddTodayButtonClick()) {
        Table1AfterPost();
        entries_->SelectToday();
    }
}

void TMainForm::EditWeightButtonClick() {
    entries_->EditWeightButtonClick();
}

void TMainForm::GoalButtonClick() {
    // Read first: a text that is no number stops everything here.
    const double typed = analysis_->TypedGoal();
    // GoalToStore turns the number typed in the display unit into the stored pounds. The goal is
    // saved under the log's name, and the History page is marked outdated before the pass reruns
    // with the new goal.
    goal_ = GoalToStore(typed, DisplayUnit());
    SetRegInfo(4, GetName(Table1.TableName()), false, goal_);
    analysis_->ShowNewGoal(typed);
    history_->Outdated();
    Table1AfterPost();
}

void TMainForm::SpinButton1DownClick() {
    analysis_->SpinButton1DownClick();
}

void TMainForm::SpinButton1UpClick() {
    analysis_->SpinButton1UpClick();
}

void TMainForm::Edit2KeyUp(int Key, Qt::KeyboardModifiers Shift) {
    analysis_->Edit2KeyUp(Key, Shift);
}

void TMainForm::BMIResetButtonClick() {
    calculators_->BMIResetButtonClick();
}

void TMainForm::MaleButtonClick() {
    calculators_->MaleButtonClick(DisplayUnit());
}

void TMainForm::FemaleButtonClick() {
    calculators_->FemaleButtonClick(DisplayUnit());
}

void TMainForm::ActivityBoxChange() {
    calculators_->ActivityBoxChange();
}
