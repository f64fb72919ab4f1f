/*
 * Checks ReadAppleHealth, which streams an Apple Health XML export and hands each body-mass record
 * to a WeighingSink, here a RecordingSink that turns its calls into comparable lines. A record
 * becomes its line number, wall date and time, value and unit, or a refusal with a reason, and
 * other record types are passed over. Faults in the whole file, such as another document, a break
 * in the XML or a declared entity, throw csv::EImportError instead. Further tests cover cancelling
 * through the progress callback, LooksLikeAppleHealth's check of a file's start, and a sample
 * export.
 */
#include "importers/applehealth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recordingsink.h"
#include "scopedtimezone.h"

namespace importers {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::ReaderCase;
using testing::RecordingSink;
using testing::ScopedTimeZone;

const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE HealthData [\n"
    "<!ELEMENT HealthData (ExportDate,Me,(Record|Correlation|Workout)*)>\n"
    "<!ATTLIST HealthData locale CDATA #REQUIRED>\n"
    "]>\n"
    "<HealthData locale=\"en_US\">\n";

// One self-closing record on one line, with its creation, start and end dates all alike; each date
// carries its own offset, as in "2020-10-05 12:02:41 -0800".
std::string BodyMass(const std::string& unit, const std::string& start, const std::string& value) {
    return " <Record type=\"HKQuantityTypeIdentifierBodyMass\" sourceName=\"Scale\" unit=\"" +
           unit + "\" creationDate=\"" + start + "\" startDate=\"" + start + "\" endDate=\"" +
           start + "\" value=\"" + value + "\"/>\n";
}

std::vector<std::string> Read(const std::string& xml) {
    // An empty progress callback lets the read run to the end.
    return testing::ReadText(ReadAppleHealth, xml);
}

// The text is the records, from line 7 on.
class AppleHealthRecords : public ::testing::TestWithParam<ReaderCase> {};

// Read in a zone far from every record's offset: the day must not move.
TEST_P(AppleHealthRecords, AreReadOneByOne) {
    ScopedTimeZone zone("LINT-14");
    EXPECT_THAT(Read(kHead + GetParam().text + "</HealthData>\n"),
                ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppleHealthRecords,
    ::testing::Values(
        ReaderCase{"UnitPerRecord",
                   BodyMass("lb", "2020-10-05 12:02:41 -0800", "140") +
                       BodyMass("kg", "2020-10-06 07:00:00 +0100", "63.5") +
                       BodyMass("st", "2020-10-07 07:00:00 +0000", "10.2"),
                   {"line 7: 2020-10-05 12:02:41 140 lb", "line 8: 2020-10-06 07:00:00 63.5 kg",
                    "line 9: 2020-10-07 07:00:00 10.2 st"}},
        // Several a day come in the file's order, later ones first here:
        // which one wins is the collector's rule, by the time handed on.
        ReaderCase{"SeveralADayNewestFirst",
                   BodyMass("kg", "2021-01-02 19:30:00 +0100", "80.1") +
                       BodyMass("kg", "2021-01-02 07:10:00 +0100", "79.4"),
                   {"line 7: 2021-01-02 19:30:00 80.1 kg", "line 8: 2021-01-02 07:10:00 79.4 kg"}},
        ReaderCase{"SeveralADayOldestFirst",
                   BodyMass("kg", "2021-01-02 07:10:00 +0100", "79.4") +
                       BodyMass("kg", "2021-01-02 19:30:00 +0100", "80.1"),
                   {"line 7: 2021-01-02 07:10:00 79.4 kg", "line 8: 2021-01-02 19:30:00 80.1 kg"}},
        // The wall date where it was taken, whatever the offset.
        ReaderCase{"NearMidnightKeepsItsOwnDate",
                   BodyMass("lb", "2020-12-31 23:59:59 -1000", "150") +
                       BodyMass("lb", "2021-01-01 00:00:01 +1400", "151"),
                   {"line 7: 2020-12-31 23:59:59 150 lb", "line 8: 2021-01-01 00:00:01 151 lb"}},
        ReaderCase{
            "OtherRecordsAndChildrenPassedOver",
            " <Record type=\"HKQuantityTypeIdentifierStepCount\" unit=\"count\" "
            "startDate=\"2020-10-05 08:00:00 -0800\" value=\"500\"/>\n" +
                BodyMass("kg", "2023-07-23 10:35:00 -0400", "90.7")
                    .substr(0, BodyMass("kg", "2023-07-23 10:35:00 -0400", "90.7").size() - 3) +
                ">\n  <MetadataEntry key=\"HKWasUserEntered\" value=\"1\"/>\n </Record>\n"
                " <Record type=\"HKQuantityTypeIdentifierBodyMassIndex\" unit=\"count\" "
                "startDate=\"2020-10-05 08:00:00 -0800\" value=\"22\"/>\n",
            {"line 8: 2023-07-23 10:35:00 90.7 kg"}},
        ReaderCase{"RefusedWithReasons",
                   BodyMass("g", "2020-10-05 12:02:41 -0800", "63500") +
                       BodyMass("kg", "2020-13-05 12:02:41 -0800", "63") +
                       BodyMass("kg", "yesterday", "63") +
                       BodyMass("kg", "2020-10-05 12:02:41", "heavy") +
                       BodyMass("kg", "2020-10-05 12:02:41 +0000", "0"),
                   {"line 7 refused: unit \"g\" is not kg, lb or st", "line 8 refused: not a date",
                    "line 9 refused: not a date", "line 10 refused: not a number",
                    "line 11 refused: weight 0 (no weighing)"}},
        // Out of range values are the collector's to refuse, with its reasons.
        ReaderCase{"OutOfRangeHandedOn",
                   BodyMass("lb", "2020-10-05 12:00:00 -0800", "-3") +
                       BodyMass("lb", "2020-10-06 12:00:00 -0800", "1200"),
                   {"line 7: 2020-10-05 12:00:00 -3 lb", "line 8: 2020-10-06 12:00:00 1200 lb"}}),
    testing::CaseName);

TEST(AppleHealth, RefusesAnotherDocument) {
    try {
        // Well-formed XML with another root element is refused as a whole, by an exception.
        Read("<?xml version=\"1.0\"?>\n<ClinicalDocument/>\n");
        FAIL() << "no error";
    } catch (const csv::EImportError& error) {
        EXPECT_THAT(error.what(), HasSubstr("not an Apple Health export"));
    }
}

// A truncated export says where it broke; what was read before is the
// caller's to drop.
TEST(AppleHealth, TruncatedFileSaysWhereItBroke) {
    const std::string whole = kHead + BodyMass("kg", "2020-10-05 12:02:41 -0800", "63") +
                              BodyMass("kg", "2020-10-06 12:02:41 -0800", "64") + "</HealthData>\n";
    const std::string cut = whole.substr(0, whole.find("2020-10-06") + 4);
    try {
        Read(cut);
        FAIL() << "no error";
    } catch (const csv::EImportError& error) {
        EXPECT_THAT(error.what(), HasSubstr("The XML breaks at line 8, column"));
    }
}

TEST(AppleHealth, UnclosedDocumentIsTruncated) {
    // The root element is never closed, so the reader throws even after reading a whole record.
    EXPECT_THROW(Read(kHead + BodyMass("kg", "2020-10-05 12:02:41 -0800", "63")),
                 csv::EImportError);
}

TEST(AppleHealth, DeclaredEntitiesAreRefused) {
    const std::string bomb =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE HealthData [\n"
        "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n"
        "<HealthData>&b;</HealthData>\n";
    try {
        Read(bomb);
        FAIL() << "no error";
    } catch (const csv::EImportError& error) {
        EXPECT_THAT(error.what(), HasSubstr("line 3: the file declares an entity"));
    }
}

TEST(AppleHealth, ExternalEntitiesAreNeverRead) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE HealthData SYSTEM \"/etc/passwd\">\n"
        "<HealthData>\n" +
        BodyMass("kg", "2020-10-05 12:02:41 -0800", "63") + "</HealthData>\n";
    EXPECT_THAT(Read(xml), ElementsAre("line 4: 2020-10-05 12:02:41 63 kg"));
}

TEST(AppleHealth, ProgressCancels) {
    std::string xml = kHead;
    for (int i = 0; i < 5000; ++i) {
        xml += BodyMass("kg", "2020-10-05 12:02:41 -0800", "63");
    }
    xml += "</HealthData>\n";
    std::istringstream in(xml);
    RecordingSink sink;
    int calls = 0;
    // The callback answers true on its first call and false on its second, which must stop the
    // read: no third call comes, and fewer than 5000 records reach the sink.
    ReadAppleHealth(in, sink, [&calls](std::uint64_t) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
    EXPECT_LT(sink.lines.size(), 5000u);
}

TEST(AppleHealth, Detection) {
    // The first 80 characters of kHead end 18 characters into the ELEMENT line, so only the
    // DOCTYPE names HealthData; a bare HealthData root is also enough, while another XML root or
    // CSV text is not.
    EXPECT_TRUE(LooksLikeAppleHealth(kHead.substr(0, 80)));
    EXPECT_TRUE(LooksLikeAppleHealth("<?xml version=\"1.0\"?>\n<HealthData locale=\"en\">"));
    EXPECT_FALSE(LooksLikeAppleHealth("<?xml version=\"1.0\"?>\n<hackersdiet version=\"1.0\">"));
    EXPECT_FALSE(LooksLikeAppleHealth("date,weight\n2020-01-01,80\n"));
}

TEST(AppleHealth, SampleExport) {
    // BODELOG_TEST_DATA_DIR must be a string literal for the adjacent literal to join onto it.
    std::ifstream in(BODELOG_TEST_DATA_DIR "/import/apple_health_export/export.xml",
                     std::ios::binary);
    ASSERT_TRUE(in);
    RecordingSink sink;
    ReadAppleHealth(in, sink, {});
    // Records come in the file's order, not by time: 12:02:41 on 5 October comes before 06:58:02
    // that day, and a refusal is kept among them.
    EXPECT_THAT(sink.lines, ElementsAre("line 52: 2020-10-04 07:12:09 141.2 lb",
                                        "line 56: 2020-10-05 12:02:41 140 lb",
                                        "line 62: 2020-10-05 06:58:02 63.9 kg",
                                        "line 63 refused: unit \"g\" is not kg, lb or st"));
}

}  // namespace
}  // namespace importers
