#pragma once

// The main window over a log in a temporary home, whose data folder takes
// the backups: what the backup tests and the restore tests share.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTime>
#include <QTreeWidget>

#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "backup/backupstore.h"
#include "backup/backupsummary.h"
#include "db/engineloader.h"
#include "db/views/fieldtext.h"
#include "db/views/tdbgrid.h"
#include "entrytest.h"
#include "fileio/filebackend.h"
#include "shell/tmainform.h"
#include "support/recordingbackend.h"
#include "vcl/helpcontext.h"

namespace backuptest {

namespace fs = std::filesystem;
using std::chrono::sys_days;

// Names each parameterised case after its `name` member.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

inline QString DateText(sys_days day) {
    return db::views::ShortDateText(day, QLocale::system());
}

// The main window over "Jane.db" in a temporary home, whose data folder
// takes the backups.
class BackupTest : public EntryTest {
protected:
    static std::vector<backup::Backup> BackupsOf(const std::string& log) {
        return backup::BackupStore::FromEnvironment().List(log);
    }
    static backup::BackupSummary Holds(const backup::Backup& copy) {
        return backup::Summarize(db::DatabaseEngine(), copy);
    }
    // Ctrl+Delete on the selected entry, answering Yes to the question.
    void ConfirmCtrlDelete() {
        messageAnswers.push_back(vcl::ModalResult::Yes);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::sendEvent(Find<db::views::TDBGrid>("DBGrid1"), &press);
        QApplication::sendEvent(Find<db::views::TDBGrid>("DBGrid1"), &release);
    }
    // Opens a second log through File > Open.
    void OpenOtherLog(const std::string& fileName, const std::vector<double>& weights) {
        WriteLog(fileName, weights);
        fileChoices.push_back(QString::fromStdString((home() / fileName).string()));
        Find<QAction>("Open1")->trigger();
    }
    // Script for the restore dialog: notes its rows, selects one and
    // presses the button.
    void ChooseBackup(int row, const char* button = "OKBtn") {
        formScript.push_back([this, row, button](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>("BackupList");
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                listed.push_back({item->text(0), item->text(1), item->text(2)});
            }
            list->setCurrentItem(list->topLevelItem(row));
            dialog.findChild<QPushButton*>(button)->click();
            return dialog.result() == QDialog::Accepted ? vcl::ModalResult::OK
                                                        : vcl::ModalResult::Cancel;
        });
    }

    // The data folder lies below a regular file: no copy can be made
    // there, even by root.
    void BlockBackups() {
        WriteTextFile(home() / "plain", "a file");
        ::setenv("XDG_DATA_HOME", (home() / "plain" / "data").c_str(), 1);
    }
    // The error box of a copy that could not be made says where, why, and
    // that the log is as it was.
    void ExpectRefusedCopy(const vcl::MessageRequest& message) const {
        const std::string text = message.text.toStdString();
        EXPECT_EQ(message.icon, vcl::MessageIcon::Stop);
        EXPECT_NE(text.find(backup::BackupStore::FromEnvironment().FolderFor("Jane.db").string()),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
        EXPECT_NE(text.find("The log was left as it is"), std::string::npos) << text;
    }
    // The entries stored in Jane's log, read apart from the window.
    static std::size_t StoredEntries() {
        return db::DatabaseEngine().open((fs::current_path() / "Jane.db").string())->recordCount();
    }

    std::vector<QStringList> listed;  // the restore dialog's rows
};

}  // namespace backuptest
