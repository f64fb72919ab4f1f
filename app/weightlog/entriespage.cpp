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
#include "weightlog/badentry.h"
#include "weightlog/postorcancel.h"
#include "weightlog/selectday.h"
#include "weightlog/teditweightdlg.h"
#include "weightlog/todaygap.h"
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

void Inform(const QString& text) {
    vcl::Application().MessageBox({text, kAddTodaysWeight, vcl::MessageButtons::OK,
                                   vcl::MessageIcon::Information, vcl::ModalResult::OK});
}

QString ShortDateText(std::chrono::sys_days day) {
    return db::views::ShortDateText(day, QLocale::system());
}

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
    const double pounds = Table1.FieldByName("WEIGHT").AsFloat();
    // What is no weight has no kilograms: the grid shows the stored number,
    // and BadEntryLabel names it.
    if (!IsWeight(pounds)) {
        Table1.FieldByName("WEIGHTKG").Clear();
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
    switch (JudgeTodayGap(newest, today)) {
        case TodayGap::AfterToday:
            // Today's entry would sort before the newest, and the days up to
            // it would later be filled with invented weights.
            Inform("Your log's newest entry is dated " + ShortDateText(newest) + ", after today (" +
                   ShortDateText(today) + "). Check the computer's date and time.");
            // Nothing changed, and today is no day to select.
            return false;
        case TodayGap::Today:
            if (AddTodayTag() != 0) {
                SetAddTodayTag(0);
            } else {
                Inform("You already have an entry for today.");
            }
            return true;
        case TodayGap::Yesterday:
            break;
        case TodayGap::AskFirst:
            if (!AskToFillLongGap(newest, today)) {
                return false;
            }
            [[fallthrough]];
        case TodayGap::Fill:
            if (!FillSkippedDays(newest, today)) {
                return false;
            }
            break;
    }
    // A weight of 0 leaves the text the dialog had.
    if (const double weight = Table1.FieldByName("WEIGHT").AsFloat(); weight != 0) {
        TodaysWeightDlg->Offer(ShownWeight(Table1, context_.unit()), weight);
    }
    ShowTodaysWeightDlg();
    return true;
}

bool EntriesPage::FillSkippedDays(std::chrono::sys_days newest, std::chrono::sys_days today) {
    // A log open for viewing only is not filled; its today dialog's post
    // then says why nothing can be added.
    if (context_.log->ReadOnly() ||
        FillMissingDays(context_, w_.AddTodayButton->window(), newest, today)) {
        return true;
    }
    // The log is as it was, and the pass has shown it so. No today dialog:
    // an entry for today alone would leave the skipped days a hole in the log.
    Inform(
        "The skipped days were not filled. The next time you add today's weight, Bodelog "
        "offers to fill them again.");
    return false;
}

bool EntriesPage::AskToFillLongGap(std::chrono::sys_days newest, std::chrono::sys_days today) {
    const db::TTable& Table1 = *context_.log;
    const QString weight = ShownWeight(Table1, context_.unit()) +
                           (context_.unit() == units::UnitSystem::Imperial ? " lb" : " kg");
    const QString question = "Your last entry is from " + ShortDateText(newest) + ", " +
                             QString::number((today - newest).count()) +
                             " days ago. Fill these days with " + weight + "?";
    return vcl::Application().MessageBox({question, kAddTodaysWeight, vcl::MessageButtons::YesNo,
                                          vcl::MessageIcon::Warning, vcl::ModalResult::No}) ==
           vcl::ModalResult::Yes;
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
