// The today check's gap filling as one user action: saved once and whole,
// shown with its progress when it runs long, cancelled without a trace, and
// dropped whole when its save fails.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "db/engineloader.h"
#include "entrytest.h"
#include "shell/tmainform.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kThreeYears = 1096;

class GapFillActionTest : public EntryTest {
protected:
    // Jane's log: 150 on Day(0) and 151 on Day(1); today lies gap days
    // after the newest entry.
    void OpenLogWithGap(int gap) { OpenLog({150.0, 151.0}, true, Day(1 + gap)); }

    // The user agrees to every question to fill a long gap; the other
    // message boxes are noted as usual.
    vcl::ModalResult ShowMessage(const vcl::MessageRequest& request) override {
        if (request.buttons == vcl::MessageButtons::YesNo) {
            ++questions;
            return vcl::ModalResult::Yes;
        }
        return EntryTest::ShowMessage(request);
    }

    int questions = 0;

    static std::string LogBytes() { return ReadTextFile("Jane.db") + ReadTextFile("Jane.PX"); }

    // The log as a new open reads it from disk.
    static std::size_t StoredEntries() {
        MainForm->Table1.Close();
        return db::DatabaseEngine().open("Jane.db")->recordCount();
    }
};

TEST_F(GapFillActionTest, YearsOfSkippedDaysAreFilledUpToYesterday) {
    OpenLogWithGap(kThreeYears);
    TypeAndPressCancel("");
    PressAddToday();
    const auto entries = Entries();
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(entries.size(), 2u + kThreeYears - 1);
    EXPECT_EQ(entries.back().date, today - std::chrono::days{1});
    EXPECT_EQ(entries.back().weight, 151.0);
    EXPECT_EQ(formsShown, std::vector<QString>{"TodaysWeightDlg"});
    EXPECT_EQ(StoredEntries(), entries.size());
}

TEST_F(GapFillActionTest, AQuickFillShowsNoProgress) {
    OpenLogWithGap(30);
    TypeAndPressCancel("");
    PressAddToday();
    EXPECT_TRUE(progressShown.empty());
    EXPECT_EQ(Entries().size(), 31u);
}

TEST_F(GapFillActionTest, ALongFillShowsItsProgressAtEveryStep) {
    OpenLogWithGap(400);
    application->SetProgressDelay(std::chrono::milliseconds{0});
    TypeAndPressCancel("");
    PressAddToday();
    ASSERT_EQ(progressShown.size(), 399u);
    EXPECT_EQ(progressShown.front().caption, "Add Today's Weight");
    EXPECT_EQ(progressShown.front().total, 399);
    EXPECT_EQ(progressShown.front().steps, "days filled");
}

TEST_F(GapFillActionTest, CancelLeavesTheLogAsItWasAndTheNextCheckOffersTheFillAgain) {
    OpenLogWithGap(kThreeYears);
    const std::string before = LogBytes();
    application->SetProgressDelay(std::chrono::milliseconds{0});
    progressAnswer = [](int done) { return done < 700; };
    PressAddToday();

    EXPECT_EQ(LogBytes(), before);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), 150.0}, {Day(1), 151.0}}));
    EXPECT_TRUE(formsShown.empty()) << "the today dialog would leave a hole in the log";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Add Today's Weight");
    EXPECT_TRUE(messages[0].text.startsWith("The skipped days were not filled."));
    EXPECT_EQ(MainForm->Table1.RecNo(), 2);
    EXPECT_EQ(Find<QLineEdit>("MainEdit1")->text(), "151");
    EXPECT_FALSE(MainForm->Table1.ControlsDisabled());

    progressAnswer = {};
    TypeAndPressCancel("");
    PressAddToday();
    EXPECT_EQ(Entries().size(), 2u + kThreeYears - 1);
}

// A disk that fills up during the save: the file size limit makes the
// write of the new table fail as a full disk would.
TEST_F(GapFillActionTest, FailedSaveShowsTheErrorAndShowsTheLogAsSaved) {
    OpenLogWithGap(kThreeYears);
    const std::string before = LogBytes();
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit small = oldLimit;
    small.rlim_cur = 8192;
    ::setrlimit(RLIMIT_FSIZE, &small);
    PressAddToday();
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].caption, "Bodelog");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Stop);
    EXPECT_TRUE(messages[0].text.contains("Jane.db")) << messages[0].text.toStdString();
    EXPECT_EQ(LogBytes(), before);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), 150.0}, {Day(1), 151.0}}));
    EXPECT_EQ(MainForm->Table1.RecNo(), 2);
    EXPECT_EQ(Find<QLineEdit>("MainEdit1")->text(), "151");
    for (const auto& file : fs::directory_iterator(fs::current_path())) {
        EXPECT_FALSE(file.path().filename().string().starts_with(".Jane")) << file.path();
    }
}

TEST_F(GapFillActionTest, ReadOnlyLogSaysSoAndOffersNothingThatWrites) {
    WriteLog("Jane.db", {150.0, 151.0});
    fs::permissions("Jane.db",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    SetToday(Day(30));
    Start();
    const std::string before = LogBytes();
    EXPECT_EQ(Find<QLabel>("StatusBar1Panel1")->text(), "Read-only");
    EXPECT_FALSE(Find<QPushButton>("AddTodayButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("EditWeightButton")->isEnabled());
    EXPECT_FALSE(Find<QAction>("Import1")->isEnabled());
    EXPECT_TRUE(Find<QAction>("Export1")->isEnabled());
    PressAddToday();
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_TRUE(formsShown.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(LogBytes(), before);

    // A log that can be written brings them back.
    fs::permissions("Jane.db", fs::perms::owner_write, fs::perm_options::add);
    Find<QAction>("Metric1")->trigger();
    EXPECT_EQ(Find<QLabel>("StatusBar1Panel1")->text(), "");
    EXPECT_TRUE(Find<QPushButton>("AddTodayButton")->isEnabled());
    EXPECT_TRUE(Find<QAction>("Import1")->isEnabled());
}

}  // namespace
