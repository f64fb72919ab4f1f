// What an import does to a log: new, equal and differing days, the days
// filled to keep one entry per day, and the summary line.
#include <gtest/gtest.h>

#include "csv/importplan.h"
#include "csvtestdays.h"

namespace {

using csv::LogEntry;

// One import: the file's days and the log's, both oldest first, whether differing days are
// replaced, and the counts and changes expected.
struct PlanCase {
    const char* name;
    std::vector<LogEntry> file;
    std::vector<LogEntry> log;
    bool replace;
    // newDays are file dates absent from the log; filled days are gap days added on top of them
    // and counted apart.
    std::size_t newDays, equal, differing, filled;
    std::vector<LogEntry> added;
    // Log index and new entry for each differing day that is replaced; index 1 is the log's second
    // entry.
    std::vector<std::pair<std::size_t, LogEntry>> replaced;
};

// Lets gtest name a failing case instead of printing its vectors.
void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << c.name;
}

class PlanImportTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanImportTest, CountsAndChanges) {
    const PlanCase& c = GetParam();
    const csv::ImportPlan plan = csv::PlanImport(c.file, c.log, c.replace);
    EXPECT_EQ(plan.newDays, c.newDays);
    EXPECT_EQ(plan.equalDays, c.equal);
    EXPECT_EQ(plan.differingDays, c.differing);
    EXPECT_EQ(plan.filledDays, c.filled);
    EXPECT_EQ(plan.added, c.added);
    EXPECT_EQ(plan.replaced, c.replaced);
}

// A gap in the file takes the previous day's weight, 150.3 for 01-02 and 01-03. Inside the file's
// span, 12-29 to 01-03, the log's 12-30 weight of 150 fills 12-31 to 01-02, while 01-04 lies
// outside that span and stays a hole. History before the log is not filled up to it, a fill after
// a replaced day carries the new 140, and nothing past the file's newest date is added.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanImportTest,
    ::testing::Values(
        PlanCase{"IntoAnEmptyLog",
                 {{D("2026-01-01"), 150.0}, {D("2026-01-02"), 151.0}},
                 {},
                 false,
                 2,
                 0,
                 0,
                 0,
                 {{D("2026-01-01"), 150.0}, {D("2026-01-02"), 151.0}},
                 {}},
        PlanCase{"GapsInTheFileAreFilledFromThePreviousDay",
                 {{D("2026-01-01"), 150.3}, {D("2026-01-04"), 149.0}},
                 {},
                 false,
                 2,
                 0,
                 0,
                 2,
                 {{D("2026-01-01"), 150.3},
                  {D("2026-01-02"), 150.3},
                  {D("2026-01-03"), 150.3},
                  {D("2026-01-04"), 149.0}},
                 {}},
        PlanCase{"EqualAndDifferingKept",
                 {{D("2026-01-01"), 150.0}, {D("2026-01-02"), 155.0}, {D("2026-01-03"), 152.0}},
                 {{D("2026-01-01"), 150.0}, {D("2026-01-02"), 151.0}},
                 false,
                 1,
                 1,
                 1,
                 0,
                 {{D("2026-01-03"), 152.0}},
                 {}},
        PlanCase{"DifferingReplaced",
                 {{D("2026-01-02"), 155.0}},
                 {{D("2026-01-01"), 150.0}, {D("2026-01-02"), 151.0}},
                 true,
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{1, {D("2026-01-02"), 155.0}}}},
        PlanCase{"HistoryBeforeTheLogLeavesTheGapBetweenThem",
                 {{D("2025-12-29"), 160.0}},
                 {{D("2026-01-01"), 150.0}},
                 false,
                 1,
                 0,
                 0,
                 0,
                 {{D("2025-12-29"), 160.0}},
                 {}},
        PlanCase{"HolesInsideTheFilesSpanAreFilledFromTheLog",
                 {{D("2025-12-29"), 160.0}, {D("2026-01-03"), 158.0}},
                 {{D("2025-12-30"), 150.0}, {D("2026-01-05"), 151.0}},
                 false,
                 2,
                 0,
                 0,
                 3,
                 {{D("2025-12-29"), 160.0},
                  {D("2025-12-31"), 150.0},
                  {D("2026-01-01"), 150.0},
                  {D("2026-01-02"), 150.0},
                  {D("2026-01-03"), 158.0}},
                 {}},
        PlanCase{"AFillAfterAReplacedDayCarriesTheNewWeight",
                 {{D("2026-01-01"), 140.0}, {D("2026-01-04"), 141.0}},
                 {{D("2026-01-01"), 150.0}},
                 true,
                 1,
                 0,
                 1,
                 2,
                 {{D("2026-01-02"), 140.0}, {D("2026-01-03"), 140.0}, {D("2026-01-04"), 141.0}},
                 {{0, {D("2026-01-01"), 140.0}}}},
        PlanCase{"AHoleOutsideTheFilesSpanStays",
                 {{D("2026-01-01"), 150.0}},
                 {{D("2026-01-01"), 150.0}, {D("2026-01-03"), 152.0}},
                 false,
                 0,
                 1,
                 0,
                 0,
                 {},
                 {}},
        PlanCase{"NothingIsAddedAfterTheNewestDay",
                 {{D("2026-01-01"), 150.0}},
                 {{D("2026-01-01"), 150.0}, {D("2026-01-02"), 151.0}},
                 false,
                 0,
                 1,
                 0,
                 0,
                 {},
                 {}},
        PlanCase{"AnEmptyFileChangesNothingNotEvenAHole",
                 {},
                 {{D("2026-01-01"), 150.0}, {D("2026-01-03"), 152.0}},
                 false,
                 0,
                 0,
                 0,
                 0,
                 {},
                 {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Counts take singular or plural ("1 new day", "412 new days"), the first listed bad line is named
// in parentheses, and filled days and repeated dates are left out when zero, as in this first
// call.
TEST(ImportSummary, NamesTheCountsAndTheFirstBadLine) {
    csv::FileDays file;
    file.days = {{D("2026-01-01"), 150.0}};
    file.badLineCount = 1;
    file.badLines = {{17, "not a date"}};
    csv::ImportPlan plan;
    plan.newDays = 412;
    plan.equalDays = 3;
    plan.differingDays = 2;
    EXPECT_EQ(csv::ImportSummary(file, plan),
              "imported 412 new days, 3 equal, 2 differing kept, 1 bad line (line 17: not a date)");
    // With replaceDiffering set, the differing days read "replaced" instead of "kept"; a bad line
    // count of 0 is still written.
    plan.replaceDiffering = true;
    plan.newDays = 1;
    plan.filledDays = 4;
    file.repeatedDates = 2;
    file.badLineCount = 0;
    file.badLines.clear();
    EXPECT_EQ(csv::ImportSummary(file, plan),
              "imported 1 new day, 3 equal, 2 differing replaced, 4 days filled, 2 repeated dates, "
              "0 bad lines");
}

// A file without days gives this message even when the plan is empty.
TEST(ImportSummary, AFileWithoutEntriesSaysSo) {
    EXPECT_EQ(csv::ImportSummary({}, {}), "nothing imported: the file holds no entries");
}

// The rest is badLineCount minus the lines listed: 4 - 2 = 2.
TEST(BadLineList, ListsEachAndCountsTheRest) {
    csv::FileDays file;
    file.badLines = {{2, "not a date"}, {5, "weight below 0"}};
    file.badLineCount = 4;
    EXPECT_EQ(csv::BadLineList(file),
              "line 2: not a date\nline 5: weight below 0\nand 2 more bad lines\n");
}

}  // namespace
