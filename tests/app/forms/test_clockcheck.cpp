// The today check against a wrong clock: behind the log, nothing is added
// and the user is told; far ahead of it, the long gap is filled only when
// the user agrees.
#include <QLocale>

#include "db/views/fieldtext.h"
#include "entrytest.h"

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Formats a day as the messages do, in the system locale, so the expected texts hold on any
// machine.
QString Short(sys_days day) {
    return db::views::ShortDateText(day, QLocale::system());
}

struct BehindCase {
    const char* name;
    int daysBehind;  // how far today lies before the newest entry, Day(1)
    friend void PrintTo(const BehindCase& c, std::ostream* out) { *out << c.name; }
};

class ClockBehindTest : public EntryTest, public ::testing::WithParamInterface<BehindCase> {};

// Both presses are refused with the same message, so a refusal sets nothing that would stop the
// check the next time.
TEST_P(ClockBehindTest, AddsNothingAndAsksToCheckTheClock) {
    // With 2 days behind, today is Day(-1), earlier even than the older entry Day(0).
    const sys_days clock = Day(1) - days{GetParam().daysBehind};
    OpenLog({150.0, 151.0}, true, clock);
    const std::vector<Entry> before = Entries();
    for (int press = 0; press < 2; ++press) {
        TypeAndPressOK("149");
        PressAddToday();
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Your log's newest entry is dated " + Short(Day(1)) +
                                    ", after today (" + Short(clock) +
                                    "). Check the computer's date and time.");
    EXPECT_EQ(messages[0].caption, "Add Today's Weight");
    EXPECT_EQ(messages[1].text, messages[0].text);
    EXPECT_TRUE(formsShown.empty()) << "the today dialog would store today before the newest";
    EXPECT_EQ(Entries(), before);
    // The cursor stays on record 2, the newest entry, since nothing was added.
    EXPECT_EQ(MainForm->Table1.RecNo(), 2);
}

INSTANTIATE_TEST_SUITE_P(TodayCheck, ClockBehindTest,
                         ::testing::Values(BehindCase{"SlightlyBehind", 1},
                                           BehindCase{"OneDayBeforeAnOlderEntry", 2},
                                           BehindCase{"YearsBehind", 3 * 365}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

using ClockAheadTest = EntryTest;

TEST_F(ClockAheadTest, DecadesOfDaysAreFilledOnlyAfterTheUserAgrees) {
    // 30 × 365 = 10950 days after Day(1), the number the question states.
    const sys_days clock = Day(1) + days{30 * 365};
    OpenLog({150.0, 151.0}, true, clock);
    const std::vector<Entry> before = Entries();
    // One No for each press, since each press asks the question again.
    messageAnswers = {vcl::ModalResult::No, vcl::ModalResult::No};
    PressAddToday();
    PressAddToday();

    ASSERT_EQ(messages.size(), 2u) << "asked again at the next check";
    EXPECT_EQ(messages[0].text, "Your last entry is from " + Short(Day(1)) +
                                    ", 10950 days ago. Fill these days with 151 lb?");
    EXPECT_EQ(messages[0].buttons, vcl::MessageButtons::YesNo);
    // No is the default button, so pressing Enter does not fill the decades.
    EXPECT_EQ(messages[0].defaultButton, vcl::ModalResult::No);
    EXPECT_EQ(messages[1].text, messages[0].text);
    EXPECT_TRUE(formsShown.empty());
    EXPECT_EQ(Entries(), before);
}

struct AheadCase {
    const char* name;
    int missing;  // days between the newest entry and today
    bool asked;
    friend void PrintTo(const AheadCase& c, std::ostream* out) { *out << c.name; }
};

class LongGapTest : public EntryTest, public ::testing::WithParamInterface<AheadCase> {};

// Metric, so that the question names the weight as the dialog offers it.
TEST_P(LongGapTest, AYearIsFilledUnaskedAndMoreAfterYes) {
    const AheadCase& c = GetParam();
    // For 366 missing days, today is Day(368): Day(2) to Day(367) are filled, 368 entries in all,
    // the newest at today minus one, and the question states 367 days.
    const sys_days clock = Day(1) + days{c.missing + 1};
    OpenLog({150.0, 151.0}, false, clock);
    messageAnswers = {vcl::ModalResult::Yes};
    // Cancelling the today dialog leaves today unfilled, so only the gap days are added.
    TypeAndPressCancel("");
    PressAddToday();

    if (c.asked) {
        ASSERT_EQ(messages.size(), 1u);
        // In metric, 151 lb is stated as 68.5 kg (151 × 0.4536 = 68.49).
        EXPECT_EQ(messages[0].text, "Your last entry is from " + Short(Day(1)) + ", " +
                                        QString::number(c.missing + 1) +
                                        " days ago. Fill these days with 68.5 kg?");
    } else {
        EXPECT_TRUE(messages.empty());
    }
    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 2u + static_cast<std::size_t>(c.missing));
    EXPECT_EQ(entries.back().date, clock - days{1});
    EXPECT_EQ(formsShown, std::vector<QString>{"TodaysWeightDlg"});
    // The dialog offers the newest weight in the unit in force.
    EXPECT_EQ(offered, std::vector<QString>{"68.5"});
}

// A 366-day gap is filled without a question and a 367-day gap asks first, so the bound lies
// between them.
INSTANTIATE_TEST_SUITE_P(TodayCheck, LongGapTest,
                         ::testing::Values(AheadCase{"AYearFilledUnasked", 366, false},
                                           AheadCase{"OneDayMoreAsksFirst", 367, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
