// The entry dialogs keep what the user gave: an untouched box stores the
// weight it offered, a weight far from the last one is asked about, and text
// that is no weight never closes the dialog.
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <optional>
#include <string>
#include <vector>

#include "db/views/fieldtext.h"
#include "db/views/tdbedit.h"
#include "entrytest.h"
#include "shell/tmainform.h"
#include "sysutils/numberformat.h"
#include "weightlog/teditweightdlg.h"
#include "weightlog/ttodaysweightdlg.h"

namespace {

using std::chrono::sys_days;

enum class Dialog { Today, Correction };

// NameOf gives the first half of each BadInputTest case name. For example, Today with NotANumber
// becomes "TodayNotANumber".
const char* NameOf(Dialog dialog) {
    return dialog == Dialog::Today ? "Today" : "Correction";
}

// What the dialog was like after OK.
struct AfterOK {
    // True only when the OK click itself accepted the dialog, since PressOK sets the result to
    // Rejected just before clicking.
    bool closed = false;
    QString text;
    // The box's selected text, taken before any Cancel. BadInputTest and FarWeightTest compare it
    // with text to check that the whole text is selected.
    QString selected;
};

class WeightEntryTest : public EntryTest {
protected:
    // Puts the decimal separator back to '.' after every test, because BadInputTest sets a comma
    // for one case and later tests must not inherit it.
    ~WeightEntryTest() override { sysutils::SetDecimalSeparator('.'); }

    // Script: notes the offered text, lets `before` act, types `typed` when
    // given, presses OK and notes the dialog; one left open is cancelled.
    void PressOK(std::optional<QString> typed, std::function<void(QDialog&)> before = {}) {
        // The step is queued before Run opens the dialog and acts on it once it is shown.
        // FarWeightTest queues a second step before its second Run.
        formScript.push_back([this, typed, before](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("Edit1");
            // Recorded first, so offered holds what the dialog put in the box before `before` or
            // typing can change it.
            offered.push_back(edit->text());
            if (before) {
                before(dialog);
            }
            if (typed) {
                edit->setText(*typed);
            }
            // Setting Rejected first means a click on OK that leaves the dialog open reads as not
            // closed, rather than keeping an earlier result.
            dialog.setResult(QDialog::Rejected);
            dialog.findChild<QPushButton*>("OKBtn")->click();
            AfterOK seen{dialog.result() == QDialog::Accepted, edit->text(), edit->selectedText()};
            after.push_back(seen);
            if (!seen.closed) {
                // A dialog that OK left open is cancelled, so Run can return and no dialog is left
                // waiting.
                dialog.findChild<QPushButton*>("CancelBtn")->click();
            }
            return seen.closed ? vcl::ModalResult::OK : vcl::ModalResult::Cancel;
        });
    }
    // Opens the dialog: the today dialog for Day(today), or the correction
    // of the entry at recNo.
    void Run(Dialog dialog, int recNo = 0) {
        // The today dialog ignores recNo. For the correction, Table1 is moved first. Records count
        // from 1: after AChangedDate's correction the second of two entries is RecNo 2.
        if (dialog == Dialog::Today) {
            PressAddToday();
            return;
        }
        MainForm->Table1.SetRecNo(recNo);
        PressEditWeight();
    }

    // One AfterOK per PressOK step that ran, in the order the dialogs were shown.
    std::vector<AfterOK> after;
};

struct UnchangedCase {
    const char* name;
    Dialog dialog;
    bool pounds;
    // The log's one entry, kept in pounds. With pounds false, 150.0 is offered as "68".
    double stored;
    std::optional<QString> typed;  // nothing: the box is left as offered
    const char* offered;
    double result;  // the weight stored by OK
    friend void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.name; }
};

class UnchangedBoxTest : public WeightEntryTest,
                         public ::testing::WithParamInterface<UnchangedCase> {};

// The log holds one entry, yesterday's: the today dialog adds today's, the
// correction changes yesterday's.
TEST_P(UnchangedBoxTest, StoresTheOfferedWeightOrConvertsTheChangedText) {
    const UnchangedCase& c = GetParam();
    OpenLog({c.stored}, c.pounds, Day(1));
    PressOK(c.typed);
    Run(c.dialog, 1);
    // Exactly one dialog was shown, and its box held this text when it opened.
    EXPECT_EQ(offered, std::vector<QString>{c.offered});
    EXPECT_TRUE(messages.empty());
    const std::vector<Entry> entries = Entries();
    ASSERT_FALSE(entries.empty());
    // For the today dialog, the new day comes after yesterday's entry; for the correction it is
    // the only entry. The comparison is exact, so a widened float must come back bit for bit.
    EXPECT_EQ(entries.back().weight, c.result);
}

// The float 180.6 widened to double is not the double 180.6, yet it shows as "180.6". An untouched
// box must store this value rather than parse "180.6" back.
const double kWidened1806 = static_cast<double>(180.6F);

// A box counts as changed by its text, not its number. Typing "68.0" over "68" converts 68 kg back
// to 149.9 lb, while leaving "68" keeps 150.0. Typing "180.60" over "180.6" stores an exact 180.6.
INSTANTIATE_TEST_SUITE_P(
    EntryDialogs, UnchangedBoxTest,
    ::testing::Values(
        UnchangedCase{"TodayPounds", Dialog::Today, true, 150.25, {}, "150.25", 150.25},
        UnchangedCase{
            "TodayWidenedFloat", Dialog::Today, true, kWidened1806, {}, "180.6", kWidened1806},
        UnchangedCase{"TodayKilograms", Dialog::Today, false, 150.0, {}, "68", 150.0},
        UnchangedCase{"TodayKilogramsChanged", Dialog::Today, false, 150.0, "68.0", "68", 149.9},
        UnchangedCase{"CorrectionKilograms", Dialog::Correction, false, 150.25, {}, "68.2", 150.25},
        UnchangedCase{"CorrectionWidenedFloat",
                      Dialog::Correction,
                      true,
                      kWidened1806,
                      {},
                      "180.6",
                      kWidened1806},
        UnchangedCase{"CorrectionPoundsChanged", Dialog::Correction, true, kWidened1806, "180.60",
                      "180.6", 180.6}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Spin up adds 0.5 to the shown "150.3" and stores exactly 150.8. A sum taken from the widened
// float itself would not compare equal to 150.8.
TEST_F(WeightEntryTest, SpinStepsWorkOnTheOfferedText) {
    OpenLog({static_cast<double>(150.3F)}, true, Day(1));
    PressOK({}, [](QDialog&) { TodaysWeightDlg->SpinButton1UpClick(); });
    PressAddToday();
    EXPECT_EQ(offered, std::vector<QString>{"150.3"});
    EXPECT_EQ(Entries().back().weight, 150.8);
}

// An untouched 1200 reaches the field's own range check. A typed "1200" instead gets
// BadInputTest's weight message.
TEST_F(WeightEntryTest, AnUnchangedWeightOutOfRangeGetsTheRangeMessage) {
    OpenLog({1200.0}, true, Day(1));
    PressOK({});
    PressAddToday();
    EXPECT_EQ(offered, std::vector<QString>{"1200"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("1200 is not a valid value for field 'WEIGHT'"))
        << messages[0].text.toStdString();
    EXPECT_EQ(Entries().size(), 1u);
    // After the failed store the table is back to browsing, with the one entry it had.
    EXPECT_EQ(MainForm->Table1.State(), db::TDataSetState::dsBrowse);
}

// Record 1 is 150.0, the older of the two entries. Moving its date to Day(5) puts it after the
// 151.0 entry, so it becomes record 2.
TEST_F(WeightEntryTest, AChangedDateIsPostedWithAnUnchangedWeight) {
    OpenLog({150.0, 151.0}, true, Day(2));
    PressOK({}, [](QDialog&) {
        db::views::TDBEdit* box = EditWeightDlg->DBEdit1;
        box->selectAll();
        box->insert(db::views::ShortDateText(Day(5), QLocale::system()));
        // Raised by hand because the test never moves focus out of the date box.
        emit box->editingFinished();
    });
    Run(Dialog::Correction, 1);
    // The untouched weight, 150.0, is stored with the new date.
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(1), 151.0}, {Day(5), 150.0}}));
    EXPECT_EQ(MainForm->Table1.RecNo(), 2);  // the corrected entry stays selected
}

struct FarCase {
    const char* name;
    Dialog dialog;
    bool pounds;
    std::vector<double> log;  // oldest first, up to yesterday
    // Records count from 1. The question names the entry before the corrected one, or the one
    // after it when it is the oldest. Being near either neighbour is enough to avoid the question:
    // in CorrectionNearOneSide, 178 is near 180. In CorrectionOfAMistake, the corrected entry's
    // own old value, 18.4, plays no part.
    int recNo;                // the entry corrected
    std::optional<QString> typed;
    const char* question;  // nothing when none is asked
    friend void PrintTo(const FarCase& c, std::ostream* out) { *out << c.name; }
};

class FarWeightTest : public WeightEntryTest, public ::testing::WithParamInterface<FarCase> {
protected:
    void SetUp() override {
        const FarCase& c = GetParam();
        // The last log entry falls on the day before this today. With an empty log, today is
        // Day(0).
        OpenLog(c.log, c.pounds, Day(static_cast<int>(c.log.size())));
    }
    const char* Caption() const {
        return GetParam().dialog == Dialog::Today ? "Enter Today's Weight" : "Edit Weight";
    }
};

// No keeps the dialog open with the text selected and stores nothing; the
// same weight with Yes is stored.
TEST_P(FarWeightTest, AsksBeforeStoringAndNoReturnsToTheBox) {
    const FarCase& c = GetParam();
    const std::vector<Entry> before = Entries();
    // The case has no question: OK alone must store and close, with no message at all.
    if (*c.question == '\0') {
        PressOK(c.typed);
        Run(c.dialog, c.recNo);
        // gtest evaluates the streamed text only when the check fails, so front() is read only
        // when messages is not empty.
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        ASSERT_EQ(after.size(), 1u);
        EXPECT_TRUE(after[0].closed);
        return;
    }
    // First round: answering No must leave the dialog open and the log as it was.
    messageAnswers = {vcl::ModalResult::No};
    PressOK(c.typed);
    Run(c.dialog, c.recNo);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.question);
    EXPECT_EQ(messages[0].caption, Caption());
    EXPECT_EQ(messages[0].buttons, vcl::MessageButtons::YesNo);
    EXPECT_EQ(messages[0].defaultButton, vcl::ModalResult::No);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FALSE(after[0].closed);
    // After No the whole box text is selected, ready to be typed over.
    EXPECT_EQ(after[0].selected, after[0].text);
    EXPECT_EQ(Entries(), before);

    // Second round on the same case. messages keeps the first round's question, so two are
    // expected, and Yes must change the log.
    messageAnswers = {vcl::ModalResult::Yes};
    PressOK(c.typed);
    Run(c.dialog, c.recNo);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(after.back().closed);
    EXPECT_NE(Entries(), before);
}

// An untouched box, an empty log, or a newest entry of 1200 brings no question. 172.5 is 22.5 lb
// above 150.0 and asks nothing, while 184 is 33.8 lb above 150.2 and asks. In kilograms, 150.2 lb
// is named as 68.1 kg.
INSTANTIATE_TEST_SUITE_P(
    EntryDialogs, FarWeightTest,
    ::testing::Values(
        FarCase{"TodayAbove",
                Dialog::Today,
                true,
                {150.2},
                0,
                "184",
                "184.0 lb is far from your last weight, 150.2 lb. Keep it?"},
        FarCase{"TodayBelow",
                Dialog::Today,
                true,
                {150.0},
                0,
                "18.4",
                "18.4 lb is far from your last weight, 150.0 lb. Keep it?"},
        FarCase{"TodayInKilograms",
                Dialog::Today,
                false,
                {150.2},
                0,
                "83.5",
                "83.5 kg is far from your last weight, 68.1 kg. Keep it?"},
        FarCase{"TodayNear", Dialog::Today, true, {150.0}, 0, "172.5", ""},
        FarCase{"TodayEmptyLog", Dialog::Today, true, {}, 0, "184", ""},
        FarCase{"TodayNewestOutOfRange", Dialog::Today, true, {150.0, 1200.0}, 0, "150", ""},
        FarCase{"CorrectionFarFromBothSides",
                Dialog::Correction,
                true,
                {150.0, 150.0, 151.0},
                2,
                "18.4",
                "18.4 lb is far from your last weight, 150.0 lb. Keep it?"},
        FarCase{"CorrectionOfTheNewest",
                Dialog::Correction,
                true,
                {150.0, 151.0},
                2,
                "18.4",
                "18.4 lb is far from your last weight, 150.0 lb. Keep it?"},
        FarCase{"CorrectionOfTheOldest",
                Dialog::Correction,
                true,
                {150.0, 151.0},
                1,
                "18.4",
                "18.4 lb is far from your last weight, 151.0 lb. Keep it?"},
        FarCase{
            "CorrectionNearOneSide", Dialog::Correction, true, {150.0, 150.0, 180.0}, 2, "178", ""},
        FarCase{
            "CorrectionOfAMistake", Dialog::Correction, true, {150.0, 18.4, 151.0}, 2, "150.4", ""},
        FarCase{"CorrectionUnchanged", Dialog::Correction, true, {150.0, 18.4, 151.0}, 2, {}, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct BadInputCase {
    const char* name;
    bool pounds;
    // Set as the system decimal separator before the log is opened, so it governs both the typed
    // text and the message's numbers.
    char separator;
    const char* typed;
    const char* message;
    friend void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }
};

class BadInputTest : public WeightEntryTest,
                     public ::testing::WithParamInterface<std::tuple<Dialog, BadInputCase>> {};

TEST_P(BadInputTest, SaysWhatAWeightIsAndKeepsTheText) {
    // The tuple pairs each dialog with each case, so every case runs in both dialogs.
    const auto& [dialog, c] = GetParam();
    sysutils::SetDecimalSeparator(c.separator);
    OpenLog({150.0, 151.0}, c.pounds, Day(2));
    const std::vector<Entry> before = Entries();
    PressOK(c.typed);
    Run(dialog, 1);
    ASSERT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_EQ(messages[0].caption,
              dialog == Dialog::Today ? "Enter Today's Weight" : "Edit Weight");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Information);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FALSE(after[0].closed);
    // The rejected text stays in the box as typed and is wholly selected.
    EXPECT_EQ(after[0].text, c.typed);
    EXPECT_EQ(after[0].selected, c.typed);
    // Nothing is stored: the table is back to browsing and the entries are unchanged.
    EXPECT_EQ(MainForm->Table1.State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(Entries(), before);
}

// With a comma as separator, "81.5" is refused, and the message writes its numbers with commas.
INSTANTIATE_TEST_SUITE_P(
    EntryDialogs, BadInputTest,
    ::testing::Combine(
        ::testing::Values(Dialog::Today, Dialog::Correction),
        ::testing::Values(
            BadInputCase{"NotANumber", true, '.', "abc",
                         "'abc' is not a weight. Type a weight from 0 to 999.5 lb, like 150.5"},
            BadInputCase{"AboveTheRange", true, '.', "1200",
                         "'1200' is not a weight. Type a weight from 0 to 999.5 lb, like 150.5"},
            BadInputCase{"Negative", true, '.', "-1",
                         "'-1' is not a weight. Type a weight from 0 to 999.5 lb, like 150.5"},
            BadInputCase{"KilogramsAboveTheRange", false, '.', "500",
                         "'500' is not a weight. Type a weight from 0 to 453.3 kg, like 68.5"},
            BadInputCase{"PointWhereTheRegionUsesAComma", false, ',', "81.5",
                         "'81.5' is not a weight. Type a weight from 0 to 453,3 kg, like 68,5"})),
    [](const auto& testCase) {
        return std::string(NameOf(std::get<0>(testCase.param))) + std::get<1>(testCase.param).name;
    });

}  // namespace
