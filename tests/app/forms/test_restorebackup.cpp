// File > Restore Backup: the list of copies, the restore and what it refuses.
#include "backuptest.h"

namespace {

using namespace backuptest;

// Each copy is made by hand at a known time, so that the list can be read.
class RestoreBackupTest : public BackupTest {
protected:
    static backup::BackupTime At(int day, int hour, int minute) {
        return {Day(day), std::chrono::hours{hour} + std::chrono::minutes{minute}};
    }
    // Jane's log with `count` entries from Day(0), copied at time.
    void BackUpEntries(int count, backup::BackupTime time) {
        WriteLog("Jane.db", std::vector<double>(static_cast<std::size_t>(count), 150.0));
        backup::BackupStore::FromEnvironment().Make("Jane.db", time);
    }
    // Starts on Jane's log, whose open fails; its messages are forgotten.
    void StartOnJaneThatDoesNotOpen() {
        StoreSettings("Jane.db", true, 0.0f, "Jane");
        Start();
        ASSERT_FALSE(MainForm->Table1.Active());
        messages.clear();
    }
    // Chooses the newest backup and confirms the restore.
    void RestoreNewestBackup() {
        ChooseBackup(0);
        messageAnswers.push_back(vcl::ModalResult::Yes);
        Find<QAction>("RestoreBackup1")->trigger();
    }
    static QString MadeText(const backup::BackupTime& time) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(time.timeOfDay);
        return DateText(time.day) + "  " +
               QLocale::system().toString(
                   QTime(0, 0).addSecs(static_cast<int>(minutes.count()) * 60),
                   QLocale::ShortFormat);
    }
};

// The copies are listed by their numbers; one of an earlier version, named
// by its time alone, comes last.
TEST_F(RestoreBackupTest, ListsEachBackupWithItsTimeEntriesAndNewestEntry) {
    BackUpEntries(2, At(1, 8, 5));
    BackUpEntries(5, At(4, 21, 40));
    const fs::path folder = backup::BackupStore::FromEnvironment().FolderFor("Jane.db");
    WriteTextFile(folder / "2026-01-03T120000.db", "not a table");
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));

    ChooseBackup(0, "CancelBtn");
    Find<QAction>("RestoreBackup1")->trigger();
    EXPECT_EQ(formsShown, std::vector<QString>{"RestoreBackupDlg"});
    EXPECT_EQ(listed, (std::vector<QStringList>{
                          {MadeText(At(4, 21, 40)), "5", DateText(Day(4))},
                          {MadeText(At(1, 8, 5)), "2", DateText(Day(1))},
                          {MadeText(At(2, 12, 0)), "unreadable", ""},
                      }));
    EXPECT_TRUE(messages.empty());
    // The copies are read-only: reading them leaves no lock or index beside them.
    for (const auto& file : fs::directory_iterator(folder)) {
        EXPECT_NE(file.path().extension(), ".lck") << file.path();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
}

TEST_F(RestoreBackupTest, RestoresTheChosenBackupAfterBackingUpTheLogAsItIs) {
    BackUpEntries(2, At(1, 8, 5));
    BackUpEntries(5, At(4, 21, 40));
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    MainForm->SetAddTodayTag(0);

    ChooseBackup(1);
    messageAnswers.push_back(vcl::ModalResult::Yes);
    Find<QAction>("RestoreBackup1")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Restore Backup");
    EXPECT_EQ(messages[0].buttons, vcl::MessageButtons::YesNo);
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Warning);
    EXPECT_EQ(messages[0].defaultButton, vcl::ModalResult::No);
    EXPECT_TRUE(messages[0].text.contains(MadeText(At(1, 8, 5)))) << messages[0].text.toStdString();

    // Reopened by the activation sequence, as File > Open does.
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), 150.0}, {Day(1), 150.0}}));
    EXPECT_EQ(MainForm->AddTodayTag(), 1);
    EXPECT_EQ(Find<QLabel>("Panel1")->text(), " Data for:  Jane");

    const auto backups = BackupsOf("Jane.db");
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(Holds(backups[0]).entries, 3u);  // the log before the restore
    EXPECT_EQ(Holds(backups[0]).newest, Day(2));

    // That copy counts as this run's: the next change makes none.
    TypeAndPressOK("149");
    PressAddToday();
    EXPECT_EQ(BackupsOf("Jane.db").size(), 3u);
}

// A deletion copies the log first, so restoring that copy brings the entry
// back; the pages follow both.
TEST_F(RestoreBackupTest, ADeletionIsUndoneByRestoringTheCopyItMade) {
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    const auto shown = [] { return Find<QLineEdit>("MainEdit1")->text(); };
    EXPECT_EQ(shown(), "152");
    ConfirmCtrlDelete();  // the newest entry, selected by the pass
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(shown(), "151");

    ChooseBackup(0);
    messageAnswers.push_back(vcl::ModalResult::Yes);
    Find<QAction>("RestoreBackup1")->trigger();
    EXPECT_EQ(Entries().size(), 3u);
    EXPECT_EQ(shown(), "152");
}

struct DeclinedCase {
    const char* name;
    const char* button;
    vcl::ModalResult answer;
    friend void PrintTo(const DeclinedCase& c, std::ostream* out) { *out << c.name; }
};

class DeclinedRestoreTest : public RestoreBackupTest,
                            public ::testing::WithParamInterface<DeclinedCase> {};

TEST_P(DeclinedRestoreTest, ChangesNothing) {
    BackUpEntries(2, At(1, 8, 5));
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    ChooseBackup(0, GetParam().button);
    messageAnswers.push_back(GetParam().answer);
    Find<QAction>("RestoreBackup1")->trigger();
    EXPECT_EQ(Entries().size(), 3u);
    EXPECT_EQ(BackupsOf("Jane.db").size(), 1u);
    EXPECT_TRUE(MainForm->Table1.Active());
}

INSTANTIATE_TEST_SUITE_P(Backups, DeclinedRestoreTest,
                         ::testing::Values(DeclinedCase{"Cancel", "CancelBtn",
                                                        vcl::ModalResult::Yes},
                                           DeclinedCase{"No", "OKBtn", vcl::ModalResult::No}),
                         CaseName());

// A restore cut short at the index puts the log's own files back, and the
// window shows what its files hold: the next change cannot write back
// entries that are no longer there.
TEST_F(RestoreBackupTest, AFailedRestoreLeavesTheLogAndShowsWhatIsOnDisk) {
    BackUpEntries(2, At(1, 8, 5));
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    MainForm->SetAddTodayTag(0);
    RecordingBackend backend;
    backend.Fail("create", ENOSPC, fs::current_path() / ".Jane.PX.XXXXXX");
    const fileio::ScopedBackend installed(backend);

    ChooseBackup(0);
    messageAnswers.push_back(vcl::ModalResult::Yes);
    Find<QAction>("RestoreBackup1")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, vcl::MessageIcon::Stop);
    const std::string text = messages[1].text.toStdString();
    EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
    EXPECT_NE(text.find("The log was left as it was"), std::string::npos) << text;
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(Entries().size(), 3u);
    MainForm->Table1.Close();
    EXPECT_EQ(StoredEntries(), 3u);
}

TEST_F(RestoreBackupTest, WithoutACopyOfTheLogAsItIsRestoresNothing) {
    BackUpEntries(2, At(1, 8, 5));
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    const fs::path copies = backup::BackupStore::FromEnvironment().FolderFor("Jane.db");
    RecordingBackend backend;
    backend.Fail("write", EIO, copies);
    const fileio::ScopedBackend installed(backend);

    ChooseBackup(0);
    messageAnswers.push_back(vcl::ModalResult::Yes);
    Find<QAction>("RestoreBackup1")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    const std::string text = messages[1].text.toStdString();
    EXPECT_NE(text.find(copies.string()), std::string::npos) << text;
    EXPECT_NE(text.find("Input/output error"), std::string::npos) << text;
    EXPECT_EQ(Entries().size(), 3u);
    EXPECT_EQ(BackupsOf("Jane.db").size(), 1u);
}

TEST_F(RestoreBackupTest, WithoutBackupsSaysSoInsteadOfAnEmptyList) {
    Start();  // no current file: the new-file dialog is cancelled
    Find<QAction>("RestoreBackup1")->trigger();
    WriteLog("Jane.db", {150.0});
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    MainForm->FormActivate();
    Find<QAction>("RestoreBackup1")->trigger();

    EXPECT_EQ(formsShown, std::vector<QString>{"NewFileDlg"});
    ASSERT_EQ(messages.size(), 2u);
    for (const vcl::MessageRequest& message : messages) {
        EXPECT_EQ(message.caption, "Restore Backup");
        EXPECT_EQ(message.text, "There are no backups of the current file.");
    }
}

// A log that did not open can still be put back from its backups.
TEST_F(RestoreBackupTest, ListsTheBackupsOfACurrentFileThatDidNotOpen) {
    BackUpEntries(2, At(1, 8, 5));
    WriteTextFile(home() / "Jane.db", "damaged");
    StartOnJaneThatDoesNotOpen();
    RestoreNewestBackup();
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(Entries().size(), 2u);
    const auto backups = BackupsOf("Jane.db");
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(ReadTextFile(backups[0].table), "damaged");  // kept, should it be wanted
}

// Like every writer, a restore takes the log's lock first: a log held by
// another copy of the program is left alone, open in the window or not.
TEST_F(RestoreBackupTest, LeavesALogThatAnotherCopyHoldsAsItIs) {
    BackUpEntries(2, At(1, 8, 5));
    WriteLog("Jane.db", {150.0, 151.0, 152.0});
    const std::string before = ReadTextFile(home() / "Jane.db");
    const auto other = db::DatabaseEngine().open((home() / "Jane.db").string());
    StartOnJaneThatDoesNotOpen();
    RestoreNewestBackup();
    // The restore's refusal, then the log opened anew to show it as it is.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].text, "Jane.db is open in Bodelog (process " +
                                    QString::number(::getpid()) +
                                    "). Close it there, then open it again.");
    EXPECT_EQ(messages[2].text, messages[1].text);
    EXPECT_EQ(ReadTextFile(home() / "Jane.db"), before);
    EXPECT_EQ(BackupsOf("Jane.db").size(), 1u);
}

TEST_F(RestoreBackupTest, SitsAfterOpenAndTheCsvItemsAndF1ShowsItsTopic) {
    Start();
    auto* file = MainForm->findChild<QMenu*>("File1");
    const QList<QAction*> items = file->actions();
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items[1], Find<QAction>("Open1"));
    EXPECT_EQ(items[2], Find<QAction>("Export1"));
    EXPECT_EQ(items[3], Find<QAction>("Import1"));
    EXPECT_EQ(items[4], Find<QAction>("RestoreBackup1"));
    EXPECT_EQ(Find<QAction>("RestoreBackup1")->objectName(), "RestoreBackup1");
    EXPECT_EQ(Find<QAction>("RestoreBackup1")->text(), "Restore &Backup...");

    file->setActiveAction(Find<QAction>("RestoreBackup1"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(file, &press);
    ASSERT_EQ(helpCalls.size(), 1u);
    EXPECT_EQ(helpCalls[0].command, vcl::HELP_CONTEXT);
    EXPECT_EQ(helpCalls[0].data, "26");
}

}  // namespace
