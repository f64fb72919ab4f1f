// The weight log's handlers: the kilogram column, the grid's deletion, and
// the daily entry buttons.
#include "weightlog/entriespage.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "core/givenweight.h"
#include "core/units.h"
#include "db/tfield.h"
#include "db/ttable.h"
#include "db/views/fieldtext.h"
#include "sysutils/numberformat.h"
#include "vcl/progressrun.h"
#include "weightlog/postorcancel.h"
#include "weightlog/selectday.h"
#include "weightlog/teditweightdlg.h"
#include "weightlog/ttodaysweightdlg.h"
#include "weightlog/typedweight.h"

namespace {

// Suspends a table's data-aware controls for one user action. Resume ends
// the action and saves what it changed; a scope left without it (an error)
// drops the action's changes, so that none of it is kept.
class ControlsSuspension {
public:
    explicit ControlsSuspension(db::TTable& table) : table_(table) { table_.DisableControls(); }
    ~ControlsSuspension() {
        if (suspended_) {
            try {
                table_.RevertChanges();
                table_.EnableControls();
            } catch (const std::exception&) {
                // Only reached while an earlier error ends the scope; that
                // one is shown.
            }
        }
    }
    ControlsSuspension(const ControlsSuspension&) = delete;
    ControlsSuspension& operator=(const ControlsSuspension&) = delete;

    // Resumes the controls; an error in saving the changes is reported.
    void Resume() {
        suspended_ = false;
        table_.EnableControls();
    }

private:
    db::TTable& table_;
    bool suspended_ = true;
};

// The current entry's weight in the display unit, as the dialogs offer it:
// in pounds as it was given.
QString ShownWeight(const db::TTable& log, units::UnitSystem unit) {
    if (unit == units::UnitSystem::Imperial) {
        return QString::fromStdString(
            sysutils::FloatToStr(weights::GivenWeight(log.FieldByName("WEIGHT").AsFloat())));
    }
    return QString::fromStdString(sysutils::FloatToStr(log.FieldByName("WEIGHTKG").AsFloat()));
}

constexpr const char* kAddTodaysWeight = "Add Today's Weight";

// Gives every day after the newest entry up to yesterday an entry with the
// newest weight, as the log holds one entry per day. The weight is copied
// exactly; today is read again for each day. The fill is one
// action, saved once at its end; a long one shows its progress, and when
// the user cancels it nothing of it is kept and false is returned.
bool FillMissingDays(const EntryContext& context, QWidget* window, std::chrono::sys_days newest,
                     std::chrono::sys_days today) {
    db::TTable& table = *context.log;
    db::TField& date = table.FieldByName("DATE");
    db::TField& weightField = table.FieldByName("WEIGHT");
    const std::chrono::days missing = today - newest - std::chrono::days{1};
    const double weight = weightField.AsFloat();
    vcl::ProgressRun progress(
        {kAddTodaysWeight, "Filling the days you skipped with your last weight.", "days filled",
         static_cast<int>(missing.count())},
        window);
    ControlsSuspension suspension(table);
    for (std::chrono::days day{0}; day < missing; ++day) {
        table.Insert();
        PostOrCancel(table, [&context, &table, &date, &weightField, weight, missing, day] {
            date.SetAsDateTime(context.today() - missing + day);
            weightField.SetAsFloat(weight);
            table.Post();
        });
        if (!progress.Step(static_cast<int>(day.count()) + 1)) {
            table.RevertChanges();
            suspension.Resume();
            return false;
        }
    }
    suspension.Resume();
    return true;
}

}  // namespace

void EntriesPage::Table1CalcFields() {
    db::TTable& Table1 = *context_.log;
    // A weight out of range (another program wrote it) has no kilograms:
    // reading the log must not fail on it.
    const double pounds = Table1.FieldByName("WEIGHT").AsFloat();
    if (!weights::InRange(pounds)) {
        return;
    }
    const double kilograms = pounds * units::kKilogramsPerPound;
    Table1.SetFieldValues("WEIGHTKG", sysutils::FormatFloat("###0.0", kilograms));
}

void EntriesPage::Table1BeforeDelete() {
    db::TTable& Table1 = *context_.log;
    Table1.Cancel();
}

bool EntriesPage::DeleteEntry1Click(const std::function<void()>& backUp) {
    db::TTable& Table1 = *context_.log;
    if (!Table1.Active() || Table1.IsEmpty()) {
        return false;
    }
    const db::TField& date = Table1.FieldByName("DATE");
    const QString question = "Delete the entry of " +
                             db::views::ShortDateText(date.AsDateTime(), QLocale::system()) + ", " +
                             QString::fromStdString(WeightInUnit(
                                 Table1.FieldByName("WEIGHT").AsFloat(), context_.unit())) +
                             "?";
    const vcl::ModalResult answer =
        vcl::Application().MessageBox({question, "Delete Entry", vcl::MessageButtons::YesNo,
                                       vcl::MessageIcon::Warning, vcl::ModalResult::No});
    if (answer != vcl::ModalResult::Yes) {
        return false;
    }
    backUp();
    Table1.Delete();
    return true;
}

void EntriesPage::SelectToday() {
    SelectDay(*context_.log, context_.today());
}

bool EntriesPage::AddTodayButtonClick() {
    db::TTable& Table1 = *context_.log;
    Table1.Last();
    if (Table1.Bof()) {
        ShowTodaysWeightDlg();
        return false;
    }

    const std::chrono::sys_days newest = Table1.FieldByName("DATE").AsDateTime();
    const std::chrono::sys_days today = context_.today();
    if (newest == today) {
        if (AddTodayTag() != 0) {
            SetAddTodayTag(0);
        } else {
            vcl::Application().MessageBox({"You already have an entry for today.", kAddTodaysWeight,
                                           vcl::MessageButtons::OK, vcl::MessageIcon::Information,
                                           vcl::ModalResult::OK});
        }
        return true;
    }

    // A log open for viewing only is not filled; its today dialog's post
    // then says why nothing can be added.
    if (newest != today - std::chrono::days{1} && !Table1.ReadOnly() &&
        !FillMissingDays(context_, w_.AddTodayButton->window(), newest, today)) {
        // The log is as it was, and the pass has shown it so. No today
        // dialog: an entry for today alone would leave the skipped days a
        // hole in the log.
        vcl::Application().MessageBox(
            {"The skipped days were not filled. The next time you add today's weight, Bodelog "
             "offers to fill them again.",
             kAddTodaysWeight, vcl::MessageButtons::OK, vcl::MessageIcon::Information,
             vcl::ModalResult::OK});
        return false;
    }
    // A weight of 0 leaves the text the dialog had.
    if (const double weight = Table1.FieldByName("WEIGHT").AsFloat(); weight != 0) {
        TodaysWeightDlg->Offer(ShownWeight(Table1, context_.unit()), weight);
    }
    ShowTodaysWeightDlg();
    return true;
}

void EntriesPage::EditWeightButtonClick() {
    db::TTable& Table1 = *context_.log;
    // Bof and Eof alone cannot tell a closed log from an empty one.
    Table1.CheckActive();
    if (Table1.Bof() && Table1.Eof()) {
        vcl::Application().MessageBox({"You muse have an entry to edit.", "Edit Weight",
                                       vcl::MessageButtons::OK, vcl::MessageIcon::Information,
                                       vcl::ModalResult::OK});
        return;
    }
    EditWeightDlg->Offer(ShownWeight(Table1, context_.unit()),
                         Table1.FieldByName("WEIGHT").AsFloat());
    vcl::Application().ShowModal(*EditWeightDlg);
}

void EntriesPage::ShowTodaysWeightDlg() {
    vcl::Application().ShowModal(*TodaysWeightDlg);
    // Today's entry lets the next check pass without a message.
    if (TodaysWeightDlg->TakeAdded()) {
        SetAddTodayTag(0);
    }
}

int EntriesPage::AddTodayTag() const {
    return w_.AddTodayButton->property("Tag").toInt();
}

void EntriesPage::SetAddTodayTag(int tag) {
    w_.AddTodayButton->setProperty("Tag", tag);
}
