// The Colours submenu: where it stands, what it stores and that a choice
// recolours every window at once.
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>

#include <memory>
#include <string>
#include <vector>

#include "mainformtest.h"
#include "shell/settingsstore.h"
#include "shell/tmainform.h"
#include "vcl/helpcontext.h"
#include "vcl/schemepalette.h"
#include "vcl/tchartarea.h"
#include "vcl/tshape.h"

namespace {

// Settings text the test expects after Dark is chosen: a section whose Colours value is dark. It
// is searched for as a substring of SettingsText(), so its quoting, escaped backslashes and line
// ending must match what the store writes character for character.
constexpr const char* kDarkSection =
    "[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog\\Appearance]\n\"Colours\"=\"dark\"\n";

// A test that switches schemes leaves the application's style and palette
// as it found them, for the forms of the tests after it.
class SchemeKeeper {
public:
    // Records the style by name and a copy of the palette when the fixture is built, which is
    // before the test body chooses any scheme.
    SchemeKeeper() : style_(QApplication::style()->name()), palette_(QApplication::palette()) {}
    // The style is restored before the palette because setting a style in Qt puts the application
    // palette back to that style's default. The other order would lose the saved palette.
    ~SchemeKeeper() {
        QApplication::setStyle(style_);
        QApplication::setPalette(palette_);
    }
    // Copying is deleted so that a single keeper restores the saved state, once.
    SchemeKeeper(const SchemeKeeper&) = delete;
    SchemeKeeper& operator=(const SchemeKeeper&) = delete;

private:
    QString style_;
    QPalette palette_;
};

// The SchemeKeeper member is destroyed before the MainFormTest base, so the scheme is put back
// while the base's objects still exist.
class ColoursTest : public MainFormTest {
protected:
    // Chooses the menu item; the windows hear of the new palette from the
    // event loop.
    static void Choose(const char* item) {
        // trigger() acts as a click on the menu item, so the exclusive group moves the check mark
        // too. processEvents() then delivers the palette change to the windows before the test
        // reads them.
        Find<QAction>(item)->trigger();
        QApplication::processEvents();
    }

    // Writes a log of 70 weights, each 150.0, and the settings that open it, then starts the form.
    // This way the edit, panel, shape and chart all have something to show when they are
    // recoloured.
    void OpenJane() {
        WriteLog("Jane.db", std::vector<double>(70, 150.0));
        StoreSettings("Jane.db", true, 140.0F, "Jane");
        Start();
    }

    SchemeKeeper keeper;
};

// Contrast of a widget's own active WindowText against its own active Window. The widget's palette
// is used, not the application's, so a label that adjusted its text colour is measured as it
// draws.
double TextContrast(const QWidget* widget) {
    const QPalette& p = widget->palette();
    return vcl::ContrastRatio(vcl::RgbOf(p.color(QPalette::Active, QPalette::WindowText)),
                              vcl::RgbOf(p.color(QPalette::Active, QPalette::Window)));
}

TEST_F(ColoursTest, SubmenuFollowsMetricAfterASeparatorAndStartsAtSystem) {
    Start();
    const QList<QAction*> options = Find<QMenu>("Options1")->actions();
    const qsizetype metric = options.indexOf(Find<QAction>("Metric1"));
    // This assertion makes Colours1 the last item of Options1. If Metric1 sits at index m and the
    // list has m + 3 items, the separator must be at m + 1 and Colours1 at m + 2. If Metric1 were
    // absent, indexOf gives -1 and the list would have to hold exactly 2 items.
    ASSERT_EQ(options.size(), metric + 3);
    EXPECT_TRUE(options[metric + 1]->isSeparator());
    EXPECT_EQ(options[metric + 2], Find<QAction>("Colours1"));
    EXPECT_EQ(Find<QAction>("Colours1")->text(), "&Colours");
    EXPECT_EQ(vcl::HelpContext(Find<QAction>("Colours1")), 28);

    // Expected object names and texts in menu order; the & marks each item's mnemonic letter.
    const std::vector<std::pair<const char*, const char*>> items{
        {"ColoursSystem1", "&System"}, {"ColoursLight1", "&Light"}, {"ColoursDark1", "&Dark"}};
    const QList<QAction*> colours = Find<QMenu>("Colours1")->actions();
    ASSERT_EQ(colours.size(), 3);
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* item = colours[static_cast<qsizetype>(i)];
        EXPECT_EQ(item->objectName(), items[i].first);
        EXPECT_EQ(item->text(), items[i].second);
        EXPECT_EQ(vcl::HelpContext(item), 28);
        EXPECT_TRUE(item->actionGroup()->isExclusive());
        // i == 0 holds only for System, so System must be the single item checked at first start.
        EXPECT_EQ(item->isChecked(), i == 0) << items[i].first;
    }
    // With nothing chosen yet, no Appearance section is written at all; System is the default that
    // needs no stored value.
    EXPECT_EQ(SettingsText().find("Appearance"), std::string::npos) << SettingsText();
}

TEST_F(ColoursTest, DarkRecoloursAtOnceIsStoredAndComesBackAtTheNextStart) {
    OpenJane();
    Choose("ColoursDark1");
    EXPECT_TRUE(Find<QAction>("ColoursDark1")->isChecked());
    EXPECT_FALSE(Find<QAction>("ColoursSystem1")->isChecked());
    // The choice is stored at once: the section is already in the settings text before any
    // restart.
    EXPECT_NE(SettingsText().find(kDarkSection), std::string::npos) << SettingsText();
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");

    // What the windows took from the light palette follows the dark one.
    const QPalette dark = QApplication::palette();
    EXPECT_TRUE(vcl::IsDark(dark));
    EXPECT_TRUE(vcl::IsDark(Find<QLineEdit>("MainEdit1")->palette()));
    // Each widget is compared with the dark palette role the test expects it to draw from, and
    // that role need not match its own. The edit's Base is compared with Button, and the panel's
    // Window with the inactive Highlight.
    EXPECT_EQ(Find<QLineEdit>("MainEdit1")->palette().color(QPalette::Base),
              dark.color(QPalette::Button));
    EXPECT_EQ(Find<QLabel>("Panel1")->palette().color(QPalette::Window),
              dark.color(QPalette::Inactive, QPalette::Highlight));
    EXPECT_EQ(Find<vcl::TShape>("WeekShape1")->BrushColor(), dark.color(QPalette::Highlight));
    EXPECT_EQ(Find<vcl::TChartArea>("AvgChart")->palette().color(QPalette::Base),
              dark.color(QPalette::Base));
    // The maroon texts keep their hue and gain the contrast they need.
    for (const char* maroon : {"RatingLabel", "Label48", "Calorie1"}) {
        EXPECT_GE(TextContrast(Find<QLabel>(maroon)), vcl::kTextContrast) << maroon;
        // Red above green is the check that the label's text is still maroon after its contrast
        // was raised.
        EXPECT_GT(Find<QLabel>(maroon)->palette().color(QPalette::WindowText).red(),
                  Find<QLabel>(maroon)->palette().color(QPalette::WindowText).green());
    }

    // A second main form built now reads the stored settings. Finding Dark checked in it shows
    // that the choice survives a restart. The form lives until the end of the test.
    const TMainForm restarted;
    EXPECT_TRUE(restarted.findChild<QAction*>("ColoursDark1")->isChecked());

    // Light must undo dark in both the application palette and the widgets, and must store
    // "light". System is then stored explicitly as "system", unlike at first start, where no value
    // exists at all.
    Choose("ColoursLight1");
    EXPECT_FALSE(vcl::IsDark(QApplication::palette()));
    EXPECT_FALSE(vcl::IsDark(Find<QLineEdit>("MainEdit1")->palette()));
    EXPECT_NE(SettingsText().find("\"Colours\"=\"light\""), std::string::npos);
    Choose("ColoursSystem1");
    EXPECT_NE(SettingsText().find("\"Colours\"=\"system\""), std::string::npos);
}

// Every scheme keeps the highlight readable under its text and visible as
// a chart's bars on the window and the ground.
TEST_F(ColoursTest, HighlightReadsInEveryScheme) {
    Start();
    for (const char* item : {"ColoursSystem1", "ColoursLight1", "ColoursDark1"}) {
        Choose(item);
        const QPalette p = QApplication::palette();
        const vcl::Rgb highlight = vcl::RgbOf(p.color(QPalette::Highlight));
        // Text drawn on the highlight is held to kTextContrast. The highlight used as a bar is
        // held to kLineContrast against both Window and Base below.
        EXPECT_GE(vcl::ContrastRatio(highlight, vcl::RgbOf(p.color(QPalette::HighlightedText))),
                  vcl::kTextContrast)
            << item;
        for (const auto ground : {QPalette::Window, QPalette::Base}) {
            EXPECT_GE(vcl::ContrastRatio(highlight, vcl::RgbOf(p.color(ground))),
                      vcl::kLineContrast)
                << item;
        }
    }
}

}  // namespace
