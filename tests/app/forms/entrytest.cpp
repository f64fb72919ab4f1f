/*
 * Helpers of the entry fixture: OpenLog writes a log and settings on disk, then starts the window;
 * Entries reads the shown table back; Respond and its two wrappers queue a script for the next
 * weight dialog; WatchPosts wraps the table's post handler. The queued scripts run later, one for
 * each dialog the window shows.
 */
#include "entrytest.h"

#include <QLineEdit>
#include <QPushButton>

#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "shell/tmainform.h"

// Log, settings and today are all set before Start, so the window's first activation sees them.
void EntryTest::OpenLog(const std::vector<double>& weights, bool pounds,
                        std::chrono::sys_days day) {
    WriteLog("Jane.db", weights);
    StoreSettings("Jane.db", pounds, 0.0f, "Jane");
    SetToday(day);
    Start();
}

std::vector<EntryTest::Entry> EntryTest::Entries() const {
    std::vector<Entry> entries;
    db::TTable& table = MainForm->Table1;
    for (std::size_t i = 0; i < table.RecordCount(); ++i) {
        // ReadRecord calls the callback with record i current, so the fields read inside it belong
        // to that record.
        table.ReadRecord(i, [&entries] {
            entries.push_back({MainForm->Table1.FieldByName("DATE").AsDateTime(),
                               MainForm->Table1.FieldByName("WEIGHT").AsFloat()});
        });
    }
    return entries;
}

void EntryTest::Respond(const QString& weight, std::function<void(QDialog&)> before, bool ok) {
    // The closure runs only when a dialog is shown, so before is moved into it to outlive this
    // call.
    formScript.push_back([this, weight, before = std::move(before), ok](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("Edit1");
        // Notes the text the dialog offered before before runs or the weight is typed.
        offered.push_back(edit->text());
        if (before) {
            before(dialog);
        }
        edit->setText(weight);
        dialog.findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn")->click();
        // The answer follows ok, whatever the dialog's own result is.
        return ok ? vcl::ModalResult::OK : vcl::ModalResult::Cancel;
    });
}

void EntryTest::TypeAndPressOK(const QString& weight, std::function<void(QDialog&)> before) {
    Respond(weight, std::move(before), true);
}

void EntryTest::TypeAndPressCancel(const QString& weight, std::function<void(QDialog&)> before) {
    Respond(weight, std::move(before), false);
}

void EntryTest::PressAddToday() {
    Find<QPushButton>("AddTodayButton")->click();
}

void EntryTest::PressEditWeight() {
    Find<QPushButton>("EditWeightButton")->click();
}

void EntryTest::WatchPosts() {
    db::TTable& table = MainForm->Table1;
    // Keeps the previous handler as pass and calls it after noting whether the table's controls
    // were disabled at each post.
    table.AfterPost = [this, pass = table.AfterPost](db::TTable& posted) {
        postsWhileSuspended.push_back(posted.ControlsDisabled());
        pass(posted);
    };
}
