// Reading the three kinds of CSV file into one weight per day, with every
// line that cannot be taken reported by number and reason.
#include <gtest/gtest.h>

#include <sstream>

#include "csv/csvreader.h"
#include "csvtestdays.h"

namespace {

using csv::BadLine;
using csv::FileKind;
using csv::LogEntry;
using csv::WeightUnit;

constexpr auto kLb = WeightUnit::Pounds;
constexpr auto kKg = WeightUnit::Kilograms;

// Every field is quoted, the weight in kilograms is in the last column, and the two readings of
// one day have the later time first, so the kept reading is not simply the last line.
const char* const kOpenScaleSample =
    R"("biceps","bone","caliper1","caliper2","caliper3","calories","chest","comment","dateTime","fat","hip","lbm","muscle","neck","thigh","visceralFat","waist","water","weight"
"0.0","2.9","0.0","0.0","0.0","0.0","0.0","after the gym","2026-04-03 19:20","24.1","0.0","0.0","38.0","0.0","0.0","0.0","0.0","53.2","83.1"
"0.0","2.9","0.0","0.0","0.0","0.0","0.0","","2026-04-03 06:55","24.3","0.0","0.0","37.9","0.0","0.0","0.0","0.0","53.0","83.6"
)";

// One reading case: the file text, what stands for the user's locale and unit, and all that
// ReadCsv is expected to report.
struct ReadCase {
    // Shown by PrintTo and used as the generated test name, so it must be a valid gtest name.
    const char* name;
    std::string text;
    // The locale's decimal separator; the own export case is still read with a point while this is
    // a comma.
    char decimalSeparator;
    // The locale's short date pattern: it gives the day and month order when the file's own dates
    // leave it open, and it reads short dates with two-digit years.
    const char* pattern;
    // The unit the user gives; a plain file needs one unless its header names a unit, which then
    // wins over it, while the export and OpenScale cases pass nullopt.
    std::optional<WeightUnit> unit;
    FileKind kind;
    // Expected days, one per date and oldest first, always in pounds: kilograms are x 2.205
    // rounded to one decimal, so 80.0 kg is 176.4.
    std::vector<LogEntry> days;
    // Expected refusals, numbered by the line their record starts on, counting every line of the
    // file, the header and blank lines included.
    std::vector<BadLine> bad;
    // Lines that name a date already read: three lines dated 2026-01-02 count 2, since the first
    // line of a date is no repeat.
    std::size_t repeated = 0;
};

// gtest prints a failing parameter through PrintTo; the name keeps the message short instead of
// dumping the file text.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadCsvTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadCsvTest, GivesTheDaysAndTheBadLines) {
    const ReadCase& c = GetParam();
    std::istringstream in(c.text);
    // The options are decimal separator, date pattern, given unit and today, fixed at 2026-06-30
    // so the "date after today" refusal does not depend on the clock.
    const auto read = csv::ReadCsv(in, {c.decimalSeparator, c.pattern, c.unit, D("2026-06-30")});
    // An empty result comes from a cancelled read, and no case here passes a progress callback.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->kind, c.kind);
    EXPECT_EQ(read->days, c.days);
    EXPECT_EQ(read->badLines, c.bad);
    // Every case lists fewer bad lines than kListedBadLines, so the count equals the list's length
    // here.
    EXPECT_EQ(read->badLineCount, c.bad.size());
    EXPECT_EQ(read->repeatedDates, c.repeated);
}

// 72.5 kg are stored as 159.9 lb (72.5 x 2.205 = 159.8625), 83.1 kg as 183.2.
TEST(ReadCsvTest, APlainHeaderThatNamesTheUnitNeedsNoneGiven) {
    // The header names kilograms, so the read goes on with no unit given.
    std::istringstream in("date,weight_kg\n2026-01-01,72.5\n");
    const auto read = csv::ReadCsv(in, {'.', "", std::nullopt, D("2026-06-30")});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->days, (std::vector<LogEntry>{{D("2026-01-01"), 159.9}}));
    // The unit comes from the header, so namedUnits holds kilograms and TookTheUnitGiven is false.
    EXPECT_EQ(read->namedUnits, std::vector<WeightUnit>{kKg});
    EXPECT_FALSE(read->TookTheUnitGiven());
}

// Neither line has a first number above 12, so the file leaves the order open and the locale
// decides: d/M/yy reads 1/11 as 1 November, M/d/yy as 11 January. Today is 2026-12-31, so the
// November dates are not after today.
TEST(ReadCsvTest, TheLocaleTellsTheOrderOnlyWhenTheFileCannot) {
    for (const auto& [pattern, day] :
         {std::pair{"d/M/yy", "2026-11-01"}, std::pair{"M/d/yy", "2026-01-11"}}) {
        std::istringstream in("1/11/2026,150\n2/11/2026,151\n");
        const auto read = csv::ReadCsv(in, {'.', pattern, kLb, D("2026-12-31")});
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->days.front().date, D(day)) << pattern;
        EXPECT_TRUE(read->dayOrderFromLocale);
    }
    // A 13 can only be a day, so the file settles day first and dayOrderFromLocale is false
    // despite the month-first pattern.
    std::istringstream told("1/11/2026,150\n13/11/2026,151\n");
    EXPECT_FALSE(csv::ReadCsv(told, {'.', "M/d/yy", kLb, D("2026-12-31")})->dayOrderFromLocale);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadCsvTest,
    ::testing::Values(
        ReadCase{"OwnExportKeepsThePoundsExactly",
                 "date,weight_lb,weight_kg\n2026-01-01,150.25,68.2\n2026-01-02,0.1,.0\n",
                 ',',
                 "dd.MM.yy",
                 std::nullopt,
                 FileKind::Export,
                 {{D("2026-01-01"), 150.25}, {D("2026-01-02"), 0.1}},
                 {}},
        ReadCase{"OpenScaleTakesTheLatestTimeOfDay",
                 kOpenScaleSample,
                 '.',
                 "",
                 std::nullopt,
                 FileKind::OpenScale,
                 {{D("2026-04-03"), 183.2}},
                 {},
                 1},
        ReadCase{"OpenScaleColumnsInAnyOrder",
                 "\"weight\",\"comment\",\"dateTime\"\n\"80.0\",\"x\",\"2026-04-01 07:00\"\n"
                 "\"81.0\",\"\",\"2026-04-01 06:00\"\n\"x\",\"\",\"2026-04-02 06:00\"\n",
                 '.',
                 "",
                 std::nullopt,
                 FileKind::OpenScale,
                 {{D("2026-04-01"), 176.4}},
                 {{4, "not a number"}},
                 1},
        ReadCase{"PlainCommaWithHeaderInPounds",
                 "Date,Weight\n2026-01-01,150\n2026-01-02,151.5\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2026-01-01"), 150.0}, {D("2026-01-02"), 151.5}},
                 {}},
        ReadCase{"PlainSemicolonDecimalCommaInKilograms",
                 "2026-01-01;72,5\n",
                 ',',
                 "",
                 kKg,
                 FileKind::Plain,
                 {{D("2026-01-01"), 159.9}},
                 {}},
        ReadCase{"PlainTabWithoutHeader",
                 "2026-01-01\t150\n2026-01-03\t149\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2026-01-01"), 150.0}, {D("2026-01-03"), 149.0}},
                 {}},
        ReadCase{"PlainDecimalPointUnderPointLocale",
                 "2026-01-01,72.5\n",
                 '.',
                 "",
                 kKg,
                 FileKind::Plain,
                 {{D("2026-01-01"), 159.9}},
                 {}},
        ReadCase{"DecimalCommaInACommaFileIsABadLine",
                 "2026-01-01,72,5\n2026-01-02,\"72,5\"\n",
                 ',',
                 "",
                 kKg,
                 FileKind::Plain,
                 {{D("2026-01-02"), 159.9}},
                 {{1,
                   "more than a date and a weight (a decimal comma needs a semicolon or tab "
                   "between the fields, or quotes)"}}},
        ReadCase{"DecimalCommaInASemicolonFileInAnyLocale",
                 "2026-01-01;72,5\n2026-01-02;72,5;x\n",
                 '.',
                 "",
                 kKg,
                 FileKind::Plain,
                 {{D("2026-01-01"), 159.9}},
                 {{2, "not a date and a weight"}}},
        ReadCase{"DecimalCommaInACommaFileIsNotANumberUnderAPointLocale",
                 "2026-01-01,\"72,5\"\n",
                 '.',
                 "",
                 kKg,
                 FileKind::Plain,
                 {},
                 {{1, "not a number"}}},
        // Written as people write: a time after the date (the latest
        // counts), blanks between the fields, English month names.
        ReadCase{"TimesAndBlanks",
                 "2025-11-01 21:40 151.0\n2025-11-01 07:12 150.2\nNovember 4 2025 7:05 PM 149.4\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2025-11-01"), 151.0}, {D("2025-11-04"), 149.4}},
                 {},
                 1},
        ReadCase{"EnglishMonthNames",
                 "Nov 2, 2025;149,8\n3 Nov 2025;149,6\nNov 31, 2025;149,6\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2025-11-02"), 149.8}, {D("2025-11-03"), 149.6}},
                 {{3, "not a date"}}},
        // One line with a first number above 12 makes the whole file day
        // first, whatever the locale says.
        ReadCase{"DayFirstToldByTheFile",
                 "1/11/2025,150\n13/11/2025,151\n",
                 '.',
                 "M/d/yy",
                 kLb,
                 FileKind::Plain,
                 {{D("2025-11-01"), 150.0}, {D("2025-11-13"), 151.0}},
                 {}},
        ReadCase{"MonthFirstToldByTheFile",
                 "11.1.2025;150\n11.13.2025;151\n",
                 '.',
                 "dd.MM.yyyy",
                 kLb,
                 FileKind::Plain,
                 {{D("2025-11-01"), 150.0}, {D("2025-11-13"), 151.0}},
                 {}},
        ReadCase{"AUnitInThePlainHeader",
                 "Date;Weight (kg)\n2026-01-01;72,5\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2026-01-01"), 159.9}},
                 {}},
        ReadCase{"LocaleShortDatesWithTwoDigitYears",
                 "1/2/26;150\n12/31/99;151\n12/31/1999;152\n",
                 '.',
                 "M/d/yy",
                 kLb,
                 FileKind::Plain,
                 {{D("1999-12-31"), 152.0}, {D("2026-01-02"), 150.0}},
                 {},
                 1},
        ReadCase{"GermanShortDates",
                 "31.12.25;80,5\n",
                 ',',
                 "dd.MM.yy",
                 kKg,
                 FileKind::Plain,
                 {{D("2025-12-31"), 177.5}},
                 {}},
        ReadCase{"EveryKindOfBadLine",
                 "date;weight\n"
                 "yesterday;150\n"
                 "2026-01-01;heavy\n"
                 "2026-01-02;-0.5\n"
                 "2026-01-03;999.6\n"
                 "1899-12-31;150\n"
                 "2026-07-01;150\n"
                 "2026-02-30;150\n"
                 "2026-01-04;150;1\n"
                 "2026-01-05\n"
                 "2026-01-06;0\n"
                 "2026-06-30;999.5\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2026-01-06"), 0.0}, {D("2026-06-30"), 999.5}},
                 {{2, "not a date"},
                  {3, "not a number"},
                  {4, "weight below 0"},
                  {5, "weight above 999.5"},
                  {6, "date before 1900"},
                  {7, "date after today"},
                  {8, "not a date"},
                  {9, "not a date and a weight"},
                  {10, "not a date and a weight"}}},
        ReadCase{"KilogramsAboveTheLimitOnceConverted",
                 "2026-01-01;453.3\n2026-01-02;453.4\n",
                 '.',
                 "",
                 kKg,
                 FileKind::Plain,
                 {{D("2026-01-01"), 999.5}},
                 {{2, "weight above 999.5"}}},
        ReadCase{"TheLaterLineWinsARepeatedDate",
                 "2026-01-02,150\n2026-01-01,149\n2026-01-02,152\n2026-01-02,151\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2026-01-01"), 149.0}, {D("2026-01-02"), 151.0}},
                 {},
                 2},
        ReadCase{"ByteOrderMarkCrLfBlankLinesAndTrailingSeparators",
                 "\xEF\xBB\xBF"
                 "date,weight_lb,weight_kg,\r\n\r\n2026-01-01,150,68.0,\r\n   \r\n"
                 "2026-01-02,151,68.5,\r\n",
                 '.',
                 "",
                 std::nullopt,
                 FileKind::Export,
                 {{D("2026-01-01"), 150.0}, {D("2026-01-02"), 151.0}},
                 {}},
        ReadCase{"PlainFileWithTrailingSeparator",
                 "2026-01-01;150;\r\n",
                 ',',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2026-01-01"), 150.0}},
                 {}},
        ReadCase{"HeaderOnly",
                 "date,weight_lb,weight_kg\n",
                 '.',
                 "",
                 std::nullopt,
                 FileKind::Export,
                 {},
                 {}},
        ReadCase{"EmptyFile", "", '.', "", kLb, FileKind::Plain, {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// A quoted field may hold separators, doubled quotes and line breaks (LF or
// CRLF); a record over several lines is numbered by its first, and the
// lines after it keep their own numbers.
INSTANTIATE_TEST_SUITE_P(
    QuotedFields, ReadCsvTest,
    ::testing::Values(
        ReadCase{"LineBreakInAnOpenScaleComment",
                 "\"comment\",\"dateTime\",\"weight\"\n"
                 "\"after\nthe gym\",\"2026-04-01 07:00\",\"80.0\"\n"
                 "\"\",\"2026-04-02 07:00\",\"heavy\"\n",
                 '.',
                 "",
                 std::nullopt,
                 FileKind::OpenScale,
                 {{D("2026-04-01"), 176.4}},
                 {{4, "not a number"}}},
        ReadCase{"CrLfLineBreaksInAndBetweenRecords",
                 "\"comment\",\"dateTime\",\"weight\"\r\n"
                 "\"one\r\ntwo\r\n\r\nthree\",\"2026-04-01 07:00\",\"80.0\"\r\n"
                 "\"\",\"2026-04-02\",\"x\"\r\n"
                 "\"\",\"2026-04-03\",\"81.0\"\r\n",
                 '.',
                 "",
                 std::nullopt,
                 FileKind::OpenScale,
                 {{D("2026-04-01"), 176.4}, {D("2026-04-03"), 178.6}},
                 {{6, "not a number"}}},
        ReadCase{
            "SeparatorsAndDoubledQuotesOverSeveralLines",
            "\"comment\",\"dateTime\",\"weight\"\n"
            "\"she said \"\"weigh,\n\"\"\n then, \"\"stop\"\"\",\"2026-04-01 07:00\",\"80.0\"\n"
            "\"a,b\",\"2026-04-02 06:00\",\"81.0\"\n"
            "\"\",\"2026-04-0x\",\"81.0\"\n",
            '.',
            "",
            std::nullopt,
            FileKind::OpenScale,
            {{D("2026-04-01"), 176.4}, {D("2026-04-02"), 178.6}},
            {{6, "not a date"}}},
        ReadCase{"PlainWeightQuotedOverTwoLines",
                 "2026-01-01;\"72\n5\"\n2026-01-03;80\n2026-01-04;x\n",
                 ',',
                 "",
                 kKg,
                 FileKind::Plain,
                 {{D("2026-01-03"), 176.4}},
                 {{1, "not a number"}, {4, "not a number"}}},
        ReadCase{"AQuoteInsideAnUnquotedFieldIsACharacter",
                 "2026-01-01;15\"0\n2026-01-02;151\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2026-01-02"), 151.0}},
                 {{1, "not a number"}}},
        ReadCase{"AQuoteLeftOpenRunsToTheEndAndIsRefused",
                 "2026-01-01;150\n2026-01-02;\"151\n2026-01-03;152\n\n",
                 '.',
                 "",
                 kLb,
                 FileKind::Plain,
                 {{D("2026-01-01"), 150.0}},
                 {{2, "quote not closed by the end of the file"}}},
        ReadCase{"AQuoteLeftOpenInTheLastLineWithoutItsEnd",
                 "date,weight_lb,weight_kg\n2026-01-01,150,68.0\n2026-01-02,\"151",
                 '.',
                 "",
                 std::nullopt,
                 FileKind::Export,
                 {{D("2026-01-01"), 150.0}},
                 {{3, "quote not closed by the end of the file"}}}),
    [](const auto& test) { return std::string(test.param.name); });

// A plain file with no unit given and no header naming one is not guessed at: ReadCsv throws
// EUnitNeeded.
TEST(ReadCsvUnit, PlainFileWithoutAUnitIsRefused) {
    std::istringstream in("2026-01-01,150\n");
    EXPECT_THROW(csv::ReadCsv(in, {'.', "", std::nullopt, D("2026-06-30")}), csv::EUnitNeeded);
}

// 20000 lines of 15 bytes make 300000 bytes; progress comes every 8192 lines with the bytes read
// so far.
TEST(ReadCsvProgress, CancelStopsTheReadAndReportsBytes) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "2026-01-01,150\n";
    }
    std::istringstream in(text);
    std::vector<std::uint64_t> reported;
    const auto read = csv::ReadCsv(in, {'.', "", kLb, D("2026-06-30")}, [&](std::uint64_t bytes) {
        reported.push_back(bytes);
        // Returning true lets the read go on: the first call returns true, the second returns
        // false and stops it.
        return reported.size() < 2;
    });
    // A cancelled read gives no result at all, not the lines read so far.
    EXPECT_FALSE(read.has_value());
    // 8192 x 15 = 122880 and 16384 x 15 = 245760; no third report follows the cancel.
    EXPECT_EQ(reported, (std::vector<std::uint64_t>{8192 * 15, 16384 * 15}));
}

// Each line's first field "x" is not a date, so every line is bad, the first one too: it is not
// taken as a header.
TEST(ReadCsvBadLines, AreListedUpToALimitAndAllCounted) {
    std::string text;
    for (std::size_t i = 0; i < csv::kListedBadLines + 5; ++i) {
        text += "x,1\n";
    }
    std::istringstream in(text);
    const auto read = csv::ReadCsv(in, {'.', "", kLb, D("2026-06-30")});
    ASSERT_TRUE(read.has_value());
    // Only kListedBadLines lines are kept with their reasons, but all of them are counted.
    EXPECT_EQ(read->badLines.size(), csv::kListedBadLines);
    EXPECT_EQ(read->badLineCount, csv::kListedBadLines + 5);
}

// A 200000-character line is refused as too long, and the lines after it are still read under
// their own numbers.
TEST(ReadCsvBadLines, AnOverlongLineIsCutAndReportedWithoutStoppingTheRead) {
    std::istringstream in(std::string(200000, '9') + "\n2026-01-01,150\n2026-01-02,151");
    const auto read = csv::ReadCsv(in, {'.', "", kLb, D("2026-06-30")});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->badLines, (std::vector<BadLine>{{1, "line too long"}}));
    EXPECT_EQ(read->days,
              (std::vector<LogEntry>{{D("2026-01-01"), 150.0}, {D("2026-01-02"), 151.0}}));
}

// A quoted field longer than a record may be is refused whole, and the
// reading goes on after its closing quote with the right line numbers;
// left open, it is refused without the memory holding the rest.
TEST(ReadCsvBadLines, AnOverlongQuotedFieldIsRefusedAndTheLinesAfterItCounted) {
    // The field holds 10000 line breaks, 110000 characters, more than a record may hold.
    std::string field;
    for (int i = 0; i < 10000; ++i) {
        field += "some words\n";
    }
    for (const bool closed : {true, false}) {
        std::istringstream in("2026-01-01;150\n2026-01-02;\"" + field + (closed ? "\"\n" : "") +
                              "2026-01-03;152\n2026-01-04;x\n");
        const auto read = csv::ReadCsv(in, {'.', "", kLb, D("2026-06-30")});
        ASSERT_TRUE(read.has_value());
        if (closed) {
            EXPECT_EQ(read->badLines,
                      (std::vector<BadLine>{{2, "line too long"}, {10004, "not a number"}}));
            EXPECT_EQ(read->days,
                      (std::vector<LogEntry>{{D("2026-01-01"), 150.0}, {D("2026-01-03"), 152.0}}));
        } else {
            // Left open, the field runs to the end of the file, so 2026-01-03 and the "x" are
            // never read as records.
            EXPECT_EQ(read->badLines,
                      (std::vector<BadLine>{{2, "quote not closed by the end of the file"}}));
            EXPECT_EQ(read->days, (std::vector<LogEntry>{{D("2026-01-01"), 150.0}}));
        }
    }
}

}  // namespace
