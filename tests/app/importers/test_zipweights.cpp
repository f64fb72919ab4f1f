/*
 * Checks the zip importer on archives built in memory with ZipOf, laid out as each export lays out
 * its files, and on one zip file kept in the test data. WeightFilesIn lists the weight entries it
 * finds in a zip stream, WeightFileAt classifies a single entry path, and ReadZipWeights finds the
 * entry of the chosen kind and streams it into a reader function that writes to a RecordingSink.
 * The tests compare the sink's lines. Each reading call gets its own fresh stream, or the file is
 * rewound first. Failures arrive as csv::EImportError, whose text says what broke and where.
 */
#include "importers/zipweights.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "importers/applehealth.h"
#include "importers/fitbitweight.h"
#include "importers/googlefitweight.h"
#include "importers/zipwalker.h"
#include "recordingsink.h"
#include "scopedtimezone.h"
#include "zipbuilder.h"

namespace importers {
namespace {

using testing::DataFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::RecordingSink;
using testing::ScopedTimeZone;
using ::testing::StartsWith;
using testing::ZipFiles;
using testing::ZipOf;

// Lines expected in the sink from the export.xml data file: three accepted weighings, each with
// its source line, date, weight and unit as given, and one refusal for a record in grams.
const std::vector<std::string> kAppleLines = {
    "line 52: 2020-10-04 07:12:09 141.2 lb", "line 56: 2020-10-05 12:02:41 140 lb",
    "line 62: 2020-10-05 06:58:02 63.9 kg", "line 63 refused: unit \"g\" is not kg, lb or st"};

// Only export.xml holds weights. The folder entry, the CDA document, the route and the ECG file
// must all be passed over. export.xml stays last because TruncatedZipSaysWhereItBroke cuts the zip
// inside the last entry.
ZipFiles AppleHealthLayout() {
    return {{"apple_health_export/", ""},
            {"apple_health_export/export_cda.xml",
             "<?xml version=\"1.0\"?>\n<ClinicalDocument xmlns=\"urn:hl7-org:v3\"/>\n"},
            {"apple_health_export/workout-routes/route_2020-10-05_6.12pm.gpx",
             "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"/>\n"},
            {"apple_health_export/electrocardiograms/ecg_2020-10-05.csv", "Name,Jo\n"},
            {"apple_health_export/export.xml", DataFile("import/apple_health_export/export.xml")}};
}

// Besides the weight files, the heart-rate JSON, the height JSON and the browser page must be
// ignored. Two Fitbit weight files show that every matching entry of one kind is read, in archive
// order.
ZipFiles TakeoutLayout() {
    return {{"Takeout/archive_browser.html", "<html></html>"},
            {"Takeout/Fit/All Data/derived_com.google.heart_rate.bpm_com.google.android.gms_"
             "merge_heart_rate_bpm.json",
             "{\"Data Source\": \"derived:com.google.heart_rate.bpm\", \"Data Points\": []}"},
            {"Takeout/Fit/All Data/derived_com.google.weight_com.google.android.gms_merge_weight."
             "json",
             DataFile("import/derived_com.google.weight_com.google.android.gms_merge_weight.json")},
            {"Takeout/Fitbit/Global Export Data/height-2017-07-01.json",
             DataFile("import/fitbit/height-2017-07-01.json")},
            {"Takeout/Fitbit/Global Export Data/weight-2017-07-01.json",
             DataFile("import/fitbit/weight-2017-07-01.json")},
            {"Takeout/Fitbit/Global Export Data/weight-2017-08-01.json",
             DataFile("import/fitbit/weight-2017-08-01.json")}};
}

// A stream that cannot seek, as a pipe: the zip is read front to back.
class PipeBuffer : public std::streambuf {
public:
    // The whole string is the get area from the start. No seekoff or seekpos override is given, so
    // std::streambuf's defaults report every seek as failed, and the zip can only be read forward.
    explicit PipeBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

private:
    // Owns the bytes that the get area points into, so it must outlive every read through this
    // buffer.
    std::string bytes_;
};

// Runs the import of one kind with no progress callback and returns what the sink recorded.
// Exceptions from ReadZipWeights reach the caller.
std::vector<std::string> ReadZip(std::istream& zip, ZipWeightFile kind, const StreamReader& read) {
    RecordingSink sink;
    ReadZipWeights(zip, kind, read, sink, {});
    return sink.lines;
}

std::vector<std::string> ReadZip(const std::string& zip, ZipWeightFile kind,
                                 const StreamReader& read) {
    // A fresh seekable stream over the same bytes for each call, so earlier reads of another
    // stream leave no position behind.
    std::istringstream in(zip);
    return ReadZip(in, kind, read);
}

// Returns the import error's text, or "no error" when the import succeeds, so a StartsWith check
// fails with a readable value. Exceptions of any other type still propagate and fail the test.
std::string ErrorReading(const std::string& zip) {
    try {
        ReadZip(zip, ZipWeightFile::AppleHealth, ReadAppleHealth);
    } catch (const csv::EImportError& error) {
        return error.what();
    }
    return "no error";
}

// Checks both steps on the same archive: listing finds only the export.xml entry, and reading it
// yields kAppleLines.
TEST(ZipWeights, AppleHealthExport) {
    const std::string zip = ZipOf(AppleHealthLayout());
    std::istringstream in(zip);
    EXPECT_THAT(WeightFilesIn(in), ElementsAre(ZipWeightFile::AppleHealth));
    EXPECT_THAT(ReadZip(zip, ZipWeightFile::AppleHealth, ReadAppleHealth),
                ::testing::ElementsAreArray(kAppleLines));
}

// Gives the same lines as the seekable case, so the reader must not rely on seeking, for instance
// back to the central directory at the end of the zip.
TEST(ZipWeights, ReadFromAStreamThatCannotSeek) {
    PipeBuffer pipe(ZipOf(AppleHealthLayout()));
    std::istream in(&pipe);
    EXPECT_THAT(ReadZip(in, ZipWeightFile::AppleHealth, ReadAppleHealth),
                ::testing::ElementsAreArray(kAppleLines));
}

// The Withings reader reads CSV; here only what it is handed is checked.
TEST(ZipWeights, WithingsAccountExport) {
    // The header quotes its column names and the fat-mass column is empty. The bytes must reach
    // the reader exactly as stored, whatever they contain.
    const std::string weights =
        "Date,\"Weight (kg)\",\"Fat mass (kg)\",Comments\n"
        "\"2024-01-12 07:00:00\",83.7,,\n";
    // The other CSV files have no weights, and only weight.csv may be picked.
    const std::string zip = ZipOf({{"activities.csv", "from,to\n"},
                                   {"bp.csv", "Date,Heart rate\n"},
                                   {"height.csv", "Date,Height (m)\n"},
                                   {"weight.csv", weights}});
    std::istringstream in(zip);
    EXPECT_THAT(WeightFilesIn(in), ElementsAre(ZipWeightFile::Withings));
    std::string handed;
    // The reader given here copies the whole entry stream into handed and records nothing in the
    // sink.
    ReadZip(zip, ZipWeightFile::Withings,
            [&handed](std::istream& file, WeighingSink&, const csv::ReadProgress&) {
                std::ostringstream text;
                text << file.rdbuf();
                handed = text.str();
            });
    EXPECT_EQ(handed, weights);
}

TEST(ZipWeights, TakeoutWithFitAndFitbit) {
    // Fixes the local time zone to one hour east of UTC, because the expected times below are
    // local clock times.
    ScopedTimeZone zone("CET-1");
    const std::string zip = ZipOf(TakeoutLayout());
    std::istringstream in(zip);
    // Both kinds show up in one Takeout archive, listed in this order.
    EXPECT_THAT(WeightFilesIn(in), ElementsAre(ZipWeightFile::GoogleFit, ZipWeightFile::Fitbit));
    EXPECT_THAT(
        ReadZip(zip, ZipWeightFile::GoogleFit, ReadGoogleFitWeight),
        ElementsAre("line 4: 2019-01-02 00:00:00 84.6 kg", "line 19: 2019-01-03 00:00:00 84.1 kg"));
    EXPECT_THAT(
        ReadZip(zip, ZipWeightFile::Fitbit, ReadFitbitWeight),
        ElementsAre("line 1: 2017-07-05 12:44:00 193.9 ?", "line 1: 2017-07-06 08:54:59 193.2 ?",
                    "line 1: 2017-07-06 23:59:59 192.8 ?", "line 1: 2017-08-01 07:06:40 191.5 ?",
                    "line 1 refused: weight-2017-08-01.json: no weight"));
}

// Written by another zip writer (Python's zipfile), read from a file.
TEST(ZipWeights, CommittedTakeoutZip) {
    ScopedTimeZone zone("CET-1");
    // BODELOG_TEST_DATA_DIR is defined at build time, and binary mode keeps the bytes unchanged.
    std::ifstream in(BODELOG_TEST_DATA_DIR "/import/takeout-fit-fitbit.zip", std::ios::binary);
    ASSERT_TRUE(in);
    EXPECT_THAT(WeightFilesIn(in), ElementsAre(ZipWeightFile::GoogleFit, ZipWeightFile::Fitbit));
    // Clears any eof or fail flag left by WeightFilesIn, so the seek back to the start takes
    // effect before the second read.
    in.clear();
    in.seekg(0);
    EXPECT_THAT(
        ReadZip(in, ZipWeightFile::Fitbit, ReadFitbitWeight),
        ElementsAre("line 1: 2017-07-05 12:44:00 193.9 ?", "line 1: 2017-07-06 08:54:59 193.2 ?",
                    "line 1: 2017-07-06 23:59:59 192.8 ?"));
}

TEST(ZipWeights, NoWeightFileSaysWhatItLooksFor) {
    // Holds only a folder and a text file, so listing finds nothing and reading must throw. The
    // message must open by naming the files it looks for.
    const std::string zip = ZipOf({{"Takeout/Fit/", ""}, {"Takeout/notes.txt", "hello"}});
    std::istringstream in(zip);
    EXPECT_TRUE(WeightFilesIn(in).empty());
    EXPECT_THAT(ErrorReading(zip), StartsWith("The zip holds no weight file: it is read for "
                                              "Apple Health's export.xml, Withings' weight.csv"));
}

// Cut inside the last file, export.xml, as an interrupted download is.
TEST(ZipWeights, TruncatedZipSaysWhereItBroke) {
    const std::string zip = ZipOf(AppleHealthLayout());
    // The central directory starts with the zip signature PK\x01\x02, and the test fails if it is
    // absent. Entries are written before it.
    const std::size_t directory = zip.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(directory, std::string::npos);
    // Cutting 100 bytes before the directory lands inside export.xml's data. The error must give a
    // byte position and the entry being read.
    const std::string error = ErrorReading(zip.substr(0, directory - 100));
    EXPECT_THAT(error, StartsWith("The zip file is damaged at byte"));
    EXPECT_THAT(error, HasSubstr("reading 'apple_health_export/export.xml'"));
}

TEST(ZipWeights, DamagedDataSaysWhereItBroke) {
    std::string zip = ZipOf(AppleHealthLayout());
    // The first match of the name is in export.xml's local header. 500 bytes further on is inside
    // its compressed data, so flipping 64 bytes there corrupts the stream without touching any
    // header.
    const std::size_t middle = zip.find("apple_health_export/export.xml") + 500;
    for (std::size_t i = middle; i < middle + 64; ++i) {
        // XOR with a nonzero constant changes every byte in the range.
        zip[i] = static_cast<char>(zip[i] ^ 0x5A);
    }
    EXPECT_THAT(ErrorReading(zip), StartsWith("The zip file is damaged at byte"));
}

TEST(ZipWeights, NotAZip) {
    // CSV text fed to the zip importer must be refused as not a zip at all, not as a damaged one.
    EXPECT_THAT(ErrorReading("date,weight\n2020-01-01,80\n"),
                StartsWith("The file is not a zip archive"));
    // LooksLikeZip decides from the leading bytes: a real zip passes and XML text fails.
    EXPECT_TRUE(LooksLikeZip(ZipOf({{"a.txt", "a"}})));
    EXPECT_FALSE(LooksLikeZip("<?xml"));
}

TEST(ZipWeights, ProgressCountsTheZipsBytes) {
    // The data file is padded with 20000 step-count records so that export.xml is large enough for
    // progress to be reported at least twice.
    std::string xml = DataFile("import/apple_health_export/export.xml");
    std::string records;
    for (int i = 0; i < 20000; ++i) {
        records +=
            " <Record type=\"HKQuantityTypeIdentifierStepCount\" sourceName=\"Phone\" "
            "unit=\"count\" startDate=\"2020-10-04 08:00:00 -0800\" value=\"" +
            std::to_string(i) + "\"/>\n";
    }
    // Inserted before the ExportDate element, so the added records stay inside the document.
    xml.insert(xml.find(" <ExportDate"), records);
    const std::string zip = ZipOf({{"apple_health_export/export.xml", xml}});
    std::istringstream in(zip);
    RecordingSink sink;
    std::vector<std::uint64_t> seen;
    // The callback returns true each time and records every byte count it receives.
    ReadZipWeights(in, ZipWeightFile::AppleHealth, ReadAppleHealth, sink,
                   [&seen](std::uint64_t bytes) {
                       seen.push_back(bytes);
                       return true;
                   });
    // Step counts are no weighings, so the same four lines come out as from the unpadded file.
    EXPECT_EQ(sink.lines.size(), 4u);
    ASSERT_GE(seen.size(), 2u);
    // Counts never go down and never pass the zip's own size, so they measure bytes of the zip
    // read, not bytes unpacked.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), zip.size());
}

TEST(ZipWeights, EntryNames) {
    // Entry names decide the kind. Any other XML name in the export folder is accepted except the
    // CDA form, and so is a capitalised one. The route file in a subfolder is refused, a top-level
    // weight.csv counts, dated Fitbit weight files count, and a raw Google Fit weight file is
    // refused.
    EXPECT_EQ(WeightFileAt("apple_health_export/export.xml"), ZipWeightFile::AppleHealth);
    EXPECT_EQ(WeightFileAt("apple_health_export/export_cda.xml"), std::nullopt);
    EXPECT_EQ(WeightFileAt("apple_health_export/Exportieren.xml"), ZipWeightFile::AppleHealth);
    EXPECT_EQ(WeightFileAt("apple_health_export/exportieren_cda.xml"), std::nullopt);
    EXPECT_EQ(WeightFileAt("apple_health_export/workout-routes/route_1.xml"), std::nullopt);
    EXPECT_EQ(WeightFileAt("weight.csv"), ZipWeightFile::Withings);
    EXPECT_EQ(WeightFileAt("Takeout/Fitbit/Global Export Data/weight-2020-01-01.json"),
              ZipWeightFile::Fitbit);
    EXPECT_EQ(WeightFileAt("Takeout/Fit/All Data/raw_com.google.weight_x.json"), std::nullopt);
}

}  // namespace
}  // namespace importers
