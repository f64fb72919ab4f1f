/*
 * Drives the main window through its first start, new-file creation, opening, unit and menu
 * commands, and checks what it shows, what it asks and what it writes to the settings store. Each
 * test first puts logs and settings on disk and queues dialog answers or file choices, then calls
 * Start or triggers menu actions. It then reads back labels, the table, the recorded message boxes
 * and the settings text. NewLogPlaceTest adds a documents folder named by the desktop,
 * CommandLineLogTest runs one start per kind of log named on the command line, and EntryGridTest
 * reads the entries grid cell by cell.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <fstream>

#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "db/views/tdbgrid.h"
#include "mainformtest.h"
#include "registry/registry.h"
#include "shell/tmainform.h"
#include "weightlog/tnewfiledlg.h"

namespace {

namespace fs = std::filesystem;

// The header label's text; an empty name still leaves the " Data for:  " prefix.
QString Header() {
    return Find<QLabel>("Panel1")->text();
}
QString UnitText() {
    return Find<QLabel>("StatusBar1Panel0")->text();
}

// The four captions in a fixed order, so a whole unit's set compares as one list: "105-115" first
// in pounds, "48-52" in kilograms.
QStringList WeightClasses() {
    QStringList captions;
    for (const char* name : {"CaLabel1", "CaLabel2", "CaLabel3", "CaLabel4"}) {
        captions << Find<QLabel>(name)->text();
    }
    return captions;
}

// Opens the key without creating it (false) and reads sizeof(double) bytes stored under the
// person's name, then narrows the value to float to compare it with float goals such as 0.0f.
float StoredGoal(const std::string& personName) {
    registry::TRegistry reg;
    reg.OpenKey("\\Software\\Halvane\\Bodelog\\", false);
    // Starts at -1, a value no test expects, so a goal that was not read does not pass as 0.0.
    double goal = -1;
    reg.ReadBinaryData(personName, &goal, sizeof goal);
    return static_cast<float>(goal);
}

using MainWindowTest = MainFormTest;

// No settings exist, so the window asks for a new file. No log is made, so Auto Entry and Pounds
// are written as dword 1 but no Current File.
TEST_F(MainWindowTest, FirstStartWritesDefaultsShowsImperialAndAsksForANewFile) {
    Start();
    EXPECT_EQ(formsShown, std::vector<QString>{"NewFileDlg"});
    EXPECT_EQ(UnitText(), "Measurements in pounds and inches");
    EXPECT_EQ(WeightClasses(), (QStringList{"105-115", "127-137", "160-170", "182-192"}));
    EXPECT_TRUE(Find<QAction>("Imperial1")->isChecked());
    EXPECT_TRUE(Find<QAction>("AutoEntryatStartup1")->isChecked());
    const std::string settings = SettingsText();
    EXPECT_NE(settings.find("\"Auto Entry\"=dword:00000001"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"Pounds\"=dword:00000001"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("Current File"), std::string::npos) << settings;
}

TEST_F(MainWindowTest, CancelledNewFileLeavesNoLogAndDialogsClosingDoNotReactivate) {
    Start();
    EXPECT_EQ(Header(), " Data for:  ");
    EXPECT_EQ(Find<QLabel>("GoalLabel")->text(), "0.0");
    EXPECT_FALSE(MainForm->Table1.Active());

    // processEvents lets the closing About box deliver its events; formsShown must then hold only
    // NewFileDlg and AboutBox, so closing a dialog did not reactivate the window into asking for a
    // new file again.
    Find<QAction>("About1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(formsShown, (std::vector<QString>{"NewFileDlg", "AboutBox"}));
}

TEST_F(MainWindowTest, NewFileCreatesTheLogInTheWorkingFolderAndMakesItCurrent) {
    // The name is queued before Start, so the new-file dialog of the first start creates the log.
    CreateNewFileNamed("John Doe");
    Start();
    EXPECT_TRUE(fs::exists(home() / "John Doe.db"));
    EXPECT_TRUE(fs::exists(home() / "John Doe.PX"));
    EXPECT_EQ(MainForm->CurrentFile(), (home() / "John Doe.db").string());
    EXPECT_EQ(Header(), " Data for:  John Doe");
    EXPECT_EQ(Find<QLabel>("GoalLabel")->text(), "0.0");
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(StoredGoal("John Doe"), 0.0f);
    // A new log leaves the add-today tag at 1.
    EXPECT_EQ(MainForm->AddTodayTag(), 1);
}

// A working folder the user cannot write to, or the program's own folder
// (where its menu entry starts it), sends new logs to the documents folder
// the desktop names, stored by their full path.
class NewLogPlaceTest : public MainFormTest {
protected:
    // The desktop's user-dirs file names $HOME/Papers as the documents folder, and that folder is
    // created so that new logs can go there.
    NewLogPlaceTest() {
        WriteTextFile(configHome() / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
        fs::create_directory(papers());
    }
    fs::path papers() const { return home() / "Papers"; }
    // Shows and hides the dialog so that it lays itself out, then reads Label2's tooltip, which
    // the tests compare with the folder path.
    QString ShownFolder() {
        NewFileDlg->show();
        QApplication::processEvents();
        NewFileDlg->hide();
        return NewFileDlg->Label2->toolTip();
    }
    void ExpectNewLogInPapers() {
        CreateNewFileNamed("John Doe");
        Start();
        EXPECT_TRUE(fs::exists(papers() / "John Doe.db"));
        EXPECT_TRUE(fs::exists(papers() / "John Doe.PX"));
        EXPECT_EQ(MainForm->CurrentFile(), (papers() / "John Doe.db").string());
        // The settings hold the full path, since a bare name would be looked for in the working
        // folder.
        EXPECT_NE(SettingsText().find((papers() / "John Doe.db").string()), std::string::npos);
        EXPECT_EQ(Header(), " Data for:  John Doe");
        EXPECT_TRUE(MainForm->Table1.Active());
        EXPECT_EQ(ShownFolder().toStdString(), papers().string());
        EXPECT_EQ(NewFileDlg->findChild<QLabel*>("Label1")->text(),
                  "&Enter the person's name for the new file.");
    }
};

// The permission bits decide, so this holds when the tests run as root.
TEST_F(NewLogPlaceTest, UnwritableWorkingFolder) {
    const fs::path locked = home() / "locked";
    fs::create_directory(locked);
    // Read and search but no write for the owner; the working folder is then moved into it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    fs::current_path(locked);
    ExpectNewLogInPapers();
    EXPECT_FALSE(fs::exists(locked / "John Doe.db"));
}

TEST_F(NewLogPlaceTest, TheProgramsOwnFolder) {
    // The folder of the running test program stands for the program's own folder.
    const fs::path program = QCoreApplication::applicationDirPath().toStdString();
    fs::current_path(program);
    ExpectNewLogInPapers();
    EXPECT_FALSE(fs::exists(program / "John Doe.db"));
}

// Here the working folder can be written, so the log stays there and the dialog shows it as the
// folder.
TEST_F(NewLogPlaceTest, AFolderTheUserChoseIsKeptByItsFullPath) {
    CreateNewFileNamed("John Doe");
    Start();
    EXPECT_TRUE(fs::exists(home() / "John Doe.db"));
    EXPECT_EQ(MainForm->CurrentFile(), (home() / "John Doe.db").string());
    EXPECT_EQ(ShownFolder().toStdString(), home().string());
}

TEST_F(NewLogPlaceTest, TheOverwriteQuestionLooksInTheFolderUsed) {
    const fs::path locked = home() / "locked";
    fs::create_directory(locked);
    // Jane.db is written into Papers, not the working folder; only after that is locked made
    // unwritable and the working folder.
    fs::current_path(papers());
    WriteLog("Jane.db", {150.0});
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    fs::current_path(locked);
    CreateNewFileNamed("Jane");
    messageAnswers = {vcl::ModalResult::No};
    Start();
    // The question comes because Jane.db exists in Papers, the folder the new log would go to; No
    // leaves no log open.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Existing File");
    EXPECT_FALSE(MainForm->Table1.Active());
}

TEST_F(MainWindowTest, NewFileOverAnExistingOneAsksAndNoKeepsTheOpenLog) {
    WriteLog("Jane.db", {150.0, 151.0});
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    Start();
    ASSERT_EQ(MainForm->Table1.RecordCount(), 2u);

    CreateNewFileNamed("Jane");
    // No keeps the open log with its 2 records; Yes below replaces it with an empty one, 0
    // records.
    messageAnswers = {vcl::ModalResult::No};
    Find<QAction>("New1")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "     This file already exist.     \n     Do you wish to overwrite it?");
    EXPECT_EQ(messages[0].caption, "Existing File");
    EXPECT_EQ(messages[0].buttons, vcl::MessageButtons::YesNo);
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Warning);
    EXPECT_EQ(messages[0].defaultButton, vcl::ModalResult::No);
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(MainForm->Table1.RecordCount(), 2u);

    CreateNewFileNamed("Jane");
    messageAnswers = {vcl::ModalResult::Yes};
    Find<QAction>("New1")->trigger();
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(MainForm->Table1.RecordCount(), 0u);
}

TEST_F(MainWindowTest, MissingCurrentFileShowsTheEngineErrorAndKeepsTheSetting) {
    // Gone.db does not exist, so the start fails with one error box; the setting keeps the bare
    // name it was stored with.
    StoreSettings("Gone.db", true, 140.0f, "Gone");
    Start();
    ASSERT_EQ(messages.size(), 1u);
    // Named by the full path it was looked for at.
    const QString lookedFor = QString::fromStdString((home() / "Gone.db").string());
    EXPECT_NE(messages[0].text.indexOf(lookedFor), -1) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.endsWith('.'));
    EXPECT_EQ(messages[0].caption, "Bodelog");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Stop);
    EXPECT_EQ(Header(), " Data for:  ");
    EXPECT_EQ(Find<QLabel>("GoalLabel")->text(), "0.0");
    EXPECT_NE(SettingsText().find("\"Current File\"=\"Gone.db\""), std::string::npos);
}

TEST_F(MainWindowTest, OpenCancelledChangesNothingAndOpenOfABadFileStoresThePath) {
    WriteLog("Jane.db", {150.0});
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    Start();
    // Set to 0 so that the later reset to 1 is visible.
    MainForm->SetAddTodayTag(0);
    const std::string before = SettingsText();

    // No file choice is queued, so the open dialog is cancelled: the request is recorded, but
    // neither the settings nor the tag change.
    Find<QAction>("Open1")->trigger();
    ASSERT_EQ(openRequests.size(), 1u);
    EXPECT_EQ(openRequests[0].title, "Bodelog Open Data File");
    EXPECT_EQ(openRequests[0].filter, "Bodelog file|*.DB");
    EXPECT_EQ(openRequests[0].defaultExtension, "DB");
    EXPECT_TRUE(openRequests[0].fileMustExist);
    EXPECT_EQ(SettingsText(), before);
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(MainForm->AddTodayTag(), 0);

    const fs::path bad = home() / "Broken.DB";
    std::ofstream(bad) << "this is not a table";
    fileChoices = {QString::fromStdString(bad.string())};
    // The open of a file that is not a table fails, yet its full path becomes the stored current
    // file and the tag goes back to 1.
    Find<QAction>("Open1")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.indexOf("Broken.DB"), -1) << messages[0].text.toStdString();
    EXPECT_FALSE(MainForm->Table1.Active());
    EXPECT_EQ(MainForm->AddTodayTag(), 1);
    EXPECT_NE(SettingsText().find(bad.string()), std::string::npos);
}

struct CommandLineLogCase {
    const char* name;
    // What lies at logs/Jane.db: nothing, a log, or a log cut short.
    enum { Missing, Log, Damaged } file;
    bool opens;
    std::vector<QString> captions;  // of the message boxes shown
    // Lets gtest print a failing case by its name instead of its bytes.
    friend void PrintTo(const CommandLineLogCase& c, std::ostream* out) { *out << c.name; }
};

class CommandLineLogTest : public MainWindowTest,
                           public ::testing::WithParamInterface<CommandLineLogCase> {};

// "Bodelog logs/Jane.db" while another log is the current file: Jane's log
// becomes the current file by its full path and opens as File > Open opens
// it, with the same messages when it cannot.
TEST_P(CommandLineLogTest, OpensTheLogAsFileOpenDoes) {
    const CommandLineLogCase& c = GetParam();
    WriteLog("Other.db", {150.0});
    // Other.db is the stored current file, so the log named on the command line must take its
    // place.
    StoreSettings("Other.db", true, 0.0f, "Other");
    fs::create_directory("logs");
    if (c.file != CommandLineLogCase::Missing) {
        WriteLog("logs/Jane.db", std::vector<double>(400, 150.0));
    }
    if (c.file == CommandLineLogCase::Damaged) {
        // Half of the 400-entry log is cut away, so the open fails on a damaged file.
        fs::resize_file("logs/Jane.db", fs::file_size("logs/Jane.db") / 2);
    }
    // Called before Start, as a command-line argument would be handled before the window starts.
    MainForm->OpenLog("logs/Jane.db");
    Start();

    const std::string fullPath = (home() / "logs" / "Jane.db").string();
    EXPECT_NE(SettingsText().find("\"Current File\"=\"" + fullPath + "\""), std::string::npos)
        << SettingsText();
    EXPECT_EQ(MainForm->Table1.Active(), c.opens);
    if (c.opens) {
        EXPECT_EQ(MainForm->Table1.TableName(), fullPath);
        EXPECT_EQ(Header(), " Data for:  Jane");
    }
    // The tag is 1 whether or not the log opened.
    EXPECT_EQ(MainForm->AddTodayTag(), 1);
    std::vector<QString> captions;
    for (const auto& message : messages) {
        captions.push_back(message.caption);
    }
    EXPECT_EQ(captions, c.captions);
    // The first box, if any, names the log by its full path, not by "logs/Jane.db".
    if (!messages.empty()) {
        EXPECT_NE(messages[0].text.indexOf(QString::fromStdString(fullPath)), -1)
            << messages[0].text.toStdString();
    }
}

// Each case's messages: none for a good log, the error box for a missing one, and the error box
// then the recovery question for a damaged one.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, CommandLineLogTest,
    ::testing::Values(
        CommandLineLogCase{"GoodLog", CommandLineLogCase::Log, true, {}},
        CommandLineLogCase{"MissingLog", CommandLineLogCase::Missing, false, {"Bodelog"}},
        CommandLineLogCase{
            "DamagedLog", CommandLineLogCase::Damaged, false, {"Bodelog", "Recover File"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MainWindowTest, UnitSwitchChangesTextsAndGoalAndWritesOnlyWhenChanged) {
    WriteLog("Jane.db", {150.0});
    StoreSettings("Jane.db", true, 150.0f, "Jane");
    Start();
    EXPECT_EQ(Find<QLabel>("GoalLabel")->text(), "150.0");

    Find<QAction>("Metric1")->trigger();
    EXPECT_TRUE(Find<QAction>("Metric1")->isChecked());
    EXPECT_FALSE(Find<QAction>("Imperial1")->isChecked());
    EXPECT_EQ(UnitText(), "Measurements in kilos and metres");
    EXPECT_EQ(WeightClasses(), (QStringList{"48-52", "58-62", "73-77", "83-87"}));
    // The 150 lb goal shown in kilograms: 150 × 0.4536 ≈ 68.04, one decimal gives 68.0.
    EXPECT_EQ(Find<QLabel>("GoalLabel")->text(), "68.0");
    EXPECT_NE(SettingsText().find("\"Pounds\"=dword:00000000"), std::string::npos);

    // The unit already checked: nothing written, but the log is reopened.
    fs::remove(SettingsFile());
    Find<QAction>("Metric1")->trigger();
    const std::string rewritten = SettingsText();
    // The Pounds value is not written again, because Metric was already checked.
    EXPECT_EQ(rewritten.find("\"Pounds\"=dword:00000000"), std::string::npos) << rewritten;
    EXPECT_TRUE(Find<QAction>("Imperial1")->isChecked());  // the defaults came back from the store
}

TEST_F(MainWindowTest, WindowAndHelpMenus) {
    Start();
    Find<QAction>("Calculate1")->trigger();
    // Calculate1 selects the page named Calculate; Entries1 then switches to Entries.
    const int page = Find<QTabWidget>("PageControl1")->currentIndex();
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->widget(page)->objectName(), "Calculate");
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->tabText(page), "Calculate");
    Find<QAction>("Entries1")->trigger();
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentWidget()->objectName(), "Entries");

    // Find1 calls help with HELP_KEY and empty data; Contents1 calls it with HELP_FINDER.
    Find<QAction>("Find1")->trigger();
    Find<QAction>("Contents1")->trigger();
    ASSERT_EQ(helpCalls.size(), 2u);
    EXPECT_EQ(helpCalls[0].helpFile, "Bodeloghlp.hlp");
    EXPECT_EQ(helpCalls[0].command, vcl::HELP_KEY);
    EXPECT_TRUE(helpCalls[0].data.isEmpty());
    EXPECT_EQ(helpCalls[1].command, vcl::HELP_FINDER);
}

TEST_F(MainWindowTest, DesignSizesAtRatioOne) {
    Start();
    QApplication::processEvents();
    // The design's size is the window's outside its frame (the offscreen
    // platform reports one), unless the running font needs more room.
    const QSize frame = MainForm->frameGeometry().size() - MainForm->size();
    // expandedTo keeps the larger of each dimension: if the hint plus frame were 600×450, the
    // expected size would be 618×450.
    EXPECT_EQ(MainForm->frameGeometry().size(),
              QSize(618, 414).expandedTo(MainForm->minimumSizeHint() + frame));
    const QFrame& buttons = *Find<QFrame>("Panel2");
    EXPECT_EQ(buttons.height(), 32);
    EXPECT_EQ(buttons.frameShape(), QFrame::Panel);
    EXPECT_EQ(buttons.frameShadow(), QFrame::Sunken);
    // Both buttons are 75×25 at y 4; the second starts at 88, 8 pixels after the first ends at 5 +
    // 75 = 80.
    EXPECT_EQ(Find<QPushButton>("AddTodayButton")->geometry(), QRect(5, 4, 75, 25));
    EXPECT_EQ(Find<QPushButton>("EditWeightButton")->geometry(), QRect(88, 4, 75, 25));
}

TEST_F(MainWindowTest, AutoEntryToggleIsStoredAndExitWritesNothing) {
    Start();
    // Each toggle writes Auto Entry at once: 0 after the first, 1 after the second.
    Find<QAction>("AutoEntryatStartup1")->trigger();
    EXPECT_FALSE(Find<QAction>("AutoEntryatStartup1")->isChecked());
    EXPECT_NE(SettingsText().find("\"Auto Entry\"=dword:00000000"), std::string::npos);
    Find<QAction>("AutoEntryatStartup1")->trigger();
    EXPECT_NE(SettingsText().find("\"Auto Entry\"=dword:00000001"), std::string::npos);

    const std::string before = SettingsText();
    // processEvents lets the close go through; the settings text must stay byte for byte as it
    // was.
    Find<QAction>("Exit1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(SettingsText(), before);
}

class EntryGridTest : public MainFormTest {
protected:
    // Reads the display text the grid's model gives for a cell.
    QString Cell(int row, int column) const {
        const QAbstractItemModel* model = Find<db::views::TDBGrid>("DBGrid1")->model();
        return model->data(model->index(row, column)).toString();
    }
    int Rows() const { return Find<db::views::TDBGrid>("DBGrid1")->model()->rowCount(); }
};

TEST_F(EntryGridTest, ShowsPoundsAndKilogramsWithOneDecimal) {
    WriteLog("Jane.db", {150.0, 0.5, 0.0});
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    Start();
    ASSERT_EQ(Rows(), 3);
    // Column 1 holds pounds and column 2 kilograms: 150 lb gives 68.0 kg.
    EXPECT_EQ(Cell(0, 1), "150.0");
    EXPECT_EQ(Cell(0, 2), "68.0");
    // Values below 1 lose their leading zero: 0.5 lb shows ".5", and 0.5 × 0.4536 ≈ 0.227 kg shows
    // ".2".
    EXPECT_EQ(Cell(1, 1), ".5");
    EXPECT_EQ(Cell(1, 2), ".2");
    EXPECT_EQ(Cell(2, 1), ".0");
    EXPECT_EQ(Cell(2, 2), ".0");
    // Column 0 holds the entry's date, which is only checked to be non-empty.
    EXPECT_FALSE(Cell(0, 0).isEmpty());
}

}  // namespace
