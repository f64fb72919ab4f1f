// Telling the kind of a file from its content alone: every sample, with a
// byte order mark and with CRLF line ends, and the files that are none of
// the other programs' exports going to the CSV reader. A wrong guess is
// overridden by naming the reader.
#include <gtest/gtest.h>

#include <fstream>

#include "csvtestdays.h"
#include "importers/importkinds.h"
#include "importers/importread.h"
#include "importtestfiles.h"

namespace {

struct DetectCase {
    const char* name;
    std::string head;
    const char* kind;
};

void PrintTo(const DetectCase& c, std::ostream* out) {
    *out << c.name;
}

std::string WithCrlf(const std::string& text) {
    std::string crlf;
    for (const char c : text) {
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) {
            crlf += '\r';
        }
        crlf += c;
    }
    return crlf;
}

std::string WithBom(const std::string& text) {
    return text.starts_with("\xEF\xBB\xBF") ? text : "\xEF\xBB\xBF" + text;
}

std::vector<DetectCase> Cases() {
    const std::vector<std::pair<const char*, const char*>> samples{
        {"libra.csv", "libra"},
        {"trale.txt", "trale"},
        {"trendweight-weighings.csv", "trendweight"},
        {"trendweight-days.csv", "trendweight"},
        {"withings-weight.csv", "withings"},
        {"hackdiet_db.csv", "hackers-diet"},
        {"hackdiet-month.csv", "hackers-diet"},
        {"Weight Measurements.csv", "gnome-health"},
        {"garmin-weight.csv", "garmin"},
        {"com.samsung.health.weight.20240503101010.csv", "samsung-health"},
        {"renpho.csv", "renpho"},
        {"renpho-older.csv", "renpho"},
        {"openscale3.csv", "openscale3"}};
    std::vector<DetectCase> cases;
    for (const auto& [file, kind] : samples) {
        const std::string text = SampleText(file);
        cases.push_back({file, text, kind});
        cases.push_back({file, WithBom(text), kind});
        cases.push_back({file, WithCrlf(text), kind});
    }
    const std::vector<DetectCase> others{
        {"own export", "date,weight_lb,weight_kg\n2026-01-01,150,68.0\n", "csv"},
        {"openScale 2.x", "\"dateTime\",\"weight\"\n\"2026-04-03 19:20\",\"83.1\"\n", "csv"},
        {"plain list with a unit header", "date,weight_kg\n2026-01-01,68.0\n", "csv"},
        {"plain list named as GNOME Health's", "date,weight\n2026-01-01,68.0\n", "csv"},
        {"Withings-like header without body columns", "Date,\"Weight (kg)\"\n", "csv"},
        {"empty", "", "csv"}};
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}

class DetectTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTest, TellsTheKindFromTheContent) {
    EXPECT_EQ(importers::DetectImportKind(GetParam().head).name, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Files, DetectTest, ::testing::ValuesIn(Cases()));

TEST(DetectTest, AWrongGuessIsOverriddenByNamingTheReader) {
    // Without an offset the date looks like a plain list's; read as one,
    // its time would make it a bad date.
    const std::string path = testing::TempDir() + "/plain-looking.csv";
    std::ofstream(path) << "date,weight\n2023-12-18T07:12:31,80.2\n";
    const importers::ImportKind* gnome = importers::ImportKindNamed("gnome-health");
    ASSERT_NE(gnome, nullptr);
    csv::ReadSettings settings;
    settings.today = D("2026-06-30");
    const auto read = importers::ImportReader(settings, {gnome, csv::SeveralADay::Latest})(
        path, csv::WeightUnit::Pounds, {});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->program, "GNOME Health");
    EXPECT_EQ(read->days, (std::vector<csv::LogEntry>{{D("2023-12-18"), 80.2}}));
}

TEST(DetectTest, ADamagedZipSaysSo) {
    const std::string path = testing::TempDir() + "/export.zip";
    std::ofstream(path, std::ios::binary) << std::string("PK\x03\x04\x14\x00", 6);
    EXPECT_THROW(importers::DetectFileKind(path), csv::EImportError);
}

// A Takeout zip with Fit's and Fitbit's folders: the first weight file
// found tells the kind, and picking the other reads the other; a folder of
// Fitbit's files is read as one.
TEST(DetectTest, ZipsAndFoldersAreReadInPlace) {
    const std::string zip = ImportSample("takeout-fit-fitbit.zip");
    const std::string found(importers::DetectFileKind(zip).name);
    EXPECT_TRUE(found == "fitbit" || found == "google-fit") << found;
    csv::ReadSettings settings;
    settings.today = D("2026-06-30");
    for (const char* name : {"fitbit", "google-fit"}) {
        const importers::ImportKind* kind = importers::ImportKindNamed(name);
        const auto read = importers::ImportReader(settings, {kind, csv::SeveralADay::Latest})(
            zip, csv::WeightUnit::Pounds, {});
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->program, kind->program);
        EXPECT_FALSE(read->days.empty()) << name;
    }
    EXPECT_EQ(importers::DetectFileKind(ImportSample("fitbit")).name, "fitbit");
    EXPECT_THROW(importers::DetectFileKind(testing::TempDir()), csv::EUnreadableFile);
    const importers::ImportKind* libra = importers::ImportKindNamed("libra");
    EXPECT_THROW(importers::ImportReader(settings, {libra, csv::SeveralADay::Latest})(
                     zip, csv::WeightUnit::Pounds, {}),
                 csv::EImportError);
}

}  // namespace
