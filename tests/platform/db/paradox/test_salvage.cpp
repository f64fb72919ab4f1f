/*
 * Runs SalvageWeightLog directly on an in-memory image of a 400-entry log, with no files involved.
 * Each damage case pairs a change to the bytes with the same change to the expected entries. The
 * salvaged records must then match those entries exactly. A second suite alters the header so that
 * the image is no weight log, and expects std::nullopt.
 */
#include "db/paradox/salvage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "db/paradox/fieldcodec.h"
#include "db/paradox/tablewriter.h"
#include "paradoxtestdata.h"

namespace {

using db::Record;
using paradoxtest::LogBlockOffset;
using paradoxtest::LogRecordOffset;
using paradoxtest::PutLE16;
using paradoxtest::PutWeight;

// A log of 400 entries in three blocks (170, 170, 60) is damaged, and what
// can be saved of it is the log less what the damage took.
struct DamageCase {
    const char* name;
    void (*damage)(std::vector<std::byte>& file);
    void (*expect)(std::vector<Record>& entries);  // the entries less what is lost
};

class Salvage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Salvage, SavesEveryEntryTheDamageLeft) {
    // The expected entries and the damaged image come from the same WeightLog(400), so a case with
    // no loss must give back every record.
    std::vector<Record> entries = paradoxtest::WeightLog(400).records;
    std::vector<std::byte> file =
        db::paradox::WriteTable(paradoxtest::WeightLog(400), "John Doe.db");
    GetParam().damage(file);
    GetParam().expect(entries);

    const auto saved = db::paradox::SalvageWeightLog(file);
    ASSERT_TRUE(saved.has_value());
    std::string difference;
    EXPECT_TRUE(paradoxtest::SameRecords(*saved, entries, &difference)) << difference;
}

void EraseRange(std::vector<Record>& entries, std::size_t from, std::size_t to) {
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(from),
                  entries.begin() + static_cast<std::ptrdiff_t>(to));
}

// Writes an encoded Date over the first field of record `index`, which holds the day that the log
// is keyed by.
void SetDay(std::vector<std::byte>& file, std::size_t index, std::int32_t day) {
    db::paradox::EncodeDate(db::Date{day}, file.data() + LogRecordOffset(index));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, Salvage,
    ::testing::Values(
        DamageCase{"None", [](auto&) {}, [](auto&) {}},
        DamageCase{"CutInsideARecordOfTheSecondBlock",
                   [](auto& f) { f.resize(LogRecordOffset(250) + 5); },
                   [](auto& e) { EraseRange(e, 250, 400); }},
        DamageCase{"CutInsideTheSecondBlockHeader",
                   [](auto& f) { f.resize(LogBlockOffset(2) + 3); },
                   [](auto& e) { EraseRange(e, 170, 400); }},
        DamageCase{"SecondBlockZeroed",
                   [](auto& f) {
                       // Only the zeroed block's 170 entries are lost. Salvage still reaches the
                       // third block beyond it.
                       std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(LogBlockOffset(2)),
                                   paradoxtest::kLogBlockSize, std::byte{0});
                   },
                   [](auto& e) { EraseRange(e, 170, 340); }},
        DamageCase{"FirstBlockLinksOutsideTheFile",
                   [](auto& f) { PutLE16(f, LogBlockOffset(1), 0xFFFF); }, [](auto&) {}},
        DamageCase{"ChainLoops", [](auto& f) { PutLE16(f, LogBlockOffset(3), 1); }, [](auto&) {}},
        DamageCase{"HeaderCountsWrong", [](auto& f) { paradoxtest::PutLE32(f, 0x06, 7); },
                   [](auto&) {}},
        DamageCase{"SecondBlockClaimsTooManyRecords",
                   [](auto& f) { PutLE16(f, LogBlockOffset(2) + 4, 171 * 12); },
                   [](auto& e) { EraseRange(e, 170, 340); }},
        DamageCase{"NaNWeight", [](auto& f) { PutWeight(f, 180, std::nan("")); },
                   [](auto& e) { EraseRange(e, 180, 181); }},
        DamageCase{"InfiniteWeight",
                   [](auto& f) { PutWeight(f, 5, std::numeric_limits<double>::infinity()); },
                   [](auto& e) { EraseRange(e, 5, 6); }},
        DamageCase{"DayBeyondTheCalendar", [](auto& f) { SetDay(f, 399, 3652060); },
                   [](auto& e) { EraseRange(e, 399, 400); }},
        DamageCase{"DayBeforeTheCalendar", [](auto& f) { SetDay(f, 0, -5); },
                   [](auto& e) { EraseRange(e, 0, 1); }},
        DamageCase{"BlankWeightIsKept",
                   [](auto& f) {
                       // Zeroes the 8 bytes after record 9's 4-byte date. The record is kept, with
                       // its weight blank (std::monostate) rather than dropped.
                       std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(LogRecordOffset(9) + 4),
                                   8, std::byte{0});
                   },
                   [](auto& e) { e[9][1] = std::monostate{}; }},
        DamageCase{"DateTwiceKeepsTheLaterRecord",
                   [](auto& f) {
                       // Record 390 is given record 10's day. One record stays at that day, at
                       // position 10, carrying record 390's weight, and position 390 disappears.
                       SetDay(f, 390,
                              std::get<db::Date>(paradoxtest::WeightLog(11).records[10][0]).days);
                   },
                   [](auto& e) {
                       e[10][1] = e[390][1];
                       EraseRange(e, 390, 391);
                   }}),
    [](const auto& test) { return std::string(test.param.name); });

struct ForeignCase {
    const char* name;
    void (*change)(std::vector<std::byte>& file);
};

class NothingToSalvage : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(NothingToSalvage, WhenTheHeaderIsNoWeightLogs) {
    // Each change leaves no header that reads as a weight log, whether the file is empty, cut at
    // 0x100, or has a changed field type, field name or password field. So salvage returns
    // std::nullopt instead of records.
    std::vector<std::byte> file = db::paradox::WriteTable(paradoxtest::WeightLog(400), "x.db");
    GetParam().change(file);
    EXPECT_EQ(db::paradox::SalvageWeightLog(file), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToSalvage,
    ::testing::Values(ForeignCase{"Empty", [](auto& f) { f.clear(); }},
                      ForeignCase{"CutInsideTheHeader", [](auto& f) { f.resize(0x100); }},
                      ForeignCase{"OtherFieldType", [](auto& f) { f[0x7A] = std::byte{0x05}; }},
                      ForeignCase{"OtherFieldName", [](auto& f) { f[0xDC] = std::byte{'X'}; }},
                      ForeignCase{"PasswordProtected",
                                  [](auto& f) { paradoxtest::PutLE32(f, 0x5C, 0x0A25E09A); }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
