// Every text of every form fits its control at the running font: run once
// per font scale (see bodelog_fit_test), with the longest texts the forms
// can be given.
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "mainformtest.h"
#include "shell/taboutbox.h"
#include "shell/tmainform.h"
#include "shell/tsplashform.h"
#include "support/textfit.h"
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
    }
};

TEST_P(FitTest, EveryTextFits) {
    OpenLog();
    ShowLongestReadouts();
    const FitCase& c = GetParam();
    QWidget* window = form.get();
    if (c.page != nullptr) {
        form->PageControl1->setCurrentWidget(form->findChild<QWidget*>(c.page));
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
        FitCase{"EntriesPage", "Entries", {}},
        FitCase{"TodaysWeightDlg", nullptr, [](FitTest&) -> QDialog* { return TodaysWeightDlg; }},
        FitCase{"EditWeightDlg", nullptr, [](FitTest&) -> QDialog* { return EditWeightDlg; }},
        FitCase{"NewFileDlg", nullptr, [](FitTest&) -> QDialog* { return NewFileDlg; }},
        FitCase{"AboutBox", nullptr, [](FitTest&) -> QDialog* { return AboutBox; }},
        FitCase{"SplashForm", nullptr,
                [](FitTest& test) -> QDialog* {
                    test.splash = std::make_unique<TSplashForm>();
                    return test.splash.get();
                }}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

}  // namespace
