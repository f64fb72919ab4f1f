/*
 * Tests correcting an existing entry through the Edit Weight dialog, opened by its button or by a
 * double-click on the grid. Each test opens a log through EntryTest and queues what to type and
 * which button to press, before pressing Edit Weight. It then checks the stored entries, messages
 * and shown forms that the fixture collected. The weight is offered in the log's unit and the date
 * can be retyped. Cancel and a failing post must leave the table browsing and the log unchanged.
 */
#include <QLineEdit>
#include <QLocale>

#include "db/views/fieldtext.h"
#include "db/views/tdbedit.h"
#include "db/views/tdbgrid.h"
#include "entrytest.h"
#include "shell/tmainform.h"
#include "weightlog/teditweightdlg.h"

namespace {

using std::chrono::sys_days;

QString DateText(sys_days day) {
    // Uses the system locale's short date, so comparisons with the dialog's date box follow the
    // machine's locale.
    return db::views::ShortDateText(day, QLocale::system());
}

// Types a date into the correction dialog's date box and leaves it, which
// stores it in the current record.
std::function<void(QDialog&)> TypeDate(sys_days day) {
    // Selects the whole box, inserts the new date over it, then emits editingFinished as leaving
    // the box would. The day is captured by value so that the hook can run after this call
    // returns.
    return [day](QDialog&) {
        db::views::TDBEdit* box = EditWeightDlg->DBEdit1;
        box->selectAll();
        box->insert(DateText(day));
        emit box->editingFinished();
    };
}

using CorrectionTest = EntryTest;

TEST_F(CorrectionTest, EmptyLogRefusesWithAMessage) {
    OpenLog({}, true, Day(0));
    PressEditWeight();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You muse have an entry to edit.");
    EXPECT_EQ(messages[0].caption, "Edit Weight");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Information);
    EXPECT_TRUE(formsShown.empty());
}

// stored is the log's weight and corrected is the expected result after OK. offered and typed are
// the texts in the box, in the chosen unit. In kilograms, retyping the same text keeps 150.0,
// while 68.0 is converted: 68 kg is about 149.9 lb, which is what the log then holds.
struct CorrectionCase {
    const char* name;
    bool pounds;
    double stored;
    const char* offered;
    const char* typed;
    double corrected;
    friend void PrintTo(const CorrectionCase& c, std::ostream* out) { *out << c.name; }
};

class CorrectWeightTest : public EntryTest, public ::testing::WithParamInterface<CorrectionCase> {};

// The older of two entries is corrected: afterwards it is still selected.
TEST_P(CorrectWeightTest, OffersTheWeightInTheUnitAndStoresTheCorrection) {
    const CorrectionCase& c = GetParam();
    // Two entries, with c.stored on Day(0) and 151.0 on Day(1). First() makes the older one
    // current before the dialog opens.
    OpenLog({c.stored, 151.0}, c.pounds, Day(1));
    MainForm->Table1.First();
    QString dateShown;
    // The hook records the date the dialog shows, so the test can check that it opened on the
    // older entry.
    TypeAndPressOK(c.typed, [&dateShown](QDialog&) { dateShown = EditWeightDlg->DBEdit1->text(); });
    PressEditWeight();

    EXPECT_EQ(formsShown, std::vector<QString>{"EditWeightDlg"});
    EXPECT_EQ(offered, std::vector<QString>{c.offered});
    EXPECT_EQ(dateShown, DateText(Day(0)));
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), c.corrected}, {Day(1), 151.0}}));
    // After the post, the corrected record is still the current one.
    EXPECT_EQ(MainForm->Table1.RecNo(), 1);
    EXPECT_EQ(MainForm->AddTodayTag(), 1);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Correction, CorrectWeightTest,
    ::testing::Values(
        CorrectionCase{"Pounds", true, 150.0, "150", "150.25", 150.25},
        CorrectionCase{"KilogramsUnchangedStayAsTheyWere", false, 150.0, "68", "68", 150.0},
        CorrectionCase{"KilogramsChangedAreRounded", false, 150.0, "68", "68.0", 149.9},
        CorrectionCase{"ZeroIsOfferedToo", true, 0.0, "0", "140", 140.0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CorrectionTest, ADoubleClickOnTheGridOpensIt) {
    OpenLog({150.0}, true, Day(0));
    // The signal is emitted directly, standing in for a double-click on a row.
    emit Find<db::views::TDBGrid>("DBGrid1")->RowDoubleClicked();
    EXPECT_EQ(formsShown, std::vector<QString>{"EditWeightDlg"});
}

TEST_F(CorrectionTest, ADateTypedBeforeOKIsStoredWithTheWeight) {
    OpenLog({150.0, 151.0}, true, Day(1));
    MainForm->Table1.First();
    // Moving the older entry to Day(5) puts it after Day(1) when the entries are read back in date
    // order.
    TypeAndPressOK("140", TypeDate(Day(5)));
    PressEditWeight();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(1), 151.0}, {Day(5), 140.0}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CorrectionTest, CancelDiscardsATypedDate) {
    OpenLog({150.0, 151.0}, true, Day(1));
    MainForm->Table1.First();
    TypeAndPressCancel("140", TypeDate(Day(5)));
    PressEditWeight();
    // After Cancel the table is browsing again, and the date box shows the entry's own date, not
    // the typed one.
    EXPECT_EQ(MainForm->Table1.State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(EditWeightDlg->DBEdit1->text(), DateText(Day(0)));

    MainForm->Table1.Last();  // a move would store a change left pending
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), 150.0}, {Day(1), 151.0}}));
    EXPECT_TRUE(messages.empty());
}

struct FailedCorrectionCase {
    const char* name;
    int typedDay;  // a date typed first, or -1 for none
    const char* typed;
    const char* message;  // how the error box's text starts
    friend void PrintTo(const FailedCorrectionCase& c, std::ostream* out) { *out << c.name; }
};

class FailedCorrectionTest : public EntryTest,
                             public ::testing::WithParamInterface<FailedCorrectionCase> {};

TEST_P(FailedCorrectionTest, ShowsTheErrorChangesNothingAndLeavesTheLogUsable) {
    const FailedCorrectionCase& c = GetParam();
    OpenLog({150.0, 151.0}, true, Day(1));
    MainForm->Table1.First();
    std::function<void(QDialog&)> before;
    // -1 leaves before empty, so nothing is typed into the date box.
    if (c.typedDay >= 0) {
        before = TypeDate(Day(c.typedDay));
    }
    TypeAndPressOK(c.typed, before);
    PressEditWeight();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
    EXPECT_EQ(MainForm->Table1.State(), db::TDataSetState::dsBrowse);

    // Moving the cursor would store a change still pending. The message count is checked again to
    // show the move raised no second error.
    MainForm->Table1.Last();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), 150.0}, {Day(1), 151.0}}));
    EXPECT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
}

// Retyping the date of the other entry is expected to fail with a key violation.
INSTANTIATE_TEST_SUITE_P(Correction, FailedCorrectionTest,
                         ::testing::Values(FailedCorrectionCase{"DateOfAnotherEntry", 1, "140",
                                                                "Key violation"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
