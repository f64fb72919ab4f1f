/*
 * Tests the reader for Hacker's Diet XML backups. Small one-month backups are built in the test,
 * and the sink's lines are compared, in order, with the expected text: the date, the weight and
 * the month's unit; a skip; or a refusal with its reason. A sample backup from the test data
 * folder shows that the unit is taken from each month. Further tests check that a truncated file
 * fails with the line where its XML breaks, and that detection keeps this format apart from other
 * XML.
 */
#include "importers/hackersdietxml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recordingsink.h"

namespace importers {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::ReaderCase;
using testing::RecordingSink;

// A backup of one month; its days start on line 5.
std::string Backup(const std::string& unit, const std::string& days) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hackersdiet version=\"1.0\"><monthlogs>\n"
           "<monthlog version=\"1.0\"><properties><year>2013</year><month>2</month>"
           "<weight-unit>" +
           unit + "</weight-unit></properties>\n<days ndays=\"28\">\n" + days +
           "</days></monthlog></monthlogs></hackersdiet>\n";
}

std::string Day(const std::string& date, const std::string& weight) {
    // The rung and flag are empty, and the comment holds XML entities. None of these shows in the
    // expected lines, so the reader must get past them without refusing the day.
    return "<day><date>" + date + "</date><weight>" + weight +
           "</weight><rung></rung><flag></flag><comment>a &lt;note&gt;</comment></day>\n";
}

std::vector<std::string> Read(const std::string& xml) {
    // Runs the reader over the text and returns the lines the sink recorded, which is the form the
    // tables compare against.
    return testing::ReadText(ReadHackersDietXml, xml);
}

class HackersDietDays : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(HackersDietDays, AreReadByMonth) {
    EXPECT_THAT(Read(GetParam().text), ElementsAreArray(GetParam().expected));
}

// " 81.0 " is trimmed and printed as 81. In the mixed table, day 29 and day "x" both fail as
// dates, "eighty" fails as a number, and 0 counts as no weighing. An unknown unit is refused on
// the day's line, not for the whole file.
INSTANTIATE_TEST_SUITE_P(
    Table, HackersDietDays,
    ::testing::Values(
        ReaderCase{"Kilograms",
                   Backup("kilogram", Day("1", "81.4") + Day("2", " 81.0 ")),
                   {"line 5: 2013-02-01 81.4 kg", "line 6: 2013-02-02 81 kg"}},
        ReaderCase{"Pounds", Backup("pound", Day("28", "179.5")), {"line 5: 2013-02-28 179.5 lb"}},
        // A stone log keeps its entries in pounds.
        ReaderCase{"StoneIsKeptInPounds",
                   Backup("stone", Day("3", "179.5")),
                   {"line 5: 2013-02-03 179.5 lb"}},
        ReaderCase{"DaysWithoutWeightSkipped",
                   Backup("kilogram", Day("1", "") + Day("2", "  ")),
                   {"line 5 skipped", "line 6 skipped"}},
        ReaderCase{"RefusedWithReasons",
                   Backup("kilogram",
                          Day("29", "80") + Day("x", "80") + Day("4", "eighty") + Day("5", "0")),
                   {"line 5 refused: not a date", "line 6 refused: not a date",
                    "line 7 refused: not a number", "line 8 refused: weight 0 (no weighing)"}},
        ReaderCase{"UnknownUnit",
                   Backup("gram", Day("1", "81000")),
                   {"line 5 refused: weight unit \"gram\" is not kilogram, pound or stone"}}),
    testing::CaseName);

TEST(HackersDietXml, SampleBackup) {
    std::ifstream in(BODELOG_TEST_DATA_DIR "/import/hackersdiet-backup.xml", std::ios::binary);
    ASSERT_TRUE(in);
    RecordingSink sink;
    ReadHackersDietXml(in, sink, {});
    // The month units change within one backup: February 2012 comes out in kg and March 2012 in
    // lb.
    EXPECT_THAT(sink.lines, ElementsAre("line 24: 2012-02-28 81.4 kg", "line 31 skipped",
                                        "line 49: 2012-03-01 179.5 lb"));
}

TEST(HackersDietXml, TruncatedBackupSaysWhereItBroke) {
    const std::string whole = Backup("kilogram", Day("1", "81.4") + Day("2", "81.0"));
    try {
        Read(whole.substr(0, whole.find("81.0")));
        FAIL() << "no error";
    } catch (const csv::EImportError& error) {
        EXPECT_THAT(error.what(), HasSubstr("The XML breaks at line 6"));
    }
}

TEST(HackersDietXml, Detection) {
    // Detection works from the first 100 characters of a backup with no days. A root element of
    // another kind is not detected, and reading it throws instead of giving empty output.
    EXPECT_TRUE(LooksLikeHackersDietXml(Backup("kilogram", "").substr(0, 100)));
    EXPECT_FALSE(LooksLikeHackersDietXml("<?xml version=\"1.0\"?>\n<HealthData>"));
    EXPECT_THROW(Read("<?xml version=\"1.0\"?>\n<HealthData/>"), csv::EImportError);
}

}  // namespace
}  // namespace importers
