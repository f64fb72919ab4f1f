// A log is copied before its first change in a run, and before anything
// replaces it whole.
#include "backuptest.h"

namespace {

using namespace backuptest;

enum class FirstChange { Post, GapFill, Delete };

struct FirstChangeCase {
    const char* name;
    int today;  // the log holds Day(0) to Day(2)
    FirstChange change;
    friend void PrintTo(const FirstChangeCase& c, std::ostream* out) { *out << c.name; }
};

class FirstChangeTest : public BackupTest, public ::testing::WithParamInterface<FirstChangeCase> {
protected:
    void Make(FirstChange change) {
        switch (change) {
            case FirstChange::Post:
                TypeAndPressOK("149");
                PressAddToday();
                break;
            case FirstChange::GapFill:  // the filled days stay without a today entry
                TypeAndPressCancel("");
                PressAddToday();
                break;
            case FirstChange::Delete:
                ConfirmCtrlDelete();
                break;
        }
    }
};

// The copy holds the log as it was before the change; later changes in the
// same run make no more copies, except a deletion, which always makes one.
TEST_P(FirstChangeTest, BacksUpTheLogOnceBeforeItChanges) {
    const FirstChangeCase& c = GetParam();
    OpenLog({150.0, 151.0, 152.0}, true, Day(c.today));
    EXPECT_TRUE(BackupsOf("Jane.db").empty());  // opening changes nothing

    Make(c.change);
    ASSERT_NE(Entries().size(), 3u);
    auto backups = BackupsOf("Jane.db");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Holds(backups[0]).entries, 3u);
    EXPECT_EQ(Holds(backups[0]).newest, Day(2));

    MainForm->Table1.First();
    TypeAndPressOK("140");
    PressEditWeight();
    EXPECT_EQ(BackupsOf("Jane.db").size(), 1u);
    const std::size_t entries = Entries().size();
    ConfirmCtrlDelete();
    ASSERT_EQ(Entries().size(), entries - 1);
    backups = BackupsOf("Jane.db");
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(Holds(backups[0]).entries, entries);
    for (const vcl::MessageRequest& message : messages) {
        EXPECT_EQ(message.caption, "Delete Entry") << message.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backups, FirstChangeTest,
                         ::testing::Values(FirstChangeCase{"Post", 3, FirstChange::Post},
                                           FirstChangeCase{"GapFill", 7, FirstChange::GapFill},
                                           FirstChangeCase{"Delete", 3, FirstChange::Delete}),
                         CaseName());

TEST_F(BackupTest, EachLogChangedInARunIsBackedUpOnce) {
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    TypeAndPressOK("149");
    PressAddToday();
    OpenOtherLog("Bob.db", {180.0});
    TypeAndPressOK("179");
    PressAddToday();
    ASSERT_EQ(BackupsOf("Bob.db").size(), 1u);
    EXPECT_EQ(Holds(BackupsOf("Bob.db")[0]).entries, 1u);

    // Back to the first log, already backed up in this run.
    fileChoices.push_back(QString::fromStdString((home() / "Jane.db").string()));
    Find<QAction>("Open1")->trigger();
    MainForm->Table1.First();
    TypeAndPressOK("140");
    PressEditWeight();
    EXPECT_EQ(BackupsOf("Jane.db").size(), 1u);
    EXPECT_EQ(BackupsOf("Bob.db").size(), 1u);
}

TEST_F(BackupTest, NewOverAnExistingLogBacksItUpFirst) {
    WriteLog("John Doe.db", {150.0, 151.0});
    CreateNewFileNamed("John Doe");
    messageAnswers.push_back(vcl::ModalResult::Yes);
    Start();
    EXPECT_EQ(Entries().size(), 0u);
    const auto backups = BackupsOf("John Doe.db");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Holds(backups[0]).entries, 2u);

    // The emptied log needs no copy of its own before its first entry.
    SetToday(Day(5));
    TypeAndPressOK("149");
    PressAddToday();
    EXPECT_EQ(Entries().size(), 1u);
    EXPECT_EQ(BackupsOf("John Doe.db").size(), 1u);
}

// Without a copy, File > New leaves the log and the window as they were.
TEST_F(BackupTest, NewOverALogThatCannotBeCopiedReplacesNothing) {
    BlockBackups();
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    CreateNewFileNamed("Jane");
    messageAnswers.push_back(vcl::ModalResult::Yes);
    Find<QAction>("New1")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Existing File");
    ExpectRefusedCopy(messages[1]);
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(Entries().size(), 3u);

    // Asked again, it refuses again: an earlier failure is no permission.
    CreateNewFileNamed("Jane");
    messageAnswers.push_back(vcl::ModalResult::Yes);
    Find<QAction>("New1")->trigger();
    ASSERT_EQ(messages.size(), 4u);
    ExpectRefusedCopy(messages[3]);
    MainForm->Table1.Close();
    EXPECT_EQ(StoredEntries(), 3u);
}

TEST_F(BackupTest, NewAnsweredNoBacksNothingUp) {
    WriteLog("John Doe.db", {150.0, 151.0});
    CreateNewFileNamed("John Doe");
    messageAnswers.push_back(vcl::ModalResult::No);
    Start();
    EXPECT_TRUE(BackupsOf("John Doe.db").empty());
}

// The data folder lies below a regular file: no copy can be made there, even
// by root.
TEST_F(BackupTest, ABackupThatCannotBeMadeIsReportedOnceAndTheWorkGoesOn) {
    WriteTextFile(home() / "plain", "a file");
    ::setenv("XDG_DATA_HOME", (home() / "plain" / "data").c_str(), 1);
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    TypeAndPressOK("149");
    PressAddToday();
    EXPECT_EQ(Entries().back(), (Entry{Day(3), 149.0}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Bodelog");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Warning);
    const QString folder = QString::fromStdString(
        backup::BackupStore::FromEnvironment().FolderFor("Jane.db").string());
    EXPECT_TRUE(messages[0].text.contains(folder)) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains("Not a directory")) << messages[0].text.toStdString();

    OpenOtherLog("Bob.db", {180.0});
    TypeAndPressOK("179");
    PressAddToday();
    EXPECT_EQ(Entries().back(), (Entry{Day(3), 179.0}));
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
