// Fitbit's and Google Fit's JSON weight files, and the JSON reader under them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "importers/fitbitweight.h"
#include "importers/googlefitweight.h"
#include "importers/jsonvalue.h"
#include "recordingsink.h"
#include "scopedtimezone.h"
#include "support/tempfolder.h"

namespace importers {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::ReaderCase;
using testing::RecordingSink;
using testing::ScopedTimeZone;

// Ends in a slash, so file and folder names are appended directly.
const std::string kData = BODELOG_TEST_DATA_DIR "/import/";

using testing::ReadText;

// Returns the message of the EImportError that ParseJson throws, or "no error" when parsing
// succeeds. Any other exception type escapes and fails the test.
std::string ErrorOf(const std::string& json) {
    try {
        ParseJson(json);
    } catch (const csv::EImportError& error) {
        return error.what();
    }
    return "no error";
}

TEST(JsonValue, KeepsLinesEscapesAndNumberText) {
    const JsonValue value = ParseJson(
        "\xEF\xBB\xBF{\"a\": [1,\n  {\"b\": \"x\\u00e9\\ud83d\\ude00\\n\"},\n"
        "  1546383600000000001, -2.5e3, true, null]}");
    const JsonValue* a = value.Find("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 6u);
    EXPECT_EQ(a->items[1].line, 2u);
    EXPECT_EQ(a->items[1].Find("b")->text, "x\xC3\xA9\xF0\x9F\x98\x80\n");
    // Numbers keep their source text. This integer is past the 2^53 that a double holds exactly,
    // and -2.5e3 stays as written, not converted.
    EXPECT_EQ(a->items[2].text, "1546383600000000001");
    EXPECT_EQ(a->items[2].line, 3u);
    EXPECT_EQ(a->items[3].text, "-2.5e3");
    EXPECT_EQ(a->items[4].kind, JsonValue::Kind::Bool);
    EXPECT_EQ(a->items[5].kind, JsonValue::Kind::Null);
    EXPECT_EQ(value.Find("missing"), nullptr);
}

TEST(JsonValue, SaysWhereItBroke) {
    EXPECT_EQ(ErrorOf("[{\"a\": 1},\n{\"a\": 2"),
              "The JSON breaks at line 2: the file ends too soon");
    EXPECT_EQ(ErrorOf("[1,\n\n2 3]"), "The JSON breaks at line 3: ',' expected");
    EXPECT_EQ(ErrorOf("{\"a\": \"open"),
              "The JSON breaks at line 1: the file ends inside a string");
    EXPECT_EQ(ErrorOf("[01]"), "The JSON breaks at line 1: ',' expected");
    EXPECT_EQ(ErrorOf("[1.]"), "The JSON breaks at line 1: not a number");
    EXPECT_EQ(ErrorOf("[nul]"), "The JSON breaks at line 1: not a JSON value");
    EXPECT_EQ(ErrorOf("[] []"), "The JSON breaks at line 1: more text after the JSON value");
    // One hundred open brackets exceed the parser's nesting limit, so the failure is reported
    // before the end of the input.
    EXPECT_EQ(ErrorOf(std::string(100, '[')), "The JSON breaks at line 1: nested too deeply");
}

class FitbitEntries : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(FitbitEntries, AreReadOneByOne) {
    // Fitbit lines end in "?" where Google Fit's lines show kg.
    EXPECT_THAT(ReadText(ReadFitbitWeight, GetParam().text), ElementsAreArray(GetParam().expected));
}

// Dates are month first with a two-digit year, and an ISO date is refused. Several weighings on
// one day come out in file order, unmerged. A quoted weight counts as no weight, 1e999 is not a
// number, and a bare 42 is not a weighing.
INSTANTIATE_TEST_SUITE_P(
    Table, FitbitEntries,
    ::testing::Values(
        ReaderCase{"MonthFirstTwoDigitYear",
                   "[{\"logId\":1,\"weight\":193.9,\"bmi\":28.08,\"date\":\"07/05/17\","
                   "\"time\":\"12:44:00\",\"source\":\"Aria\"}]",
                   {"line 1: 2017-07-05 12:44:00 193.9 ?"}},
        ReaderCase{"SeveralADayBothOrders",
                   "[\n{\"logId\":1,\"weight\":80.5,\"date\":\"01/02/21\",\"time\":\"21:00:00\"},\n"
                   "{\"logId\":2,\"weight\":80.1,\"date\":\"01/02/21\",\"time\":\"07:00:00\"},\n"
                   "{\"logId\":3,\"weight\":80.9,\"date\":\"01/02/21\",\"time\":\"23:59:59\"}\n]",
                   {"line 2: 2021-01-02 21:00:00 80.5 ?", "line 3: 2021-01-02 07:00:00 80.1 ?",
                    "line 4: 2021-01-02 23:59:59 80.9 ?"}},
        ReaderCase{"WithoutTime",
                   "[{\"logId\":1,\"weight\":80.5,\"date\":\"12/31/20\"}]",
                   {"line 1: 2020-12-31 80.5 ?"}},
        ReaderCase{"RefusedWithReasons",
                   "[\n{\"logId\":1,\"weight\":80,\"date\":\"2017-07-05\"},\n"
                   "{\"logId\":2,\"weight\":80,\"date\":\"02/30/17\"},\n"
                   "{\"logId\":3,\"date\":\"07/05/17\"},\n"
                   "{\"logId\":4,\"weight\":\"80\",\"date\":\"07/05/17\"},\n"
                   "{\"logId\":5,\"weight\":80,\"date\":\"07/05/17\",\"time\":\"25:00:00\"},\n"
                   "{\"logId\":6,\"weight\":0,\"date\":\"07/05/17\"},\n"
                   "{\"logId\":7,\"weight\":1e999,\"date\":\"07/05/17\"},\n"
                   "42\n]",
                   {"line 2 refused: not a date", "line 3 refused: not a date",
                    "line 4 refused: no weight", "line 5 refused: no weight",
                    "line 6 refused: not a time of day", "line 7 refused: weight 0 (no weighing)",
                    "line 8 refused: not a number", "line 9 refused: not a weighing"}},
        ReaderCase{"Empty", "[]", {}}),
    testing::CaseName);

TEST(FitbitWeight, AnObjectIsNoWeightFile) {
    // A top-level object, or an array cut off inside an entry, fails the whole file rather than
    // one line.
    EXPECT_THROW(ReadText(ReadFitbitWeight, "{\"logId\": 1}"), csv::EImportError);
    EXPECT_THROW(ReadText(ReadFitbitWeight, "[{\"logId\": 1, \"weight\": 80"), csv::EImportError);
}

TEST(FitbitWeight, DetectionAndFileNames) {
    // The byte order mark and a space before the array are tolerated. Detection needs a weight in
    // the first entry, not just a logId. File names need a full year-month-day date.
    EXPECT_TRUE(LooksLikeFitbitWeight("\xEF\xBB\xBF [{\"logId\":1,\"weight\":80"));
    EXPECT_FALSE(LooksLikeFitbitWeight("[{\"logId\":1,\"activityName\":\"Walk\"}]"));
    EXPECT_FALSE(LooksLikeFitbitWeight("{\"Data Source\": \"derived:com.google.weight\"}"));
    EXPECT_TRUE(IsFitbitWeightFileName("weight-2017-07-01.json"));
    EXPECT_FALSE(IsFitbitWeightFileName("weight-2017-07.json"));
    EXPECT_FALSE(IsFitbitWeightFileName("height-2017-07-01.json"));
}

// A folder of monthly files is one import; reasons name their file, and
// other files are left alone.
TEST(FitbitWeight, FolderReadAsOne) {
    ASSERT_TRUE(IsFitbitFolder(kData + "fitbit"));
    RecordingSink sink;
    std::vector<std::uint64_t> progress;
    // The lambda records each byte count it is given and returns true.
    ReadFitbitFolder(kData + "fitbit", sink, [&progress](std::uint64_t bytes) {
        progress.push_back(bytes);
        return true;
    });
    EXPECT_THAT(
        sink.lines,
        ElementsAre("line 1: 2017-07-05 12:44:00 193.9 ?", "line 1: 2017-07-06 08:54:59 193.2 ?",
                    "line 1: 2017-07-06 23:59:59 192.8 ?", "line 1: 2017-08-01 07:06:40 191.5 ?",
                    "line 1 refused: weight-2017-08-01.json: no weight"));
    // Progress is reported twice, and the second count is larger than the first.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_LT(progress[0], progress[1]);
}

TEST(FitbitWeight, FolderWithoutWeightFiles) {
    TempFolder folder;
    // An empty temporary folder is not a Fitbit folder, and reading it throws a message saying so.
    EXPECT_FALSE(IsFitbitFolder(folder.path()));
    try {
        RecordingSink sink;
        ReadFitbitFolder(folder.path(), sink, {});
        FAIL() << "no error";
    } catch (const csv::EImportError& error) {
        EXPECT_THAT(error.what(), HasSubstr("holds no Fitbit weight file"));
    }
}

// The stamp and the value are pasted in unquoted. Tests can therefore pass quoted text, oversized
// numbers or strings to test refusals.
std::string FitPoint(const std::string& nanos, const std::string& value) {
    return "    {\"fitValue\": [{\"value\": {\"fpVal\": " + value +
           "}}], \"dataTypeName\": \"com.google.weight\", \"startTimeNanos\": " + nanos + "}";
}

std::string FitFile(const std::vector<std::string>& points) {
    std::string text =
        "{\n  \"Data Source\": \"derived:com.google.weight:com.google.android.gms:merge_weight\",\n"
        "  \"Data Points\": [\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        text += points[i] + (i + 1 < points.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

struct FitCase {
    const char* name;
    // A POSIX TZ rule applied through ScopedTimeZone for the case.
    const char* zone;
    std::string json;
    std::vector<std::string> expected;
};

class GoogleFitPoints : public ::testing::TestWithParam<FitCase> {};

TEST_P(GoogleFitPoints, AreFiledUnderTheLocalDay) {
    // The zone holds for this test only, so each case files its instant under that zone's local
    // day.
    ScopedTimeZone zone(GetParam().zone);
    EXPECT_THAT(ReadText(ReadGoogleFitWeight, GetParam().json),
                ElementsAreArray(GetParam().expected));
}

// 1546383600 s is 2019-01-01 23:00 UTC: the next day east of Greenwich.
INSTANTIATE_TEST_SUITE_P(
    Table, GoogleFitPoints,
    ::testing::Values(
        FitCase{"MidnightEast",
                "CET-1",
                FitFile({FitPoint("1546383600000000000", "84.6")}),
                {"line 4: 2019-01-02 00:00:00 84.6 kg"}},
        FitCase{"MidnightWest",
                "EST5",
                FitFile({FitPoint("1546383600000000000", "84.6")}),
                {"line 4: 2019-01-01 18:00:00 84.6 kg"}},
        FitCase{"UtcJustBefore",
                "UTC0",
                FitFile({FitPoint("1546383599999999999", "84.6")}),
                {"line 4: 2019-01-01 22:59:59 84.6 kg"}},
        FitCase{"StampAsText",
                "UTC0",
                FitFile({FitPoint("\"1546383600000000000\"", "84.6")}),
                {"line 4: 2019-01-01 23:00:00 84.6 kg"}},
        FitCase{"SeveralADayBothOrders",
                "UTC0",
                FitFile({FitPoint("1546383600000000000", "84.6"),
                         FitPoint("1546333200000000000", "84.2"),
                         FitPoint("1546369200000000000", "84.4")}),
                {"line 4: 2019-01-01 23:00:00 84.6 kg", "line 5: 2019-01-01 09:00:00 84.2 kg",
                 "line 6: 2019-01-01 19:00:00 84.4 kg"}},
        FitCase{"RefusedWithReasons",
                "UTC0",
                FitFile({FitPoint("\"soon\"", "84.6"), FitPoint("99999999999999999999", "84.6"),
                         "    {\"startTimeNanos\": 1546383600000000000}",
                         FitPoint("1546383600000000000", "0"),
                         FitPoint("1546383600000000000", "\"84\"")}),
                {"line 4 refused: not a date", "line 5 refused: not a date",
                 "line 6 refused: no weight", "line 7 refused: weight 0 (no weighing)",
                 "line 8 refused: no weight"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GoogleFitWeight, OtherDataIsRefusedAsAWhole) {
    try {
        // A data source naming other data refuses the whole file, as does a top-level array.
        ReadText(ReadGoogleFitWeight,
                 "{\"Data Source\": \"derived:com.google.heart_rate.bpm:com.google.android.gms:"
                 "merge_heart_rate_bpm\", \"Data Points\": []}");
        FAIL() << "no error";
    } catch (const csv::EImportError& error) {
        EXPECT_THAT(error.what(), HasSubstr("not Google Fit's weight data"));
    }
    EXPECT_THROW(ReadText(ReadGoogleFitWeight, "[1, 2]"), csv::EImportError);
}

TEST(GoogleFitWeight, SampleTakeoutFile) {
    ScopedTimeZone zone("CET-1");
    std::ifstream in(kData + "derived_com.google.weight_com.google.android.gms_merge_weight.json",
                     std::ios::binary);
    ASSERT_TRUE(in);
    RecordingSink sink;
    ReadGoogleFitWeight(in, sink, {});
    EXPECT_THAT(sink.lines, ElementsAre("line 4: 2019-01-02 00:00:00 84.6 kg",
                                        "line 19: 2019-01-03 00:00:00 84.1 kg"));
    // Detection works from the first 90 characters of a file with no points. A Fitbit array is not
    // taken as Google Fit data.
    EXPECT_TRUE(LooksLikeGoogleFitWeight(FitFile({}).substr(0, 90)));
    EXPECT_FALSE(LooksLikeGoogleFitWeight("[{\"logId\":1,\"weight\":80}]"));
}

}  // namespace
}  // namespace importers
