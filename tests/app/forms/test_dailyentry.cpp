/*
 * Tests the check that runs when Add Today is pressed. Each test opens a log with given weights
 * and a given today, sets up the dialog's typed text and button before the press that shows it,
 * then inspects several results: the stored entries, the posts made while the grid's controls were
 * suspended, the text the today's-weight dialog offered, the forms shown and any message boxes.
 * Missing days between the newest entry and today are filled with the newest weight before the
 * dialog asks for today. Cancelling keeps those filled days.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "db/views/tdbgrid.h"
#include "entrytest.h"
#include "shell/settingsstore.h"
#include "shell/tmainform.h"
#include "sysutils/numberformat.h"
#include "weightlog/ttodaysweightdlg.h"

namespace {

using std::chrono::sys_days;

using TodayCheckTest = EntryTest;

TEST_F(TodayCheckTest, EmptyLogShowsTheDialogWithItsPreviousTextAndOKAddsToday) {
    OpenLog({}, true, Day(10));
    WatchPosts();
    TypeAndPressCancel("160");
    PressAddToday();
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(postsWhileSuspended.empty());

    TypeAndPressOK("149.5");
    PressAddToday();
    // The first showing offers the dialog's initial "150.0". An empty log has no newest weight to
    // replace it, so the second showing still holds the "160" typed before the cancel.
    EXPECT_EQ(offered, (std::vector<QString>{"150.0", "160"}));
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(10), 149.5}}));
    // The single post for today's entry is made with the controls not suspended, unlike the posts
    // of gap filling.
    EXPECT_EQ(postsWhileSuspended, std::vector<bool>{false});
    EXPECT_EQ(MainForm->AddTodayTag(), 0);
    EXPECT_TRUE(messages.empty());
}

// The newest entry sits on Day(1) and today is newestDaysAgo days later, so filled is
// newestDaysAgo - 1 whenever the gap is positive. The offered field is the text the dialog must
// show when it opens.
struct GapCase {
    const char* name;
    int newestDaysAgo;  // negative: the newest entry lies after today
    double weight;
    bool pounds;
    const char* offered;
    int filled;
    friend void PrintTo(const GapCase& c, std::ostream* out) { *out << c.name; }
};

class GapFillingTest : public EntryTest, public ::testing::WithParamInterface<GapCase> {};

// The log holds 149 on Day(0) and the case's weight on Day(1).
TEST_P(GapFillingTest, FillsEachMissingDayWithTheNewestWeightAndOffersIt) {
    const GapCase& c = GetParam();
    // For example, FourDaysAgo makes today Day(5). Days 2 to 4 are then filled, and today is left
    // for the dialog.
    OpenLog({149.0, c.weight}, c.pounds, Day(1 + c.newestDaysAgo));
    WatchPosts();
    // Cancelling with empty text still records what the dialog offered, and it stores nothing for
    // today.
    TypeAndPressCancel("");
    PressAddToday();

    std::vector<Entry> expected{{Day(0), 149.0}, {Day(1), c.weight}};
    for (int i = 0; i < c.filled; ++i) {
        expected.push_back({Day(2 + i), c.weight});
    }
    EXPECT_EQ(Entries(), expected);
    // There is one suspended post per filled day. A case with nothing to fill expects no posts at
    // all.
    EXPECT_EQ(postsWhileSuspended, std::vector<bool>(static_cast<std::size_t>(c.filled), true));
    EXPECT_FALSE(MainForm->Table1.ControlsDisabled());
    EXPECT_EQ(offered, std::vector<QString>{c.offered});
    // RecNo equals the number of entries, so the newest record is current after filling.
    EXPECT_EQ(MainForm->Table1.RecNo(), static_cast<int>(expected.size()));
    EXPECT_TRUE(messages.empty());

    // Cancelled: the filled days stay, and the next check asks again.
    TypeAndPressCancel("");
    PressAddToday();
    EXPECT_EQ(Entries(), expected);
    // The second press refills nothing because no day is still missing, yet it shows the dialog
    // again.
    EXPECT_EQ(formsShown, (std::vector<QString>{"TodaysWeightDlg", "TodaysWeightDlg"}));
}

// A newest weight of 0 is still copied into the gap, but the dialog keeps its previous "150.0". In
// kilograms the offered text is converted to one decimal: 150.3 lb gives 68.2 and 180.6 lb gives
// 81.9.
INSTANTIATE_TEST_SUITE_P(
    TodayCheck, GapFillingTest,
    ::testing::Values(GapCase{"Yesterday", 1, 150.5, true, "150.5", 0},
                      GapCase{"FourDaysAgo", 4, 150.3, true, "150.3", 3},
                      // Stored through single precision by an earlier version:
                      // copied exactly, offered as it was typed.
                      GapCase{"WidenedFloat", 3, static_cast<double>(180.6F), true, "180.6", 2},
                      GapCase{"WidenedFloatInKilograms", 3, static_cast<double>(180.6F), false,
                              "81.9", 2},
                      GapCase{"FourDaysAgoInKilograms", 4, 150.3, false, "68.2", 3},
                      GapCase{"WeightZeroKeepsTheText", 1, 0.0, true, "150.0", 0},
                      GapCase{"WeightZeroIsFilledToo", 3, 0.0, true, "150.0", 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The log holds 1200 on Day(0) and today is Day(3). Filling Day(1) with that weight fails on the
// field's validation.
TEST_F(TodayCheckTest, AFailingGapFillingResumesTheControlsAndLeavesNoOpenRecord) {
    // A weight out of the field's range, written past the program.
    OpenLog({1200.0}, true, Day(3));
    PressAddToday();
    // Only the validation error is shown, and the failure ends the check.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("1200 is not a valid value for field 'WEIGHT'"))
        << messages[0].text.toStdString();
    EXPECT_FALSE(MainForm->Table1.ControlsDisabled());
    // Browse state means the failed insert was not left open, and the entry count stays at the one
    // written entry.
    EXPECT_EQ(MainForm->Table1.State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(Entries().size(), 1u);
}

// Opening a log sets the marker to 1. The first check that finds today's entry then passes
// silently and clears the marker. Later checks report the existing entry.
TEST_F(TodayCheckTest, TodaysEntryPassesQuietlyOnceAfterStartOpenOrUnitSwitch) {
    OpenLog({150.0, 151.0}, true, Day(1));
    WatchPosts();
    ASSERT_EQ(MainForm->AddTodayTag(), 1);

    PressAddToday();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(MainForm->AddTodayTag(), 0);

    PressAddToday();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You already have an entry for today.");
    EXPECT_EQ(messages[0].caption, "Add Today's Weight");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Information);
    EXPECT_EQ(messages[0].buttons, vcl::MessageButtons::OK);

    // Switching to metric sets the marker again, so one more check stays silent before the message
    // returns.
    Find<QAction>("Metric1")->trigger();
    PressAddToday();
    EXPECT_EQ(messages.size(), 1u);
    PressAddToday();
    EXPECT_EQ(messages.size(), 2u);

    EXPECT_TRUE(formsShown.empty());
    EXPECT_TRUE(postsWhileSuspended.empty());
    EXPECT_EQ(Entries().size(), 2u);
}

// At start-up, a log that already holds today's entry, at Day(1), gets neither a message nor a
// dialog, and the marker ends at 0.
TEST_F(TodayCheckTest, AutomaticEntryAtStartWithTodaysEntryShowsNothing) {
    WriteLog("Jane.db", {150.0, 151.0});
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    SettingsStore().SetRegInfo(2, "", true, 0.0f);
    SetToday(Day(1));
    Start();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(formsShown.empty());
    EXPECT_EQ(MainForm->AddTodayTag(), 0);
}

// The stored field is the weight kept in pounds. The gridPounds field is the text of row 1, column
// 1 of the grid. The far field marks a weight far from the newest 150.5, which raises a question
// answered Yes.
struct TypedCase {
    const char* name;
    bool pounds;
    const char* typed;
    double stored;
    const char* gridPounds;
    bool far;  // from the newest weight, 150.5: kept by answering Yes
    friend void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }
};

class TodaysWeightTest : public EntryTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TodaysWeightTest, OKStoresTheTypedWeightInPoundsAndClearsTheMarker) {
    const TypedCase& c = GetParam();
    OpenLog({150.5}, c.pounds, Day(1));
    messageAnswers = {vcl::ModalResult::Yes};
    TypeAndPressOK(c.typed);
    PressAddToday();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), 150.5}, {Day(1), c.stored}}));
    EXPECT_EQ(MainForm->AddTodayTag(), 0);
    EXPECT_EQ(messages.size(), c.far ? 1u : 0u);
    const QAbstractItemModel* grid = Find<db::views::TDBGrid>("DBGrid1")->model();
    // The grid shows one decimal, so the 150.25 entered in PoundsAsTyped appears as "150.3".
    EXPECT_EQ(grid->data(grid->index(1, 1)).toString(), c.gridPounds);
}

INSTANTIATE_TEST_SUITE_P(
    TodayDialog, TodaysWeightTest,
    ::testing::Values(
        TypedCase{"PoundsAsTyped", true, "150.25", 150.25, "150.3", false},
        TypedCase{"Yesterday", true, "149.5", 149.5, "149.5", false},
        TypedCase{"KilogramsToPoundsInOneDecimal", false, "68", 149.9, "149.9", false},
        TypedCase{"KilogramsRoundedHalfAwayFromZero", false, "10", 22.1, "22.1", true},
        TypedCase{"TopOfTheRange", true, "999.5", 999.5, "999.5", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class NoLogTest : public EntryTest, public ::testing::WithParamInterface<const char*> {};

// With no settings, start-up shows only the new-file dialog. It is cancelled and the table stays
// closed, so either button reports the closed dataset with a Stop icon.
TEST_P(NoLogTest, ShowsTheClosedDatasetError) {
    Start();  // no settings: the new-file dialog is cancelled
    ASSERT_FALSE(MainForm->Table1.Active());
    MainForm->findChild<QPushButton*>(GetParam())->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot perform this operation on a closed dataset.");
    EXPECT_EQ(messages[0].caption, "Bodelog");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Stop);
    EXPECT_EQ(formsShown, std::vector<QString>{"NewFileDlg"});
}

INSTANTIATE_TEST_SUITE_P(DailyEntry, NoLogTest,
                         ::testing::Values("AddTodayButton", "EditWeightButton"));

}  // namespace

namespace {

using EntryRedrawTest = EntryTest;

// The newest-weight box shows the stored value without a forced decimal, so "148" stays "148". It
// is refreshed both by today's entry and by a correction.
TEST_F(EntryRedrawTest, NewEntryAndCorrectionRedrawThePages) {
    OpenLog({150.0, 150.0}, true, Day(2));
    auto* newest = MainForm->findChild<QLineEdit*>("MainEdit1");
    TypeAndPressOK("149.5");
    PressAddToday();
    EXPECT_EQ(newest->text(), "149.5");

    TypeAndPressOK("148");
    PressEditWeight();
    EXPECT_EQ(newest->text(), "148");
}

}  // namespace
