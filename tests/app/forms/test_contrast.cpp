// Every text of every page and dialog reads in the light and the dark
// scheme, measured on the pixels drawn: run once per font scale (see
// bodelog_fit_test), as the fit test is.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <QStyle>
#include <QTabWidget>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "backup/trestorebackupdlg.h"
#include "csv/timportdlg.h"
#include "help/helpfile.h"
#include "help/helpviewer.h"
#include "mainformtest.h"
#include "shell/taboutbox.h"
#include "shell/tmainform.h"
#include "shell/tsplashform.h"
#include "support/textcontrast.h"
#include "support/textfit.h"
#include "vcl/progressrun.h"
#include "vcl/schemepalette.h"
#include "weightlog/teditweightdlg.h"
#include "weightlog/tnewfiledlg.h"
#include "weightlog/ttodaysweightdlg.h"

namespace {

// ContrastFont is the first base of ContrastTest. Bases are built in declaration order, so
// UseFitTestFont runs before anything MainFormTest sets up.
struct ContrastFont {
    ContrastFont() { UseFitTestFont(); }
};

// Declared ahead so that ContrastCase can hold a function taking the fixture.
class ContrastTest;

// One window to measure: either a page of the main window, named by its object name, or a function
// that yields a dialog to show.
struct ContrastCase {
    const char* name;
    const char* page;  // the main window's page to show; null for a dialog
    // Called only when page is null. It returns a dialog object the program already has, or one
    // the case makes through Own so that the fixture owns it.
    QWidget* (*window)(ContrastTest& test);
    // Lets googletest print the case by its name in failure output.
    friend void PrintTo(const ContrastCase& c, std::ostream* out) { *out << c.name; }
};

// One case in one scheme, named by both.
struct SchemeCase {
    const char* scheme;  // the Colours item chosen
    ContrastCase form;
    friend void PrintTo(const SchemeCase& c, std::ostream* out) {
        *out << c.form.name << " in " << c.scheme;
    }
};

class ContrastTest : private ContrastFont,
                     public MainFormTest,
                     public ::testing::WithParamInterface<SchemeCase> {
public:
    // The style and palette are saved here and restored in the destructor, in the same order
    // SchemeKeeper uses: style first, then palette.
    ContrastTest()
        : MainFormTest(std::nullopt),
          style_(QApplication::style()->name()),
          palette_(QApplication::palette()) {}
    ~ContrastTest() override {
        QApplication::setStyle(style_);
        QApplication::setPalette(palette_);
    }

    // Keeps a window that a case made alive while it is measured, and destroys it with the
    // fixture.
    std::unique_ptr<QWidget> owned;  // a window the case makes itself

    template <class Window, class... Args>
    QWidget* Own(Args&&... args) {
        // Replacing owned destroys any window an earlier call made. The returned pointer stays
        // owned by the fixture and must not be deleted by the caller.
        owned = std::make_unique<Window>(std::forward<Args>(args)...);
        return owned.get();
    }

protected:
    // A log with ups and downs, so that every chart has bars and gauges of
    // many heights.
    void OpenLog() {
        // 400 weights falling 0.05 a day, with ripples of period 9 (+0.4 each step) and period 5
        // (-0.3 each step). For example, day 0 gives 180.0 and day 10 gives 180 - 0.5 + 0.4 - 0 =
        // 179.9.
        std::vector<double> weights;
        for (int day = 0; day < 400; ++day) {
            weights.push_back(180.0 - day * 0.05 + (day % 9) * 0.4 - (day % 5) * 0.3);
        }
        WriteLog("Contrast.db", weights);
        StoreSettings("Contrast.db", true, 150.0F, "Contrast");
        Start();
        form->Table1AfterPost();
    }

private:
    QString style_;
    QPalette palette_;
};

TEST_P(ContrastTest, EveryTextAndChartLineReads) {
    OpenLog();
    const SchemeCase& c = GetParam();
    // The scheme is chosen before any case window is made or shown, so windows the case builds
    // afterwards are built under it.
    Find<QAction>(c.scheme)->trigger();
    QApplication::processEvents();
    QWidget* window = form.get();
    // A page is measured inside the main form by making it the current tab. A dialog is shown by
    // itself and measured in place of the form.
    if (c.form.page != nullptr) {
        Find<QTabWidget>("PageControl1")->setCurrentWidget(form->findChild<QWidget*>(c.form.page));
    } else {
        window = c.form.window(*this);
        window->show();
    }
    // Lets pending layout, palette and paint events run before the pixels are read.
    QApplication::processEvents();
    // An empty list means every text passed. On failure, the list names each text that fell short.
    EXPECT_EQ(TextsThatDoNotRead(window, vcl::kTextContrast), std::vector<std::string>{});
    EXPECT_EQ(ChartLinesThatDoNotShow(window, vcl::kLineContrast), std::vector<std::string>{});
    // Links are measured from the palette: the text beside them stands out
    // more on the pixels.
    const QPalette& p = window->palette();
    EXPECT_GE(vcl::ContrastRatio(vcl::RgbOf(p.color(QPalette::Link)),
                                 vcl::RgbOf(p.color(QPalette::Base))),
              vcl::kTextContrast);
    // For the record of what was measured.
    std::printf("%s in %s: lowest text contrast %.2f\n", c.form.name, c.scheme,
                LowestTextContrast(window));
    // Only a dialog is hidden. The main form stays with the fixture, and an owned window is
    // destroyed with it.
    if (window != form.get()) {
        window->hide();
    }
}

// Seven pages, named by object name, and nine dialogs. Four dialogs are the program's own objects,
// returned as they are; the other five are made per case.
const std::vector<ContrastCase> kForms{
    {"MainPage", "Main", nullptr},
    {"WeekPage", "Week", nullptr},
    {"DayPage", "Day", nullptr},
    {"FuturePage", "Future", nullptr},
    {"GoalPage", "Goal", nullptr},
    {"CalculatePage", "Calculate", nullptr},
    {"EntriesPage", "Entries", nullptr},
    {"TodaysWeightDlg", nullptr, [](ContrastTest&) -> QWidget* { return TodaysWeightDlg; }},
    {"EditWeightDlg", nullptr, [](ContrastTest&) -> QWidget* { return EditWeightDlg; }},
    {"NewFileDlg", nullptr, [](ContrastTest&) -> QWidget* { return NewFileDlg; }},
    {"AboutBox", nullptr, [](ContrastTest&) -> QWidget* { return AboutBox; }},
    {"SplashForm", nullptr, [](ContrastTest& t) { return t.Own<TSplashForm>(); }},
    {"RestoreBackupDlg", nullptr,
     [](ContrastTest& t) {
         // The dialog is given an empty list of backups and the main form as parent.
         return t.Own<TRestoreBackupDlg>(std::vector<backup::Backup>{}, MainForm);
     }},
    {"ImportDlg", nullptr,
     [](ContrastTest& t) {
         QWidget* dialog = t.Own<TImportDlg>(MainForm);
         // A preview and one bad line are filled in so that the dialog's label and memo have text
         // to measure.
         static_cast<TImportDlg*>(dialog)->ShowPreview("weights.csv: a plain file\n\nNew days: 3",
                                                       "line 2: not a date", true);
         return dialog;
     }},
    {"HelpViewer", nullptr,
     [](ContrastTest& t) {
         auto* viewer = static_cast<help::HelpViewer*>(t.Own<help::HelpViewer>());
         viewer->SetHelpFile(help::HelpFile::Load(QStringLiteral(BODELOG_HELP_FILE)));
         viewer->ShowContext(8);  // a table and links
         // A fixed size keeps the help page's layout the same on every run.
         viewer->resize(640, 480);
         return static_cast<QWidget*>(viewer);
     }},
    {"ProgressDlg", nullptr,
     [](ContrastTest& t) -> QWidget* {
         const vcl::ProgressRequest request{"Add Today's Weight", "Filling the days you skipped.",
                                            "days filled", 10};
         // The progress dialog comes from the library's factory rather than Own, so it is put into
         // owned directly.
         t.owned = vcl::NewProgressDialog(request, MainForm);
         return t.owned.get();
     }},
};

// Pairs every case with Light and then with Dark; System is not measured. With the 16 cases in
// kForms, that makes 32 tests.
std::vector<SchemeCase> InBothSchemes() {
    std::vector<SchemeCase> cases;
    for (const char* scheme : {"ColoursLight1", "ColoursDark1"}) {
        for (const ContrastCase& form : kForms) {
            cases.push_back({scheme, form});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Forms, ContrastTest, ::testing::ValuesIn(InBothSchemes()),
                         [](const ::testing::TestParamInfo<SchemeCase>& param) {
                             // Names the tests like MainPage_Light or ProgressDlg_Dark. Any scheme
                             // other than ColoursDark1 is named Light.
                             return std::string(param.param.form.name) +
                                    (std::string(param.param.scheme) == "ColoursDark1" ? "_Dark"
                                                                                       : "_Light");
                         });

}  // namespace
