// Each reader on a sample of its program's export: the days it gives (in
// pounds, several weighings a day made into one by their times), the lines
// it refuses and why, and the units the file names.
#include <gtest/gtest.h>

#include "csvtestdays.h"
#include "importers/importread.h"
#include "importtestfiles.h"
#include "scopedtimezone.h"

namespace {

using csv::BadLine;
using csv::LogEntry;
using csv::SeveralADay;
using csv::WeightUnit;

// POSIX rules, which need no zone files: Berlin and New York with their
// summer times.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

struct ReaderCase {
    const char* file;
    const char* kind;
    std::optional<WeightUnit> given;
    std::vector<LogEntry> days;
    std::vector<BadLine> bad;
    std::vector<WeightUnit> named;
    std::size_t weighings;
    const char* zone = kBerlin;
    SeveralADay several = SeveralADay::Latest;
};

void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.file << " in " << c.zone;
}

csv::FileDays Read(const std::string& path, std::optional<WeightUnit> given, SeveralADay several,
                   const importers::ImportKind* kind = nullptr) {
    csv::ReadSettings settings;
    settings.today = D("2026-06-30");
    const auto read = importers::ImportReader(settings, {kind, several})(path, given, {});
    EXPECT_TRUE(read.has_value());
    return read.value_or(csv::FileDays{});
}

class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, GivesTheDaysTheRefusedLinesAndTheUnits) {
    const ReaderCase& c = GetParam();
    const importers::testing::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(importers::DetectFileKind(ImportSample(c.file)).name, c.kind);
    const csv::FileDays read = Read(ImportSample(c.file), c.given, c.several);
    EXPECT_EQ(read.days, c.days);
    EXPECT_EQ(read.badLines, c.bad);
    EXPECT_EQ(read.namedUnits, c.named);
    EXPECT_EQ(read.weighings, c.weighings);
    EXPECT_EQ(read.TookTheUnitGiven(), c.named.empty());
}

constexpr auto kKg = WeightUnit::Kilograms;
constexpr auto kLb = WeightUnit::Pounds;

// Kilograms become pounds as a weight typed in kilograms does: 81.2 kg x
// 2.205 = 179.046, stored 179.0.
INSTANTIATE_TEST_SUITE_P(
    Samples, ReaderTest,
    ::testing::Values(
        // UTC instants in their local day: 21:40Z is 23:40 in Berlin, and
        // 23:30Z on the 17th is 01:30 on the 18th.
        ReaderCase{"libra.csv",
                   "libra",
                   std::nullopt,
                   {{D("2023-10-16"), 179.0}, {D("2023-10-18"), 176.6}},
                   {{8, "not a date"}, {9, "not a number"}},
                   {kKg},
                   3},
        // The same instants in New York: 23:30Z on the 17th is still the 17th.
        ReaderCase{"libra.csv",
                   "libra",
                   std::nullopt,
                   {{D("2023-10-16"), 179.0}, {D("2023-10-17"), 176.6}},
                   {{8, "not a date"}, {9, "not a number"}},
                   {kKg},
                   3,
                   kNewYork},
        ReaderCase{"libra-lbs.csv", "libra", kKg, {{D("2024-01-02"), 181.4}}, {}, {kLb}, 1},
        // Newest first: the latest time wins, not the first line.
        ReaderCase{"trale.txt",
                   "trale",
                   std::nullopt,
                   {{D("2024-03-01"), 177.3}, {D("2024-03-02"), 178.4}},
                   {{6, "not a date"}},
                   {kKg},
                   3},
        ReaderCase{"trale.txt",
                   "trale",
                   std::nullopt,
                   {{D("2024-03-01"), 177.3}, {D("2024-03-02"), 176.6}},
                   {{6, "not a date"}},
                   {kKg},
                   3,
                   kBerlin,
                   SeveralADay::Earliest},
        ReaderCase{"trale.txt",
                   "trale",
                   std::nullopt,
                   {{D("2024-03-01"), 177.3}, {D("2024-03-02"), 177.5}},
                   {{6, "not a date"}},
                   {kKg},
                   3,
                   kBerlin,
                   SeveralADay::Mean},
        ReaderCase{"trendweight-weighings.csv",
                   "trendweight",
                   kLb,
                   {{D("2024-01-05"), 180.4}, {D("2024-01-06"), 179.8}},
                   {{5, "not a time of day"}},
                   {},
                   3},
        // Interpolated days are skipped without a reason.
        ReaderCase{"trendweight-days.csv",
                   "trendweight",
                   kLb,
                   {{D("2024-01-05"), 180.4}, {D("2024-01-07"), 179.6}},
                   {},
                   {},
                   2},
        // Translated column names; a comment with the separator and one
        // over two lines.
        ReaderCase{"withings-weight.csv",
                   "withings",
                   std::nullopt,
                   {{D("2024-02-09"), 183.0}, {D("2024-02-10"), 181.5}},
                   {{6, "weight below 0"}},
                   {kKg},
                   3},
        // Pounds in January, kilograms in February; a day without a weight
        // skipped, CRLF line ends and ISO-8859-1 comments.
        ReaderCase{"hackdiet_db.csv",
                   "hackers-diet",
                   std::nullopt,
                   {{D("2004-01-01"), 180.5}, {D("2004-01-03"), 179.5}, {D("2004-02-01"), 177.5}},
                   {{12, "not a date"}},
                   {kLb, kKg},
                   3},
        // A month kept in stones stores its weights in pounds.
        ReaderCase{"hackdiet-month.csv",
                   "hackers-diet",
                   std::nullopt,
                   {{D("2005-03-01"), 179.0}, {D("2005-03-02"), 178.6}},
                   {},
                   {kLb},
                   2},
        // The wall date in its own offset, whatever the zone here.
        ReaderCase{"Weight Measurements.csv",
                   "gnome-health",
                   kKg,
                   {{D("2023-12-18"), 178.4}, {D("2023-12-19"), 178.8}},
                   {{5, "not a date"}},
                   {},
                   3,
                   "JST-9"},
        // A byte order mark, 12-hour times past midnight, "--" for nothing.
        ReaderCase{"garmin-weight.csv",
                   "garmin",
                   std::nullopt,
                   {{D("2024-01-11"), 184.1}, {D("2024-01-12"), 185.4}},
                   {},
                   {kKg},
                   3},
        ReaderCase{"garmin-weight-lbs.csv",
                   "garmin",
                   std::nullopt,
                   {{D("2024-03-03"), 184.5}},
                   {},
                   {kLb},
                   1},
        // 22:30 UTC at UTC+0200 is half past midnight of the next day; a 0
        // is no weighing.
        ReaderCase{"com.samsung.health.weight.20240503101010.csv",
                   "samsung-health",
                   std::nullopt,
                   {{D("2024-05-01"), 164.1}, {D("2024-05-02"), 165.8}},
                   {{5, "weight 0 (no weighing)"}},
                   {kKg},
                   2,
                   kNewYork},
        ReaderCase{"renpho.csv", "renpho", std::nullopt, {{D("2025-12-26"), 155.0}}, {}, {kKg}, 2},
        ReaderCase{"renpho-older.csv",
                   "renpho",
                   std::nullopt,
                   {{D("2026-04-16"), 154.8}, {D("2026-04-17"), 154.2}},
                   {},
                   {kLb},
                   2},
        ReaderCase{"openscale3.csv",
                   "openscale3",
                   kKg,
                   {{D("2026-04-03"), 183.2}},
                   {{5, "not a number"}},
                   {},
                   2}));

TEST(ReaderTest, AFileWithoutItsUnitNeedsOne) {
    EXPECT_THROW(Read(ImportSample("openscale3.csv"), std::nullopt, SeveralADay::Latest),
                 csv::EUnitNeeded);
}

TEST(ReaderTest, AWeighingAfterTodayOrAboveTheHeaviestIsRefusedByLine) {
    const std::string path = testing::TempDir() + "/trale-future.txt";
    std::ofstream(path) << "# This file was created with trale.\n"
                           "2026-07-01T07:00:00.000 80.0\n2026-06-30T07:00:00.000 460.0\n"
                           "2026-06-29T07:00:00.000 inf\n2026-06-28T07:00:00.000 80.0\n";
    const csv::FileDays read = Read(path, std::nullopt, SeveralADay::Latest);
    EXPECT_EQ(read.badLines,
              (std::vector<BadLine>{
                  {2, "date after today"}, {3, "weight above 999.5"}, {4, "not a number"}}));
    EXPECT_EQ(read.days, (std::vector<LogEntry>{{D("2026-06-28"), 176.4}}));
}

}  // namespace
