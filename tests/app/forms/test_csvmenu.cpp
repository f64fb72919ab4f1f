// File > Export... and File > Import... in the main window: the items
// follow the open log, the export writes the log where the user chose, and
// the import previews before it changes the log once, whole.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

#include <filesystem>

#include "entrytest.h"
#include "shell/tmainform.h"
#include "support/tempfolder.h"
#include "vcl/helpcontext.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::days;

class CsvMenuTest : public EntryTest {
protected:
    // Jane's log of 150, 151 and 152 from Day(0); today is Day(40).
    void OpenJane() { OpenLog({150.0, 151.0, 152.0}, true, Day(40)); }

    // Both of the log's files together; equal bytes before and after show that nothing was
    // written.
    static std::string LogBytes() { return ReadTextFile("Jane.db") + ReadTextFile("Jane.PX"); }

    // Chooses the file in the open dialog and answers the import dialog:
    // act on it, note its preview, press Import or Cancel.
    void ImportFile(const std::string& name, const std::string& text,
                    std::function<void(QDialog&)> act, bool import) {
        // The file is written under the working directory and its absolute path is queued as the
        // open dialog's answer. The import dialog's script is queued too, and only then is Import1
        // triggered, so both answers are waiting when the dialogs appear.
        WriteTextFile(fs::current_path() / name, text);
        fileChoices.push_back(QString::fromStdString((fs::current_path() / name).string()));
        // The preview, bad lines and OK state are read after act has run, so they reflect the
        // choices act made in the dialog.
        formScript.push_back([this, act = std::move(act), import](QDialog& dialog) {
            if (act) {
                act(dialog);
            }
            preview = dialog.findChild<QLabel*>("PreviewLabel")->text();
            badLines = dialog.findChild<QPlainTextEdit*>("BadLinesMemo")->toPlainText();
            importEnabled = dialog.findChild<QPushButton*>("OKBtn")->isEnabled();
            // The returned result stands for pressing Import or Cancel.
            return import ? vcl::ModalResult::OK : vcl::ModalResult::Cancel;
        });
        Find<QAction>("Import1")->trigger();
    }

    void CountSaves() {
        // BeforeSave is wrapped so that saves counts each save of the table.
        MainForm->Table1.BeforeSave = [this](db::TTable&) { ++saves; };
    }

    QString preview;
    QString badLines;
    bool importEnabled = false;
    int saves = 0;
};

TEST_F(CsvMenuTest, ItemsComeAfterOpenWithTheirHelpAndFollowTheOpenLog) {
    // Index 0 is not checked. Open, Export and Import must follow it in that order, and both items
    // stay disabled until a log is open.
    const QList<QAction*> items = Find<QAction>("File1")->menu()->actions();
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ(items[1]->objectName(), "Open1");
    EXPECT_EQ(items[2]->objectName(), "Export1");
    EXPECT_EQ(items[3]->objectName(), "Import1");
    EXPECT_EQ(Find<QAction>("Export1")->text(), "&Export...");
    EXPECT_EQ(Find<QAction>("Import1")->text(), "&Import...");
    EXPECT_EQ(vcl::HelpContext(Find<QAction>("Export1")), 24);
    EXPECT_EQ(vcl::HelpContext(Find<QAction>("Import1")), 25);
    EXPECT_FALSE(Find<QAction>("Export1")->isEnabled());
    EXPECT_FALSE(Find<QAction>("Import1")->isEnabled());
    OpenJane();
    EXPECT_TRUE(Find<QAction>("Export1")->isEnabled());
    EXPECT_TRUE(Find<QAction>("Import1")->isEnabled());
    MainForm->Table1.Close();
    // Closing the table disables Export again.
    EXPECT_FALSE(Find<QAction>("Export1")->isEnabled());
}

TEST_F(CsvMenuTest, ExportOffersThePersonsFileInDocumentsAndWritesTheLog) {
    OpenJane();
    const fs::path target = home() / "out" / "jane.csv";
    fs::create_directories(target.parent_path());
    // The target path is queued as the save dialog's answer. The request itself must offer the
    // person's name in Documents, with csv as the extension.
    saveChoices.push_back(QString::fromStdString(target.string()));
    Find<QAction>("Export1")->trigger();
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].initialPath,
              QString::fromStdString((home() / "Documents" / "Jane.csv").string()));
    EXPECT_EQ(saveRequests[0].defaultExtension, "csv");
    // One row per day, in pounds and kilograms; for example, 150 lb is written as 68.0 kg.
    EXPECT_EQ(ReadTextFile(target),
              "date,weight_lb,weight_kg\n2026-01-01,150,68.0\n"
              "2026-01-02,151,68.5\n2026-01-03,152,68.9\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Export");
    EXPECT_TRUE(messages[0].text.startsWith("3 days exported to "))
        << messages[0].text.toStdString();
}

TEST_F(CsvMenuTest, ExportCancelledWritesNothing) {
    OpenJane();
    // No save choice is queued, so the save dialog comes back cancelled. That gives one request,
    // no file and no message.
    Find<QAction>("Export1")->trigger();
    EXPECT_EQ(saveRequests.size(), 1u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CsvMenuTest, ImportPreviewsThenWritesOnceWithOnePassAndTheGridOnTheNewest) {
    OpenJane();
    WatchPosts();
    CountSaves();
    ImportFile("more.csv",
               "date,weight_lb,weight_kg\n2026-01-02,151,68.5\n2026-01-03,155,70.3\n"
               "someday,1,1\n2026-01-06,149,67.6\n",
               {}, true);
    EXPECT_EQ(
        preview.toStdString(),
        "more.csv: a Bodelog export\n\nFirst day: 2026-01-02, 151.0 lb (68.5 kg)\n"
        "Last day: 2026-01-06, 149.0 lb (67.6 kg)\n\nNew days: 1\nDays equal to the log's: 1\n"
        "Days that differ from the log's: 1, kept as they are\n"
        "Days filled with the weight of the day before: 2\nBad lines, skipped: 1");
    EXPECT_EQ(badLines, "line 4: not a date\n");
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), 150.0},
                                             {Day(1), 151.0},
                                             {Day(2), 152.0},
                                             {Day(3), 152.0},
                                             {Day(4), 152.0},
                                             {Day(5), 149.0}}));
    // The whole import reaches the table as one save and a single post.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(postsWhileSuspended, std::vector<bool>{false});
    // The grid ends on the sixth record, the newest day, and the main edit shows its weight.
    EXPECT_EQ(MainForm->Table1.RecNo(), 6);
    EXPECT_EQ(Find<QLineEdit>("MainEdit1")->text(), "149");
}

TEST_F(CsvMenuTest, CancelInThePreviewChangesNothing) {
    OpenJane();
    const std::string before = LogBytes();
    // A plain file with a semicolon and no header. The preview counts one new day, but Cancel
    // leaves the log's bytes unchanged.
    ImportFile("more.csv", "2026-01-10;140\n", {}, false);
    EXPECT_TRUE(preview.contains("New days: 1")) << preview.toStdString();
    EXPECT_EQ(LogBytes(), before);
    EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(CsvMenuTest, APlainFilesUnitAndReplacingFollowTheChoiceInThePreview) {
    OpenJane();
    ImportFile(
        "scale.csv", "2026-01-02;68\n",
        [](QDialog& dialog) {
            dialog.findChild<QRadioButton*>("KilogramsButton")->click();
            dialog.findChild<QCheckBox*>("ReplaceBox")->click();
        },
        true);
    EXPECT_TRUE(preview.contains("Days that differ from the log's: 1, replaced by the file's"))
        << preview.toStdString();
    // 68 kg x 2.205 = 149.94, stored as 149.9 as the metric entry stores it.
    EXPECT_EQ(Entries()[1], (Entry{Day(1), 149.9}));
}

// An import that replaces days copies the log first, and without that copy
// changes nothing; one that only adds days goes ahead like any change.
TEST_F(CsvMenuTest, AnImportThatReplacesDaysNeedsACopyOfTheLogFirst) {
    OpenJane();
    WriteTextFile(home() / "plain", "a file");
    ::setenv("XDG_DATA_HOME", (home() / "plain" / "data").c_str(), 1);
    const std::string before = LogBytes();
    const auto replace = [](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("ReplaceBox")->click();
    };
    ImportFile("scale.csv", "2026-01-02;140\n", replace, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Stop);
    const std::string text = messages[0].text.toStdString();
    EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
    EXPECT_NE(text.find("The log was left as it is"), std::string::npos) << text;
    EXPECT_EQ(LogBytes(), before);
    EXPECT_EQ(Entries()[1], (Entry{Day(1), 151.0}));

    // This import only adds Day(3), so it goes ahead without the copy and raises a single warning.
    ImportFile("more.csv", "2026-01-04;140\n", replace, true);
    EXPECT_EQ(Entries().back(), (Entry{Day(3), 140.0}));
    EXPECT_EQ(messages.size(), 2u);  // the one warning of a change without a copy
    EXPECT_EQ(messages[1].icon, vcl::MessageIcon::Warning);
}

TEST_F(CsvMenuTest, AFileTheLogAlreadyHoldsCannotBeImported) {
    OpenJane();
    // The file's only day is already in the log, so OK stays disabled and the preview says there
    // is nothing new.
    ImportFile("same.csv", "date,weight_lb,weight_kg\n2026-01-01,150,68.0\n", {}, false);
    EXPECT_FALSE(importEnabled);
    EXPECT_TRUE(preview.contains("The log already holds everything in the file."));
}

TEST_F(CsvMenuTest, ALongReadShowsProgressAndItsCancelImportsNothing) {
    OpenJane();
    const std::string before = LogBytes();
    std::string text;
    // 20000 lines of 15 bytes each come to about 300000 bytes, so the read is many kilobyte steps.
    // A zero delay shows progress at once, and answering false cancels it.
    for (int i = 0; i < 20000; ++i) {
        text += "2026-01-05,150\n";
    }
    application->SetProgressDelay(std::chrono::milliseconds{0});
    progressAnswer = [](int) { return false; };
    ImportFile("big.csv", text, {}, true);
    ASSERT_FALSE(progressShown.empty());
    EXPECT_EQ(progressShown.front().caption, "Import");
    EXPECT_EQ(progressShown.front().steps, "kilobytes read");
    // A cancelled read leaves nothing to import, so OK stays disabled.
    EXPECT_FALSE(importEnabled);
    EXPECT_TRUE(preview.contains("reading was cancelled")) << preview.toStdString();
    EXPECT_EQ(LogBytes(), before);
}

// 70.2 kg are 154.8 lb, 71.2 kg 157.0 lb.
const char* const kTrale =
    "# This file was created with trale.\n#Date weight[kg]\n"
    "2026-01-05T21:00:00.000 70.2000000000\n2026-01-05T07:00:00.000 71.2000000000\n";

TEST_F(CsvMenuTest, AnotherProgramsExportIsNamedWithItsUnitWeighingsAndDays) {
    OpenJane();
    bool unitChoice = true;
    // The evening weighing is listed first. With the second SeveralBox choice, the day gets 157.0
    // lb, the 71.2 kg weighing.
    ImportFile(
        "trale.txt", kTrale,
        [&unitChoice](QDialog& dialog) {
            // The file states its unit, so the Pounds choice is disabled.
            unitChoice = dialog.findChild<QRadioButton*>("PoundsButton")->isEnabled();
            dialog.findChild<QComboBox*>("SeveralBox")->setCurrentIndex(1);
        },
        true);
    EXPECT_TRUE(
        preview.startsWith("trale.txt: trale export, kg, 2 weighings on 1 day from "
                           "2026-01-05 to 2026-01-05\n\nFirst day: 2026-01-05, 157.0 lb "
                           "(71.2 kg)"))
        << preview.toStdString();
    EXPECT_FALSE(unitChoice);
    EXPECT_EQ(Entries().back(), (Entry{Day(4), 157.0}));
}

TEST_F(CsvMenuTest, AWrongGuessIsPutRightByPickingTheReader) {
    OpenJane();
    QString guessed;
    // The header-only guess reads the file as plain. Picking the reader re-reads it with the unit
    // as chosen, and 150.2 is stored as read.
    ImportFile(
        "weights.csv", "date,weight\n2026-01-05T07:12:31,150.2\n",
        [&guessed](QDialog& dialog) {
            guessed = dialog.findChild<QLabel*>("PreviewLabel")->text();
            dialog.findChild<QComboBox*>("ReaderBox")->setCurrentText("GNOME Health");
        },
        true);
    EXPECT_TRUE(guessed.contains("a plain file of dates and weights")) << guessed.toStdString();
    EXPECT_TRUE(preview.contains("GNOME Health export, unit as chosen, 1 weighing on 1 day"))
        << preview.toStdString();
    EXPECT_EQ(Entries().back(), (Entry{Day(4), 150.2}));
}

TEST_F(CsvMenuTest, MoreThanAYearFilledWaitsForTheBox) {
    OpenJane();
    bool enabledBefore = true;
    // The two weighings are 401 days apart, so 400 days between them are filled. Adding the two
    // weighed days gives 402 new entries, and OK waits until LongFillBox is ticked.
    ImportFile(
        "trale.txt",
        "# This file was created with trale.\n2025-02-05T07:00:00.000 70.2\n"
        "2024-01-01T07:00:00.000 72.5\n",
        [&enabledBefore](QDialog& dialog) {
            enabledBefore = dialog.findChild<QPushButton*>("OKBtn")->isEnabled();
            dialog.findChild<QCheckBox*>("LongFillBox")->click();
        },
        true);
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(importEnabled);
    EXPECT_TRUE(preview.contains("The import would fill 400 days in a row from 2024-01-02"))
        << preview.toStdString();
    EXPECT_EQ(Entries().size(), 3u + 402u);
}

TEST_F(CsvMenuTest, AMedianFarFromTheNewestWeightWarnsOfTheUnit) {
    OpenJane();
    // 68 and 69 read in the default unit are far from 152 lb, so the preview warns. Read as
    // kilograms, they come to about 150 lb and the warning goes away.
    ImportFile("scale.csv", "2026-01-10;68\n2026-01-11;69\n", {}, false);
    EXPECT_TRUE(
        preview.contains("far from the log's newest weight (152.0 lb): check that the "
                         "unit is right"))
        << preview.toStdString();
    ImportFile(
        "scale.csv", "2026-01-10;68\n2026-01-11;69\n",
        [](QDialog& dialog) { dialog.findChild<QRadioButton*>("KilogramsButton")->click(); },
        false);
    EXPECT_FALSE(preview.contains("check that the unit")) << preview.toStdString();
}

// Fitbit writes a file a month: one of a folder of them offers the whole
// folder, read as one; No reads the one file chosen.
TEST_F(CsvMenuTest, OneOfAFolderOfFitbitFilesOffersTheWholeFolder) {
    OpenJane();
    fs::create_directory("fitbit");
    // This second file, plus the chosen one that ImportFile writes, makes a folder of two.
    WriteTextFile("fitbit/weight-2026-01-20.json",
                  R"([{"logId":2,"weight":141,"date":"01/20/26","time":"07:00:00"}])");
    const std::string chosen = "fitbit/weight-2026-01-10.json";
    const std::string text = R"([{"logId":1,"weight":140,"date":"01/10/26","time":"07:00:00"}])";
    // No reads only the chosen file: 1 weighing. Yes then reads both, and the newest, 141, lands
    // on Day(19).
    messageAnswers = {vcl::ModalResult::No};
    ImportFile(chosen, text, {}, false);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "weight-2026-01-10.json is one of 2 Fitbit weight files in " +
                  QString::fromStdString((fs::current_path() / "fitbit").string()) +
                  ". Import them all as one?");
    EXPECT_EQ(messages[0].defaultButton, vcl::ModalResult::Yes);
    EXPECT_TRUE(preview.contains("1 weighing on 1 day")) << preview.toStdString();

    messageAnswers = {vcl::ModalResult::Yes};
    ImportFile(chosen, text, {}, true);
    EXPECT_TRUE(preview.contains("2 weighings on 2 days")) << preview.toStdString();
    EXPECT_EQ(Entries().back(), (Entry{Day(19), 141.0}));
}

// Chosen in the open dialog, a FIFO, a device or a folder is refused with
// a message before the import dialog opens, and the log is left alone.
TEST_F(CsvMenuTest, InputThatIsNotAFileIsRefusedAtOnce) {
    OpenJane();
    const std::string before = LogBytes();
    // A named pipe, a device and a folder named like a CSV file. Each is refused before any import
    // dialog, so no script is queued for it.
    ASSERT_EQ(::mkfifo("pipe.csv", 0600), 0);
    fs::create_directory("folder.csv");
    const std::vector<std::pair<std::string, QString>> inputs{
        {(fs::current_path() / "pipe.csv").string(), "it is a pipe (FIFO), not a file"},
        {"/dev/zero", "it is a device, not a file"},
        {(fs::current_path() / "folder.csv").string(),
         "it is a folder, not a file, and holds no Fitbit weight files"}};
    for (const auto& [input, says] : inputs) {
        fileChoices.push_back(QString::fromStdString(input));
        Find<QAction>("Import1")->trigger();
    }
    // One Stop message per input, in the order they were chosen, naming the path and what it is.
    ASSERT_EQ(messages.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(messages[i].text, "Cannot read '" + QString::fromStdString(inputs[i].first) +
                                        "': " + inputs[i].second + ".");
        EXPECT_EQ(messages[i].icon, vcl::MessageIcon::Stop);
    }
    EXPECT_TRUE(formsShown.empty());
    EXPECT_EQ(LogBytes(), before);
}

}  // namespace
