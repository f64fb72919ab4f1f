// The export's lines and the number and date texts they are made of.
#include <gtest/gtest.h>

#include <cmath>

#include "csv/csvexport.h"
#include "csv/weighttext.h"
#include "csvtestdays.h"
#include "support/tempfolder.h"
#include "sysutils/numberformat.h"

namespace {

// One export case: the stored weight in pounds, and the whole line ExportLine must give for it on
// 2026-03-04, the date every case uses.
struct LineCase {
    double pounds;
    const char* line;
};

class ExportLineTest : public ::testing::TestWithParam<LineCase> {
protected:
    // The test body changes the process-wide decimal separator, so it is set back to a point after
    // each case; otherwise later tests would run under a comma.
    void TearDown() override { sysutils::SetDecimalSeparator('.'); }
};

// The kilograms are the grid's: 150 lb x 0.453592 = 68.0388 shows 68.0,
// 151 lb shows 68.5; 0.05 lb gives 0.0226796, shown as 0.0.
TEST_P(ExportLineTest, WritesPoundsShortestAndKilogramsToOneDecimalWithAPoint) {
    // Each case is checked under both separators against the same expected line, so the export
    // does not follow the locale: a point in the numbers and a comma between the fields.
    for (const char separator : {'.', ','}) {
        sysutils::SetDecimalSeparator(separator);
        EXPECT_EQ(csv::ExportLine({D("2026-03-04"), GetParam().pounds}), GetParam().line)
            << "decimal separator " << separator;
    }
}

// Kilograms are pounds x 0.453592 to one decimal: 149.9 gives 67.99 and shows 68.0, 999.5 gives
// 453.365 and shows 453.4, a third gives 0.151 and shows 0.2. The two values widened from float
// are not the doubles nearest 193.1 and 150.3, yet their pounds field is the short text.
INSTANTIATE_TEST_SUITE_P(
    Weights, ExportLineTest,
    ::testing::Values(LineCase{150.0, "2026-03-04,150,68.0"},
                      LineCase{151.0, "2026-03-04,151,68.5"},
                      LineCase{149.9, "2026-03-04,149.9,68.0"},
                      LineCase{0.05, "2026-03-04,0.05,0.0"}, LineCase{0.0, "2026-03-04,0,0.0"},
                      LineCase{999.5, "2026-03-04,999.5,453.4"},
                      LineCase{1.0 / 3.0, "2026-03-04,0.3333333333333333,0.2"},
                      // Weights an earlier version carried through single
                      // precision are written as they were typed.
                      LineCase{static_cast<double>(193.1F), "2026-03-04,193.1,87.6"},
                      LineCase{static_cast<double>(150.3F), "2026-03-04,150.3,68.2"}));

// ParseNumber must give back the very double that ShortestText wrote; 999.4999999999999 and the
// double just below 150 would fail if the text were rounded to fewer digits.
TEST(ShortestText, ReadsBackToTheSameDouble) {
    for (const double value :
         {0.1, 150.25, 1.0 / 3.0, 999.4999999999999, std::nextafter(150.0, 0.0)}) {
        const auto read = csv::ParseNumber(csv::ShortestText(value), '.');
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, value) << csv::ShortestText(value);
    }
}

// Kilograms become pounds by x 2.205 to one decimal: 68.0 gives 149.94, so 149.9, and 72.5 gives
// 159.8625, so 159.9. Dividing by 0.453592 (159.835) would give 159.8 instead.
TEST(StoredPoundsFromKilograms, RoundsAsTheMetricEntryDoes) {
    EXPECT_EQ(csv::StoredPoundsFromKilograms(68.0), 149.9);
    EXPECT_EQ(csv::StoredPoundsFromKilograms(72.5), 159.9);
    // Under a comma separator the result is the same, so the rounding does not depend on the
    // locale's number text; no fixture resets it, so the test sets the point back itself.
    sysutils::SetDecimalSeparator(',');
    EXPECT_EQ(csv::StoredPoundsFromKilograms(68.0), 149.9);
    sysutils::SetDecimalSeparator('.');
}

// Entries are written in the order given, under the fixed header; 150.5 x 0.453592 = 68.2656 shows
// 68.3.
TEST(ExportText, HasTheHeaderAndOneLinePerEntryOldestFirst) {
    const std::vector<csv::LogEntry> entries{{D("1999-12-31"), 150.0}, {D("2000-01-01"), 150.5}};
    EXPECT_EQ(csv::ExportText(entries),
              "date,weight_lb,weight_kg\n1999-12-31,150,68.0\n2000-01-01,150.5,68.3\n");
}

// The old file is longer than the new text, so any bytes left past the new end would show in the
// comparison.
TEST(WriteExportFile, ReplacesAnOldFileWhole) {
    const TempFolder folder;
    const auto path = folder.path() / "Jane.csv";
    WriteTextFile(path, "old content that is longer than the new one\n");
    csv::WriteExportFile(path, std::vector<csv::LogEntry>{{D("2026-01-01"), 150.0}});
    EXPECT_EQ(ReadTextFile(path), "date,weight_lb,weight_kg\n2026-01-01,150,68.0\n");
}

struct DateCase {
    const char* text;
    const char* pattern;
    const char* expected;  // nullptr: not a date
};

class PatternDateTest : public ::testing::TestWithParam<DateCase> {};

// Today is 2026-06-30: a two-digit year lies in 1927..2026.
TEST_P(PatternDateTest, ReadsTheLocaleShortDate) {
    // Today picks the century of a two-digit year but does not bound the date here: 12/31/26 reads
    // as 2026-12-31, after today.
    const auto read = csv::ParsePatternDate(GetParam().text, GetParam().pattern, D("2026-06-30"));
    if (GetParam().expected == nullptr) {
        EXPECT_FALSE(read.has_value());
    } else {
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(csv::IsoDateText(*read), GetParam().expected);
    }
}

// A yy pattern also takes a four-digit year, but yyyy refuses two digits; the separators must
// match the pattern, nothing may follow the date, a day the month lacks is refused, and a MMM
// pattern is not read.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternDateTest,
                         ::testing::Values(DateCase{"1/2/26", "M/d/yy", "2026-01-02"},
                                           DateCase{"12/31/27", "M/d/yy", "1927-12-31"},
                                           DateCase{"12/31/26", "M/d/yy", "2026-12-31"},
                                           DateCase{"1/2/2030", "M/d/yy", "2030-01-02"},
                                           DateCase{"31.12.1999", "dd.MM.yyyy", "1999-12-31"},
                                           DateCase{"31.12.99", "dd.MM.yyyy", nullptr},
                                           DateCase{"2026/03/04", "yyyy/MM/dd", "2026-03-04"},
                                           DateCase{"2/30/26", "M/d/yy", nullptr},
                                           DateCase{"1-2-26", "M/d/yy", nullptr},
                                           DateCase{"1/2/26x", "M/d/yy", nullptr},
                                           DateCase{"Jan 2, 26", "MMM d, yy", nullptr}));

}  // namespace
