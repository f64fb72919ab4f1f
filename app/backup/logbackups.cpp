// The backups' handlers: the copy before a log's first change in a run, and
// File > Restore Backup.
#include "backup/logbackups.h"

#include <exception>
#include <memory>
#include <system_error>
#include <utility>

#include "backup/backupstore.h"
#include "backup/trestorebackupdlg.h"
#include "db/engine.h"
#include "db/engineloader.h"
#include "vcl/application.h"

namespace {

// Caption of both the "no backups" notice and the confirmation question, so the two read as one
// action.
constexpr const char* kRestoreCaption = "Restore Backup";

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A log's identity for "backed up in this run", whichever way its path is
// written. Never throws: it runs before every save, which it must not stop.
std::filesystem::path FullPath(const std::string& path) {
    // The error_code overload of absolute reports failure instead of throwing, and the path is
    // then kept as given. lexically_normal folds spellings such as "logs/../w.db" and "w.db" from
    // the same working folder into one key.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : full).lexically_normal();
}

}  // namespace

// The log is marked before the copy is tried, so a failing copy is not retried on every later save
// in the run. std::exchange sets the flag and returns its old value, so only the first failure
// shows a message. Every std::exception is swallowed so that the save goes on.
void LogBackups::BackUpLog(const std::string& path) {
    backedUpThisRun_.insert(FullPath(path));
    try {
        backup::BackupStore::FromEnvironment().Make(path, backup::LocalTimeNow());
    } catch (const std::exception& error) {
        if (!std::exchange(backupFailureReported_, true)) {
            vcl::Application().MessageBox(
                {FromStd(error.what()) +
                     ".\n\nYour entries are saved as usual, but without a backup copy.",
                 "Bodelog", vcl::MessageButtons::OK, vcl::MessageIcon::Warning,
                 vcl::ModalResult::OK});
        }
    }
}

// Only the first save of each log in a run makes a copy; later saves of the same log, however its
// path is spelled, skip it.
void LogBackups::Table1BeforeSave(const std::string& path) {
    if (!backedUpThisRun_.contains(FullPath(path))) {
        BackUpLog(path);
    }
}

// Unlike BackUpLog, the error reaches the caller, who can then drop the replacing action. The log
// is marked only after Make returned.
void LogBackups::BackUpBeforeReplacing(const std::string& path) {
    backup::BackupStore::FromEnvironment().MakeBeforeReplacing(path, backup::LocalTimeNow());
    backedUpThisRun_.insert(FullPath(path));
}

void LogBackups::RestoreBackup1Click(const std::string& currentFile, QWidget* parent,
                                     const std::function<void()>& closeLog) {
    const backup::BackupStore store = backup::BackupStore::FromEnvironment();
    std::vector<backup::Backup> backups;
    // With no file open there is nothing to list, and the same notice as for a log without copies
    // is shown.
    if (!currentFile.empty()) {
        backups = store.List(currentFile);
    }
    if (backups.empty()) {
        vcl::Application().MessageBox({"There are no backups of the current file.", kRestoreCaption,
                                       vcl::MessageButtons::OK, vcl::MessageIcon::Information,
                                       vcl::ModalResult::OK});
        return;
    }
    TRestoreBackupDlg dialog(std::move(backups), parent);
    if (vcl::Application().ShowModal(dialog) != vcl::ModalResult::OK) {
        return;
    }
    const std::optional<backup::Backup> chosen = dialog.Chosen();
    if (!chosen) {
        return;
    }
    const QString made = TRestoreBackupDlg::MadeText(chosen->made);
    const vcl::ModalResult answer = vcl::Application().MessageBox(
        {"Replace the entries of " + FromStd(currentFile) + " with the backup of " + made +
             "?\n\nThe entries as they are now are kept as one more backup.",
         kRestoreCaption, vcl::MessageButtons::YesNo, vcl::MessageIcon::Warning,
         vcl::ModalResult::No});
    if (answer != vcl::ModalResult::Yes) {
        return;
    }
    // The open log is let go first because Restore takes the log's lock. Restore's errors reach
    // the caller. Restore has already copied the log as it was, so the next save in this run makes
    // no further copy.
    closeLog();
    store.Restore(currentFile, *chosen, backup::LocalTimeNow());
    backedUpThisRun_.insert(FullPath(currentFile));
}
