/*
 * Tests TextsThatDoNotFit on a window of widgets. For each kind of widget in kCases it makes one
 * widget named Probe, either with room for its text, expecting no lines, or with too little,
 * expecting exactly one line that starts with the case's reported text. Two further tests check a
 * line's wording, which gives the room needed and the room had, and check that hidden widgets and
 * separate windows are passed over.
 */
#include "support/textfit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include <ostream>
#include <string>
#include <vector>

namespace {

const QString kText = QStringLiteral("Weight in pounds");
const QString kLongText = QStringLiteral("Entries made before the first weighing are kept");

// Room for a widget's text: its size hint and some, or half its width.
void Place(QWidget* widget, bool cut) {
    const QSize hint = widget->sizeHint();
    // Adds 20 across and 6 down to the size hint, so only the halved width ever cuts the text.
    widget->setGeometry(10, 10, cut ? hint.width() / 2 : hint.width() + 20, hint.height() + 6);
}

int TextWidth(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().horizontalAdvance(text);
}

template <typename Widget>
Widget* Probe(QWidget& window, const QString& text) {
    // Parented to the window, which owns and deletes it; the name Probe is what the reported lines
    // quote.
    auto* widget = new Widget(text, &window);
    widget->setObjectName("Probe");
    return widget;
}

struct FitCase {
    const char* name;
    // Puts a widget named Probe that shows its text into the window, with
    // room for the text or with too little.
    void (*make)(QWidget& window, bool cut);
    const char* reported;  // the start of the line a cut text gives
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

// The lambdas capture nothing, so they convert to the plain function pointer that make holds.
const FitCase kCases[] = {
    {"Label", [](QWidget& w, bool cut) { Place(Probe<QLabel>(w, kText), cut); },
     "QLabel 'Probe' text \"Weight in pounds\""},
    {"PushButton", [](QWidget& w, bool cut) { Place(Probe<QPushButton>(w, kText), cut); },
     "QPushButton 'Probe' text \"Weight in pounds\""},
    {"CheckBox", [](QWidget& w, bool cut) { Place(Probe<QCheckBox>(w, kText), cut); },
     "QCheckBox 'Probe' text \"Weight in pounds\""},
    {"RadioButton", [](QWidget& w, bool cut) { Place(Probe<QRadioButton>(w, kText), cut); },
     "QRadioButton 'Probe' text \"Weight in pounds\""},
    {"LineEdit",
     [](QWidget& w, bool cut) {
         auto* edit = Probe<QLineEdit>(w, kText);
         // Sized from the text's own width, 40 over it or half of it.
         const int width = TextWidth(edit, kText);
         edit->setGeometry(10, 10, cut ? width / 2 : width + 40, edit->sizeHint().height());
     },
     "QLineEdit 'Probe' text \"Weight in pounds\""},
    {"GroupBoxTitle",
     [](QWidget& w, bool cut) {
         auto* box = Probe<QGroupBox>(w, kText);
         const int width = TextWidth(box, kText);
         // Sized from the title's width; the height of 80 is the same either way, so only the
         // width decides.
         box->setGeometry(10, 10, cut ? width / 2 : width + 60, 80);
     },
     "QGroupBox 'Probe' text \"Weight in pounds\""},
    {"Tab",
     [](QWidget& w, bool cut) {
         auto* tabs = new QTabBar(&w);
         tabs->setObjectName("Probe");
         tabs->addTab(kText);
         Place(tabs, cut);
     },
     "QTabBar 'Probe' text \"Weight in pounds\""},
    {"GridHeader",
     [](QWidget& w, bool cut) {
         auto* grid = new QTableWidget(1, 1, &w);
         grid->setHorizontalHeaderLabels({kText});
         // The header, not the grid, carries the name Probe, so the line quotes the QHeaderView.
         grid->horizontalHeader()->setObjectName("Probe");
         const int width = TextWidth(grid->horizontalHeader(), kText);
         grid->setColumnWidth(0, cut ? width / 2 : width + 40);
         // The grid is wider than the column in both cases, so only the column width cuts the
         // text.
         grid->setGeometry(10, 10, 2 * width + 100, 120);
     },
     "QHeaderView 'Probe' text \"Weight in pounds\""},
    // The label has room, but the panel it lies on shows only part of it.
    {"CutByItsParent",
     [](QWidget& w, bool cut) {
         auto* panel = new QWidget(&w);
         auto* label = Probe<QLabel>(*panel, kText);
         // The label keeps its full hint; only the panel, 5 plus the label plus 5 across or half
         // that, decides what shows.
         label->setGeometry(QRect(QPoint(5, 5), label->sizeHint()));
         const QSize room = label->sizeHint() + QSize(10, 10);
         panel->setGeometry(10, 10, cut ? room.width() / 2 : room.width(), room.height());
     },
     "QLabel 'Probe' text \"Weight in pounds\""},
    // Wide enough for every word, but too low for the lines they wrap to.
    {"WrappedLabel",
     [](QWidget& w, bool cut) {
         auto* label = Probe<QLabel>(w, kLongText);
         label->setWordWrap(true);
         // Half the single-line width makes the text wrap to at least two lines. When cut, the
         // label is one line high; otherwise it is as high as the wrapped text needs.
         const int width = TextWidth(label, kLongText) / 2;
         label->setGeometry(10, 10, width,
                            cut ? label->fontMetrics().height() : label->heightForWidth(width));
     },
     "QLabel 'Probe' text \"Entries made before the first weighing are kept\""},
};

class TextsThatDoNotFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    std::vector<std::string> Cut(bool cut) {
        // The window is filled and shown before the check, since the check skips hidden widgets.
        window_.resize(800, 400);
        GetParam().make(window_, cut);
        window_.show();
        return TextsThatDoNotFit(&window_);
    }

private:
    // Kept by the fixture, so the Probe widgets it owns live until the test ends.
    QWidget window_;
};

TEST_P(TextsThatDoNotFitTest, ATextWithRoomIsNotReported) {
    EXPECT_EQ(Cut(false), std::vector<std::string>{});
}

TEST_P(TextsThatDoNotFitTest, ACutTextIsReportedOnce) {
    const std::vector<std::string> cut = Cut(true);
    ASSERT_EQ(cut.size(), 1u);
    // rfind from position 0 checks only that the line starts with reported, leaving the rest of
    // the line free.
    EXPECT_EQ(cut[0].rfind(GetParam().reported, 0), 0u) << cut[0];
}

INSTANTIATE_TEST_SUITE_P(Widgets, TextsThatDoNotFitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& param) {
                             // Case names become the test names, so they must be unique and valid
                             // as test names.
                             return std::string(param.param.name);
                         });

// The line names the room the text needs and the room it has.
TEST(TextsThatDoNotFit, SaysHowMuchRoomTheTextNeedsAndHas) {
    QWidget window;
    window.resize(400, 200);
    auto* label = Probe<QLabel>(window, kText);
    const QSize needed = label->fontMetrics().size(Qt::TextShowMnemonic, kText);
    // The label is 7 too narrow and 1 too low: if the text needed 110x16, the label gets 103x15
    // and the line ends "needs 110x16, has 103x15".
    label->setGeometry(10, 10, needed.width() - 7, needed.height() - 1);
    window.show();
    EXPECT_EQ(TextsThatDoNotFit(&window),
              std::vector<std::string>{"QLabel 'Probe' text \"Weight in pounds\" needs " +
                                       std::to_string(needed.width()) + "x" +
                                       std::to_string(needed.height()) + ", has " +
                                       std::to_string(needed.width() - 7) + "x" +
                                       std::to_string(needed.height() - 1)});
}

// Only what the user sees counts: a hidden widget and another window's.
TEST(TextsThatDoNotFit, PassesOverHiddenWidgetsAndOtherWindows) {
    QWidget window;
    window.resize(400, 200);
    auto* hidden = Probe<QLabel>(window, kText);
    // At 20 by 20 the text would be cut, so any report would show that the hidden label was looked
    // at.
    hidden->setGeometry(10, 10, 20, 20);
    hidden->hide();
    // A child with the Qt::Dialog flag is its own window, so the main window's check passes over
    // it while the dialog's own check finds its one label.
    auto* dialog = new QWidget(&window, Qt::Dialog);
    Probe<QLabel>(*dialog, kText)->setGeometry(10, 10, 20, 20);
    window.show();
    dialog->show();
    EXPECT_EQ(TextsThatDoNotFit(&window), std::vector<std::string>{});
    EXPECT_EQ(TextsThatDoNotFit(dialog).size(), 1u);
}

}  // namespace
