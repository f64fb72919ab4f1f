/*
 * Tests the weight-log layer: the empty table that NewWeightLog builds, IsWeightLog's check of a
 * table's shape, and ReadWeightLog's refusals, split into damage and tables that are not weight
 * logs. The compact WeightLogImage must hold the same entries and header facts as the generic
 * ReadTable result. WriteTable and WriteIndex must turn it back into exactly the bytes the generic
 * writers produce from Records. Files are built with WriteTable and patched with the shared
 * test-data helpers.
 */
#include "db/paradox/weightlog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "db/paradox/indexwriter.h"
#include "db/paradox/tablereader.h"
#include "db/paradox/tablewriter.h"
#include "paradoxtestdata.h"

namespace {

using db::paradox::IsWeightLog;
using db::paradox::TableImage;

TEST(NewWeightLog, IsAnEmptyLevel4TableWithItsHeaderOnly) {
    const TableImage table = db::paradox::NewWeightLog();
    const std::vector<std::byte> file = db::paradox::WriteTable(table, "x.db");

    // 0x800 bytes is exactly the header, so a table without records gets no data block at all.
    EXPECT_EQ(file.size(), 0x800u);
    const TableImage back = db::paradox::ReadTable(file, "x.db");
    EXPECT_TRUE(IsWeightLog(back));
    EXPECT_TRUE(back.records.empty());
    EXPECT_EQ(back.changeCounter, 2);
    EXPECT_EQ(back.codePage, 437);
    EXPECT_EQ(back.sortOrderName, "ascii");
}

struct LayoutCase {
    const char* name;
    void (*change)(TableImage&);
    bool weightLog;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

// Each case changes one property of a new log. Only the unchanged log and the one whose names
// differ just in letter case are accepted.
TEST_P(Layout, IsAWeightLogOnlyWithDateAndWeightKeyedOnDate) {
    TableImage table = db::paradox::NewWeightLog();
    GetParam().change(table);
    EXPECT_EQ(IsWeightLog(table), GetParam().weightLog);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"AsCreated", [](TableImage&) {}, true},
        LayoutCase{"NamesInAnyCase",
                   [](TableImage& image) {
                       // Field names are compared without regard to case.
                       image.fields[0].name = "Date";
                       image.fields[1].name = "weight";
                   },
                   true},
        LayoutCase{"OtherName", [](TableImage& image) { image.fields[1].name = "WEIGHTS"; }, false},
        LayoutCase{"FieldsSwapped",
                   [](TableImage& image) { std::swap(image.fields[0], image.fields[1]); }, false},
        LayoutCase{"WeightAsMoney",
                   [](TableImage& image) { image.fields[1].type = db::FieldType::Currency; },
                   false},
        LayoutCase{"NoKey", [](TableImage& image) { image.keyFieldCount = 0; }, false},
        LayoutCase{"BothFieldsKeyed", [](TableImage& image) { image.keyFieldCount = 2; }, false},
        LayoutCase{"ThirdField",
                   [](TableImage& image) {
                       image.fields.push_back({"NOTE", db::FieldType::Alpha, 10});
                   },
                   false}),
    [](const auto& test) { return std::string(test.param.name); });

// A packed weight log of 400 entries, three data blocks, to patch.
std::vector<std::byte> LogFile(const TableImage& table = paradoxtest::WeightLog(400)) {
    // The default argument gives a 400-record log spread over three data blocks.
    return db::paradox::WriteTable(table, "John Doe.db");
}

// Overwrites the first match of from in the raw bytes, which for a field name is its copy in the
// header. Only to.size() bytes are written, so callers pass names of equal length.
void Rename(std::vector<std::byte>& file, std::string_view from, std::string_view to) {
    const auto* name = reinterpret_cast<const std::byte*>(from.data());
    const auto at = std::search(file.begin(), file.end(), name, name + from.size());
    // A fatal assertion can be used here only because the helper returns void; on failure it
    // returns before writing anything.
    ASSERT_NE(at, file.end());
    std::memcpy(&*at, to.data(), to.size());
}

struct RefusalCase {
    const char* name;
    void (*damage)(std::vector<std::byte>&);
    const char* message;
    bool damaged;  // refused as damage, which recovery may save
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Damaged-table refusals are caught first, so the damaged flag can say which kind each case
// expects. Messages are compared in full, file name included.
TEST_P(Refusal, RefusesWhatIsNoUsableWeightLog) {
    std::vector<std::byte> file = LogFile();
    GetParam().damage(file);
    try {
        db::paradox::ReadWeightLog(file, "John Doe.db");
        FAIL() << "accepted";
    } catch (const db::EDBDamagedTable& e) {
        EXPECT_TRUE(GetParam().damaged) << e.what();
        EXPECT_STREQ(e.what(), GetParam().message);
    } catch (const db::EDBEngineError& e) {
        EXPECT_FALSE(GetParam().damaged) << e.what();
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalCase{"NoKey",
                    [](std::vector<std::byte>& file) {
                        // File type 2 with zero key fields is a consistent unkeyed table (the
                        // generic reader refuses type 2 only when it has key fields), so the
                        // refusal concerns the missing key and is not damage.
                        file[0x04] = std::byte{2};  // a table without a key
                        paradoxtest::PutLE16(file, 0x23, 0);
                    },
                    "John Doe.db: table has no primary key", false},
        RefusalCase{"OtherFields",
                    [](std::vector<std::byte>& file) { Rename(file, "WEIGHT", "HEIGHT"); },
                    "John Doe.db: not a weight log (unexpected fields)", false},
        RefusalCase{"BlankDate",
                    [](std::vector<std::byte>& file) {
                        // Zeroes the date of the first record in block 1.
                        paradoxtest::PutLE32(file, paradoxtest::LogRecordOffset(0), 0);
                    },
                    "John Doe.db: damaged Paradox table (blank DATE)", true},
        RefusalCase{"BlankDateBesideAWeightThatIsNoNumber",
                    [](std::vector<std::byte>& file) {
                        // A NaN weight in the same record must not change the message; the blank
                        // key is what gets reported.
                        paradoxtest::PutWeight(file, 0, std::nan(""));
                        paradoxtest::PutLE32(file, paradoxtest::LogRecordOffset(0), 0);
                    },
                    "John Doe.db: damaged Paradox table (blank DATE)", true}),
    [](const auto& test) { return std::string(test.param.name); });

// The compact form holds what the generic reader makes Records of, bit for bit.
db::Record RecordOf(const db::paradox::WeightEntry& entry) {
    // Maps a compact entry to the generic Record, with a blank weight as std::monostate, so that
    // entries can be checked with SameRecords.
    if (entry.weightBlank) {
        return {entry.date, std::monostate{}};
    }
    return {entry.date, entry.weight};
}

TEST(ReadWeightLog, ReadsEveryEntryAndTheHeaderFactsAsTheGenericReaderDoes) {
    TableImage table = paradoxtest::WeightLog(400);
    table.records[0][1] = std::monostate{};
    table.records[340][1] = std::monostate{};  // the first of the second 4 KiB block
    table.records[399][1] = -0.5;
    table.version = 0x0C;
    // Block size code 4 gives 4 KiB data blocks of (4096 − 6) / 12 = 340 records each, which is
    // what puts record 340 first in the second block.
    table.blockSizeCode = 4;
    table.codePage = 1252;
    table.sortOrderName = "ANSIINTL";
    table.changeCounter = 9;
    const std::vector<std::byte> file = db::paradox::WriteTable(table, "x.db");

    const db::paradox::WeightLogImage log = db::paradox::ReadWeightLog(file, "x.db");
    const TableImage generic = db::paradox::ReadTable(file, "x.db");
    std::vector<db::Record> records;
    std::transform(log.entries.begin(), log.entries.end(), std::back_inserter(records), RecordOf);
    std::string difference;
    EXPECT_TRUE(paradoxtest::SameRecords(records, generic.records, &difference)) << difference;
    // Checked against both the generic reader and the source table, so a flaw that the two readers
    // share cannot pass.
    EXPECT_TRUE(paradoxtest::SameRecords(records, table.records, &difference)) << difference;
    EXPECT_EQ(log.version, 0x0C);
    EXPECT_EQ(log.blockSizeCode, 4);
    EXPECT_EQ(log.codePage, 1252);
    EXPECT_EQ(log.sortOrderName, "ANSIINTL");
    EXPECT_EQ(log.changeCounter, 9);
    EXPECT_TRUE(IsWeightLog(log));
}

class CompactWrite : public ::testing::TestWithParam<std::size_t> {};

// Both files written from the compact form are the ones written from Records.
TEST_P(CompactWrite, WritesTheFilesTheGenericWriterWrites) {
    TableImage table = paradoxtest::WeightLog(GetParam());
    if (!table.records.empty()) {
        // Blanks the last weight so that the compact writer's blank path is covered, and a
        // non-default change counter has to survive the round trip.
        table.records.back()[1] = std::monostate{};
    }
    table.changeCounter = 40;
    const std::vector<std::byte> file = db::paradox::WriteTable(table, "x.db");
    const db::paradox::WeightLogImage log = db::paradox::ReadWeightLog(file, "x.db");

    // Whole files compared byte for byte, header and padding included.
    EXPECT_EQ(db::paradox::WriteTable(log, "x.db"), file);
    EXPECT_EQ(db::paradox::WriteIndex(log, "x.PX"), db::paradox::WriteIndex(table, "x.PX"));
}

// Empty, one record, a block full and one more, and more blocks than one
// index block points at.
INSTANTIATE_TEST_SUITE_P(Counts, CompactWrite, ::testing::Values(0, 1, 170, 171, 170 * 205));

// Another tool may store a weight that is none; the log still opens, and
// a save writes that entry back bit for bit.
TEST(CompactWrite, KeepsAWeightThatIsNotANumberAsItWasRead) {
    // Entries 1 to 3 get NaN, negative infinity and a negative number as weights. The reader keeps
    // them, and the writer must reproduce their exact bits.
    std::vector<std::byte> file = db::paradox::WriteTable(paradoxtest::WeightLog(4), "x.db");
    paradoxtest::PutWeight(file, 1, std::nan(""));
    paradoxtest::PutWeight(file, 2, -std::numeric_limits<double>::infinity());
    paradoxtest::PutWeight(file, 3, -5.0);
    const db::paradox::WeightLogImage log = db::paradox::ReadWeightLog(file, "x.db");
    ASSERT_EQ(log.entries.size(), 4u);
    // isnan is used because NaN compares unequal to itself.
    EXPECT_TRUE(std::isnan(log.entries[1].weight));
    EXPECT_EQ(log.entries[3].weight, -5.0);
    EXPECT_EQ(db::paradox::WriteTable(log, "x.db"), file);
}

TEST(ReadWeightLog, RefusesAnotherTableByItsHeaderEvenWhenItsBlocksAreDamaged) {
    std::vector<std::byte> file = db::paradox::WriteTable(paradoxtest::WeightLog(200), "x.db");
    // Combined with the truncation 100 bytes into block 2, both the field check and block reading
    // would fail; the field check must win.
    file[0x7A] = std::byte{0x05};  // WEIGHT becomes a Money field
    file.resize(paradoxtest::LogBlockOffset(2) + 100);
    try {
        db::paradox::ReadWeightLog(file, "x.db");
        FAIL() << "accepted";
    } catch (const db::EDBDamagedTable& e) {
        // A weight-log refusal that came out as damage would fail here even though it is also an
        // EDBEngineError.
        FAIL() << "refused as damage: " << e.what();
    } catch (const db::EDBEngineError& e) {
        EXPECT_STREQ(e.what(), "x.db: not a weight log (unexpected fields)");
    }
}

}  // namespace
