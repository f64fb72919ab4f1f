// Every text of every form fits its control at the running font: run once
// per font scale (see bodelog_fit_test), with the longest texts the forms
// can be given.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QProgressDialog>

#include "backup/backupstore.h"
#include "backup/trestorebackupdlg.h"
#include "csv/timportdlg.h"
#include "db/views/fieldtext.h"
#include "mainformtest.h"
#include "shell/taboutbox.h"
#include "shell/tmainform.h"
#include "shell/tsplashform.h"
#include "support/textfit.h"
#include "vcl/progressrun.h"
#include "weightlog/teditweightdlg.h"
#include "weightlog/tnewfiledlg.h"
#include "weightlog/ttodaysweightdlg.h"

namespace {

// The longest value a read-out shows.
constexpr const char* kLongestReadout = "-1234.5";

// The application font is set before the forms are made.
struct FitFont {
    FitFont() { UseFitTestFont(); }
};

class FitTest;

struct FitCase {
    const char* name;
    // The page of the main window to show; null for a dialog.
    const char* page;
    QDialog* (*dialog)(FitTest& test);
    friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class FitTest : private FitFont,
                public MainFormTest,
                public ::testing::WithParamInterface<FitCase> {
public:
    FitTest() : MainFormTest(std::nullopt) {}

    std::unique_ptr<TSplashForm> splash;
    std::unique_ptr<QDialog> owned;  // a dialog the case makes itself

    // The Restore Backup dialog listing two copies of the log.
    QDialog* RestoreBackupDlg() {
        const auto store = backup::BackupStore::FromEnvironment();
        backup::BackupTime made = backup::LocalTimeNow();
        store.Make("Fit.db", made);
        made.day -= std::chrono::days{1};
        store.Make("Fit.db", made);
        owned = std::make_unique<TRestoreBackupDlg>(store.List("Fit.db"), form.get());
        return owned.get();
    }

    // The import dialog with the longest preview it shows.
    QDialog* ImportDlg() {
        auto dialog = std::make_unique<TImportDlg>(form.get());
        dialog->ShowPreview(
            "Weights from the bathroom scales, 1999 to 2026.csv: a plain file of dates and "
            "weights\n\nNew days: 36525\nDays equal to the log's: 36525\nDays that differ "
            "from the log's: 36525, replaced by the file's\nDays filled with the weight of the "
            "day before: 36525\nLines whose date an earlier line had: 36525 (the later one "
            "counts)\nBad lines, skipped: 36525",
            "line 1000000: a weight below 0 or above 999.5", true);
        owned = std::move(dialog);
        return owned.get();
    }

    // The gap fill's progress at its last step of ten years.
    QDialog* ProgressDlg() {
        const vcl::ProgressRequest request{"Add Today's Weight",
                                           "Filling the days you skipped with your last weight.",
                                           "days filled", 3653};
        auto dialog = vcl::NewProgressDialog(request, form.get());
        dialog->setLabelText(vcl::ProgressText(request, 3653));
        dialog->setValue(3653);
        owned = std::move(dialog);
        return owned.get();
    }

    // The History page's read-outs at their longest, with a date of two-digit
    // days and months.
    void ShowLongestHistoryReadouts() {
        const std::vector<std::pair<const char*, QString>> longest{
            {"HistoryTrendLabel", "Trend: 999.5 lb"},
            {"HistoryRateLabel", "Gaining 999.5 lb a week"},
            {"HistoryChangeLabel", "Down 999.5 lb since 31/12/2026"},
            {"HistoryLowLabel", "Lowest: 999.5 lb on 31/12/2026"},
            {"HistoryHighLabel", "Highest: 999.5 lb on 31/12/2026"},
            {"HistoryPointLabel", "31/12/2026: 999.5 lb, trend 999.5 lb"},
            {"HistoryGoalLabel",
             "Goal 999.5 lb: around 31/12/2026 (between 31/12/2026 and 31/12/2026)"}};
        for (const auto& [name, text] : longest) {
            Find<QLabel>(name)->setText(text);
        }
    }

protected:
    // A log whose current entry's date has two-digit days and months.
    void OpenLog() {
        WriteLog("Fit.db", std::vector<double>(362, 150.0));
        StoreSettings("Fit.db", true, 150.0F, "Fit");
        Start();
        form->Table1.Last();
    }

    void ShowLongestReadouts() {
        for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
            if (edit->isReadOnly()) {
                edit->setText(kLongestReadout);
                edit->setCursorPosition(0);
            }
        }
        // The widest date, the longest number FloatToStr writes, a century of entries.
        Find<QLabel>("BadEntryLabel")
            ->setText(
                db::views::ShortDateText(std::chrono::sys_days{std::chrono::year{2028} / 12 / 28},
                                         QLocale::system()) +
                " holds -1.23456789012346E-300, which is not a weight: correct or delete "
                "it (and 36524 more like it)");
    }
};

TEST_P(FitTest, EveryTextFits) {
    OpenLog();
    ShowLongestReadouts();
    const FitCase& c = GetParam();
    QWidget* window = form.get();
    if (c.page != nullptr) {
        Find<QTabWidget>("PageControl1")->setCurrentWidget(form->findChild<QWidget*>(c.page));
        if (std::string(c.page) == "History") {
            ShowLongestHistoryReadouts();
        }
    } else {
        window = c.dialog(*this);
        window->show();
    }
    QApplication::processEvents();
    EXPECT_EQ(TextsThatDoNotFit(window), std::vector<std::string>{})
        << "font " << QApplication::font().family().toStdString() << " "
        << QApplication::font().pointSizeF();
    if (window != form.get()) {
        window->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FitTest,
    ::testing::Values(
        FitCase{"MainPage", "Main", {}}, FitCase{"WeekPage", "Week", {}},
        FitCase{"DayPage", "Day", {}}, FitCase{"FuturePage", "Future", {}},
        FitCase{"GoalPage", "Goal", {}}, FitCase{"CalculatePage", "Calculate", {}},
        FitCase{"EntriesPage", "Entries", {}}, FitCase{"HistoryPage", "History", {}},
        FitCase{"TodaysWeightDlg", nullptr, [](FitTest&) -> QDialog* { return TodaysWeightDlg; }},
        FitCase{"EditWeightDlg", nullptr, [](FitTest&) -> QDialog* { return EditWeightDlg; }},
        FitCase{"NewFileDlg", nullptr, [](FitTest&) -> QDialog* { return NewFileDlg; }},
        FitCase{"AboutBox", nullptr, [](FitTest&) -> QDialog* { return AboutBox; }},
        FitCase{"RestoreBackupDlg", nullptr,
                [](FitTest& test) -> QDialog* { return test.RestoreBackupDlg(); }},
        FitCase{"ImportDlg", nullptr, [](FitTest& test) -> QDialog* { return test.ImportDlg(); }},
        FitCase{"ProgressDlg", nullptr,
                [](FitTest& test) -> QDialog* { return test.ProgressDlg(); }},
        FitCase{"SplashForm", nullptr,
                [](FitTest& test) -> QDialog* {
                    test.splash = std::make_unique<TSplashForm>();
                    return test.splash.get();
                }}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

}  // namespace
