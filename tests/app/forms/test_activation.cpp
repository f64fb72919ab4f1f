// Whatever opens a log, the pages show that log or no numbers at all, and
// the log is remembered by a path that holds from any folder.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "entrytest.h"
#include "shell/settingsstore.h"
#include "shell/tmainform.h"
#include "vcl/tgauge.h"

namespace {

namespace fs = std::filesystem;

QString Shown(const char* name) {
    return Find<QLineEdit>(name)->text();
}
int Progress(const char* name) {
    return Find<vcl::TGauge>(name)->Progress();
}

// The pages carry no number: read-outs, forecast and axis labels empty.
void ExpectNoNumbers() {
    for (const char* readout : {"MainEdit1", "MainEdit4", "FutureEdit1", "FutureEdit4"}) {
        EXPECT_EQ(Shown(readout), "") << readout;
    }
    EXPECT_EQ(Find<QLabel>("ReachedLabel")->text(), "");
    EXPECT_EQ(Find<QLabel>("AvgChartHigh")->text(), "");
    EXPECT_EQ(Progress("AvgGauge60"), 0);
}

using ActivationTest = EntryTest;

TEST_F(ActivationTest, AutomaticEntryOffStillShowsTheLog) {
    OpenLog({150.0, 151.0, 152.5}, true, Day(3));
    EXPECT_TRUE(formsShown.empty());
    EXPECT_EQ(Shown("MainEdit1"), "152.5");
    EXPECT_FALSE(Shown("FutureEdit4").isEmpty());
    EXPECT_FALSE(Find<QLabel>("ReachedLabel")->text().isEmpty());
    EXPECT_EQ(MainForm->Table1.RecNo(), 3);
}

TEST_F(ActivationTest, AutomaticEntryOnShowsTheLogBeforeAsking) {
    WriteLog("Jane.db", {150.0, 151.0});
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    SettingsStore().SetRegInfo(2, "", true, 0.0f);
    SetToday(Day(2));
    QString shownWhenAsked;
    formScript.push_back([&shownWhenAsked](QDialog&) {
        shownWhenAsked = Shown("MainEdit1");
        return vcl::ModalResult::Cancel;
    });
    Start();
    EXPECT_EQ(shownWhenAsked, "151");
}

TEST_F(ActivationTest, AnEmptyLogShowsNoNumbersAndTheGoalOfTheSettings) {
    OpenLog({}, true, Day(3));
    ExpectNoNumbers();
    SettingsStore().SetRegInfo(4, "Jane", false, 140.0f);
    Find<QAction>("Metric1")->trigger();
    ExpectNoNumbers();
    EXPECT_EQ(Find<QLabel>("GoalLabel")->text(), "63.5");
    EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "63.5");
}

TEST_F(ActivationTest, AUnitSwitchShowsTheLogInTheNewUnit) {
    OpenLog({150.0, 151.0}, true, Day(2));
    Find<QAction>("Metric1")->trigger();
    EXPECT_EQ(Shown("MainEdit1"), "68.5");
}

// A failed open after a good one: the pages do not go on showing the log
// that was closed.
TEST_F(ActivationTest, AFailedOpenShowsNoNumbers) {
    OpenLog({150.0, 151.0}, true, Day(2));
    ASSERT_EQ(Shown("MainEdit1"), "151");
    fileChoices = {QString::fromStdString((home() / "Gone.db").string())};
    Find<QAction>("Open1")->trigger();
    ASSERT_FALSE(MainForm->Table1.Active());
    ExpectNoNumbers();
}

// Another program may have written weights out of range: the pass leaves
// them out, and a log of nothing else shows no numbers, without an error.
TEST_F(ActivationTest, WeightsOutOfRangeAreLeftOutOfThePass) {
    OpenLog({150.0, 1200.0, -5.0, 151.0, 5000.0}, true, Day(5));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(Shown("MainEdit1"), "");  // the newest entry is no weight
    EXPECT_FALSE(Shown("FutureEdit4").isEmpty());
    EXPECT_FALSE(Find<QLabel>("AvgChartHigh")->text().isEmpty());
}

TEST_F(ActivationTest, ALogOfWeightsOutOfRangeShowsNoNumbers) {
    OpenLog({1200.0, -5.0}, true, Day(5));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    ExpectNoNumbers();
}

// A log made or opened while started in one folder still opens from
// another, as from the applications menu.
using CurrentFileTest = EntryTest;

TEST_F(CurrentFileTest, ANewLogOpensFromAnotherFolder) {
    CreateNewFileNamed("Ann");
    Start();
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    Find<QAction>("Metric1")->trigger();  // reads the current file anew
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(MainForm->Table1.TableName(), (home() / "Ann.db").string());
}

TEST_F(CurrentFileTest, ABareNameOfAnEarlierVersionIsStoredByItsFullPathOnceItOpens) {
    OpenLog({150.0}, true, Day(1));
    const std::string fullPath = (home() / "Jane.db").string();
    EXPECT_EQ(MainForm->CurrentFile(), fullPath);
    EXPECT_NE(SettingsText().find("\"Current File\"=\"" + fullPath + "\""), std::string::npos)
        << SettingsText();
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    Find<QAction>("Metric1")->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(MainForm->Table1.Active());
}

TEST_F(CurrentFileTest, ABareNameThatDoesNotOpenIsKeptAsItIs) {
    StoreSettings("Gone.db", true, 0.0f, "Gone");
    Start();
    EXPECT_NE(SettingsText().find("\"Current File\"=\"Gone.db\""), std::string::npos);
}

TEST_F(CurrentFileTest, FileOpenStoresTheFullPath) {
    OpenLog({150.0}, true, Day(1));
    fs::create_directory("logs");
    WriteLog("logs/Bob.db", {180.0});
    fs::current_path("logs");
    fileChoices = {"Bob.db"};
    Find<QAction>("Open1")->trigger();
    const std::string fullPath = (home() / "logs" / "Bob.db").string();
    EXPECT_EQ(MainForm->CurrentFile(), fullPath);
    EXPECT_NE(SettingsText().find("\"Current File\"=\"" + fullPath + "\""), std::string::npos);
}

}  // namespace

namespace {

// The new-file dialog: a refused name is said why and typed again, in the
// dialog still open; blanks around a name are dropped.
TEST_F(CurrentFileTest, ANewLogNeedsARealName) {
    struct Seen {
        bool closed;
        QString text;
    };
    std::vector<Seen> seen;
    const auto typeAndOK = [this, &seen](const QString& name) {
        formScript.push_back([&seen, name](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("Edit1");
            for (const QString& typed : {name, QStringLiteral("  Ann  ")}) {
                edit->setText(typed);
                dialog.setResult(QDialog::Rejected);
                dialog.findChild<QPushButton*>("OKBtn")->click();
                seen.push_back({dialog.result() == QDialog::Accepted, edit->text()});
                if (dialog.result() == QDialog::Accepted) {
                    break;
                }
            }
            return vcl::ModalResult::OK;
        });
    };
    typeAndOK("   ");
    Start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The name holds only spaces. Type the person's name for the new file.");
    EXPECT_EQ(messages[0].caption, "New File");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].closed);
    EXPECT_TRUE(seen[1].closed);
    EXPECT_EQ(seen[1].text, "Ann");
    EXPECT_TRUE(fs::exists(home() / "Ann.db"));
    EXPECT_EQ(MainForm->CurrentFile(), (home() / "Ann.db").string());
    EXPECT_FALSE(fs::exists(home() / ".db"));
    EXPECT_FALSE(fs::exists(home() / "   .db"));
}

}  // namespace
