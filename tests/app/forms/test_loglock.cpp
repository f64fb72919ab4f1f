// The lock file of the log open in the window goes when the log closes:
// on opening another log, and when the window goes at the end of a run.
#include <QAction>

#include <filesystem>

#include "entrytest.h"
#include "shell/taboutbox.h"
#include "shell/tmainform.h"
#include "weightlog/teditweightdlg.h"
#include "weightlog/tnewfiledlg.h"
#include "weightlog/ttodaysweightdlg.h"

namespace {

namespace fs = std::filesystem;

using LogLockTest = EntryTest;

TEST_F(LogLockTest, GoesWhenTheLogCloses) {
    OpenLog({150.0}, true, Day(1));
    ASSERT_TRUE(fs::exists("Jane.db.lck"));

    WriteLog("Bob.db", {180.0});
    fileChoices.push_back(QString::fromStdString((fs::current_path() / "Bob.db").string()));
    Find<QAction>("Open1")->trigger();
    ASSERT_TRUE(MainForm->Table1.Active());
    EXPECT_FALSE(fs::exists("Jane.db.lck"));
    EXPECT_TRUE(fs::exists("Bob.db.lck"));

    // The end of a run: the dialogs, then the window.
    aboutBox.reset();
    editWeightDlg.reset();
    newFileDlg.reset();
    todaysWeightDlg.reset();
    form.reset();
    EXPECT_FALSE(fs::exists("Bob.db.lck"));
}

}  // namespace
