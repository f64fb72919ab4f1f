/*
 * Tests the layout, focus handling and spin stepping of the two weight dialogs. The correction
 * dialog is used through a TTodaysWeightDlg reference, so one test body covers both dialogs.
 * Stepping is driven either by a spin-button half or by an arrow-key release in the weight box.
 * Each step moves the text by 0.5, caps it at 999.5 and writes no forced decimal. Text that is not
 * a number is left as it is and reported. A fixture switches the decimal separator to show that
 * steps read and write the regional one.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <string_view>

#include "db/views/tdbedit.h"
#include "mainformtest.h"
#include "sysutils/numberformat.h"
#include "vcl/helpcontext.h"
#include "vcl/tspinbutton.h"
#include "weightlog/teditweightdlg.h"
#include "weightlog/ttodaysweightdlg.h"

namespace {

using EntryDialogTest = MainFormTest;

TEST_F(EntryDialogTest, TodayDialogLayout) {
    const TTodaysWeightDlg& dialog = *TodaysWeightDlg;
    EXPECT_EQ(dialog.objectName(), "TodaysWeightDlg");
    EXPECT_EQ(dialog.windowTitle(), "Enter Today's Weight");
    EXPECT_EQ(dialog.size(), QSize(266, 141));
    // The dialog's help context is 19.
    EXPECT_EQ(vcl::HelpContext(&dialog), 19);
    EXPECT_EQ(dialog.Bevel1->geometry(), QRect(8, 8, 249, 89));
    EXPECT_EQ(dialog.Label1->text(), "&Enter your weight for today:");
    EXPECT_EQ(dialog.Label1->pos(), QPoint(56, 32));
    EXPECT_EQ(dialog.Label1->buddy(), dialog.Edit1);
    // The box starts with "150.0", which is the text the first Add Today check offers on an empty
    // log.
    EXPECT_EQ(dialog.Edit1->text(), "150.0");
    EXPECT_EQ(dialog.Edit1->geometry(), QRect(56, 48, 137, 21));
    EXPECT_EQ(dialog.SpinButton1->geometry(), QRect(192, 49, 17, 19));
    EXPECT_EQ(dialog.OKBtn->text(), "&OK");
    EXPECT_TRUE(dialog.OKBtn->isDefault());
    EXPECT_EQ(dialog.CancelBtn->text(), "&Cancel");
}

// This dialog has the same size as the today's-weight dialog. Its label and bold date share the
// row at y 32.
TEST_F(EntryDialogTest, CorrectionDialogLayout) {
    const TEditWeightDlg& dialog = *EditWeightDlg;
    EXPECT_EQ(dialog.objectName(), "EditWeightDlg");
    EXPECT_EQ(dialog.windowTitle(), "Edit Weight");
    EXPECT_EQ(dialog.size(), QSize(266, 141));
    EXPECT_EQ(dialog.Label1->text(), "&Enter your correct weight for:");
    // The label takes its caption's width, at least the design's 136; the
    // date stands after it, keeping the design's gap, at least where the
    // design put it.
    EXPECT_EQ(dialog.Label1->x(), 35);
    EXPECT_GE(dialog.Label1->width(), 136);
    EXPECT_GE(dialog.Label1->width(), dialog.Label1->sizeHint().width());
    const db::views::TDBEdit& date = *dialog.DBEdit1;
    EXPECT_EQ(date.y(), 32);
    // QRect::right() is x + width - 1. At the design width of 136 it is 35 + 135 = 170, so the
    // date sits at 173 either way. A wider caption pushes the date right, keeping the 3-pixel gap.
    EXPECT_EQ(date.x(), std::max(173, dialog.Label1->geometry().right() + 3));
    EXPECT_GE(date.width(), 65);
    EXPECT_GE(date.height(), 13);
    EXPECT_FALSE(date.hasFrame());
    EXPECT_TRUE(date.font().bold());
    // The date has no frame, cannot be reached with Tab and is painted in the button color, so it
    // reads as part of the caption.
    EXPECT_FALSE(date.focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(date.isReadOnly());
    EXPECT_EQ(date.palette().color(QPalette::Base), date.palette().color(QPalette::Button));
}

// Each showing of either dialog starts in the weight box with its text
// selected, even after the last one was closed with the mouse.
class EntryDialogFocusTest : public MainFormTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    // The dialog is chosen by the parameter's object name. The correction dialog is returned as a
    // TTodaysWeightDlg, so the same Edit1 and buttons are used.
    TTodaysWeightDlg& Dialog() const {
        return std::string_view(GetParam()) == "EditWeightDlg" ? *EditWeightDlg : *TodaysWeightDlg;
    }
};

TEST_P(EntryDialogFocusTest, WeightBoxHasTheFocusWithItsTextSelected) {
    TTodaysWeightDlg& dialog = Dialog();
    for (const char* weight : {"150.0", "151.5"}) {
        dialog.Edit1->setText(weight);
        dialog.show();
        // Processing events lets the show deliver its focus and selection before they are checked.
        QApplication::processEvents();
        EXPECT_EQ(dialog.focusWidget(), dialog.Edit1) << weight;
        EXPECT_EQ(dialog.Edit1->selectedText().toStdString(), weight);
        // Closed with a click on a button, which took the focus.
        dialog.OKBtn->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(dialog.focusWidget(), dialog.OKBtn);
        // The hide is processed before the second showing, so that showing starts from a closed
        // dialog.
        dialog.hide();
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EntryDialogFocusTest,
                         ::testing::Values("TodaysWeightDlg", "EditWeightDlg"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

enum class Step { Up, Down };

struct SpinCase {
    const char* name;
    const char* text;
    Step step;
    const char* result;
    friend void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }
};

// Each case is run on both dialogs, by the spin button and by the key.
class SpinStepTest : public MainFormTest,
                     public ::testing::WithParamInterface<std::tuple<bool, SpinCase>> {
protected:
    // A true first element selects the correction dialog. This matches the "Correction" prefix in
    // the test names.
    TTodaysWeightDlg& Dialog() const {
        return std::get<0>(GetParam()) ? *EditWeightDlg : *TodaysWeightDlg;
    }
    const SpinCase& Case() const { return std::get<1>(GetParam()); }
};

// Only a release is sent, because the step is taken on the key's release. A release marked as
// auto-repeat is expected to step nothing.
void ReleaseKey(QWidget* target, int key, bool autoRepeat = false) {
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &release);
}

TEST_P(SpinStepTest, ButtonAndArrowKeyStepTheText) {
    TTodaysWeightDlg& dialog = Dialog();
    const bool up = Case().step == Step::Up;

    dialog.Edit1->setText(Case().text);
    // The same case is first stepped by the matching button half. The text is then reset and
    // stepped by the key.
    QAbstractButton* half = up ? dialog.SpinButton1->UpButton() : dialog.SpinButton1->DownButton();
    half->click();
    EXPECT_EQ(dialog.Edit1->text(), Case().result);

    dialog.Edit1->setText(Case().text);
    ReleaseKey(dialog.Edit1, up ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(dialog.Edit1->text(), Case().result);
    EXPECT_TRUE(messages.empty());
}

// The cases cover a plain step of 0.5 (998.7 to 999.2), the cap at 999.5 even from 1200, and no
// forced decimal (150.5 to 151). Downward, 0.3 goes to -0.2, while 0 stays 0 and -4 is raised to
// 0. A fifteen-digit text keeps all its digits (150.300003051758 to 149.800003051758).
INSTANTIATE_TEST_SUITE_P(
    EntryDialogs, SpinStepTest,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(SpinCase{"UpBelowTheTop", "998.7", Step::Up, "999.2"},
                                         SpinCase{"UpFromTheTop", "999", Step::Up, "999.5"},
                                         SpinCase{"UpFromAboveTheTop", "1200", Step::Up, "999.5"},
                                         SpinCase{"UpWithoutForcedDecimal", "150.5", Step::Up,
                                                  "151"},
                                         SpinCase{"DownBelowHalf", "0.3", Step::Down, "-0.2"},
                                         SpinCase{"DownFromZero", "0", Step::Down, "0"},
                                         SpinCase{"DownFromBelowZero", "-4", Step::Down, "0"},
                                         SpinCase{"DownKeepsFifteenDigits", "150.300003051758",
                                                  Step::Down, "149.800003051758"})),
    [](const auto& testCase) {
        return std::string(std::get<0>(testCase.param) ? "Correction" : "Today") +
               std::get<1>(testCase.param).name;
    });

using SpinKeyTest = MainFormTest;

// Releases of other keys leave the text unchanged, and so does an auto-repeated release of Up.
TEST_F(SpinKeyTest, OtherKeysAndRepeatedReleasesDoNothing) {
    QLineEdit* edit = TodaysWeightDlg->Edit1;
    edit->setText("150");
    for (const int key : {int{Qt::Key_Left}, int{Qt::Key_Right}, int{Qt::Key_A}, 40, 38}) {
        ReleaseKey(edit, key);
    }
    ReleaseKey(edit, Qt::Key_Up, true);
    EXPECT_EQ(edit->text(), "150");
}

// The button click and the Down release each fail to read "abc". That gives two identical Stop
// messages, and the text is left unchanged.
TEST_F(SpinKeyTest, TextThatIsNotANumberIsLeftAndTheErrorShown) {
    QLineEdit* edit = EditWeightDlg->Edit1;
    edit->setText("abc");
    EditWeightDlg->SpinButton1->UpButton()->click();
    ReleaseKey(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "abc");
    ASSERT_EQ(messages.size(), 2u);
    for (const vcl::MessageRequest& message : messages) {
        EXPECT_EQ(message.text, "'abc' is not a valid floating point value.");
        EXPECT_EQ(message.caption, "Bodelog");
        EXPECT_EQ(message.icon, vcl::MessageIcon::Stop);
    }
}

// The comma is set before the dialogs are used. The destructor restores the dot, so later tests
// read and write "." again.
class RegionalSeparatorTest : public MainFormTest {
protected:
    RegionalSeparatorTest() { sysutils::SetDecimalSeparator(','); }
    ~RegionalSeparatorTest() override { sysutils::SetDecimalSeparator('.'); }
};

// The same clamping rules hold with a comma: 0 stays 0, "0,3" goes to "-0,2" and "1200" goes to
// "999,5".
TEST_F(RegionalSeparatorTest, StepsReadAndWriteTheRegionalSeparator) {
    QLineEdit* edit = TodaysWeightDlg->Edit1;
    vcl::TSpinButton* spin = TodaysWeightDlg->SpinButton1;
    edit->setText("0");
    spin->DownButton()->click();
    EXPECT_EQ(edit->text(), "0");
    edit->setText("0,3");
    spin->DownButton()->click();
    EXPECT_EQ(edit->text(), "-0,2");
    edit->setText("1200");
    spin->UpButton()->click();
    EXPECT_EQ(edit->text(), "999,5");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
