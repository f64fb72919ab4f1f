// Our files against pxlib, an implementation of the format we did not write:
// it reads every table and index we write, we read every table it writes,
// and both read the tables Paradox itself wrote alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "db/paradox/indexcheck.h"
#include "db/paradox/indexwriter.h"
#include "db/paradox/tablereader.h"
#include "db/paradox/tablewriter.h"
#include "db/paradox/weightlog.h"
#include "paradoxtestdata.h"
#include "pxliboracle.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using db::paradox::TableImage;
using paradoxtest::SameRecords;

// The number of records ExpectedEntries puts under each leaf entry when it cuts the table's
// records into data blocks.
constexpr std::size_t kRecordsPerBlock = 170;
// The most leaf entries one index block takes; past this many leaves ExpectedEntries adds a root
// level. With 170 records a block, 170 × 203 = 34510 is the largest table with a one-level index,
// so both 34510 and 34511 are among the sizes tested.
constexpr std::size_t kEntriesPerIndexBlock = 203;

// The entries our index should hold, as pxlib reads them block by block:
// the root first when there are two levels, then the leaves.
std::vector<pxlib::IndexEntry> ExpectedEntries(const TableImage& table) {
    // One leaf entry per data block holds the block's first date as its key, its block number
    // counting from 1, and how many records it holds. For 1000 records that gives six leaves, five
    // of 170 and one of 150, naming blocks 1 to 6; six fit in one index block, so they are
    // returned as they are.
    std::vector<pxlib::IndexEntry> leaves;
    for (std::size_t first = 0; first < table.records.size(); first += kRecordsPerBlock) {
        const std::size_t count = std::min(kRecordsPerBlock, table.records.size() - first);
        leaves.push_back({table.records[first][0], static_cast<int>(leaves.size() + 1),
                          static_cast<int>(count)});
    }
    if (leaves.size() <= kEntriesPerIndexBlock) {
        return leaves;
    }
    // With two levels there is one root entry per run of up to 203 leaves, keyed by the run's
    // first leaf and naming block 2, then 3, and so on. For 36525 records there are 215 leaves:
    // the first root entry covers 203 of them, 34510 records, which becomes -31026 once cut to 16
    // bits; the second covers 12 leaves, 11 × 170 + 145 = 2015 records.
    std::vector<pxlib::IndexEntry> entries;
    for (std::size_t first = 0; first < leaves.size(); first += kEntriesPerIndexBlock) {
        const std::size_t end = std::min(leaves.size(), first + kEntriesPerIndexBlock);
        int records = 0;
        for (std::size_t i = first; i < end; ++i) {
            records += leaves[i].count;
        }
        // Counts are 16-bit Shorts on disk, so pxlib reads a large one as negative.
        entries.push_back({leaves[first].key, static_cast<int>(2 + first / kEntriesPerIndexBlock),
                           static_cast<std::int16_t>(records)});
    }
    // Root entries come first, then every leaf, the order in which pxlib reads the blocks.
    entries.insert(entries.end(), leaves.begin(), leaves.end());
    return entries;
}

// The parameter is the number of records in the weight log that is written.
class PxlibReadsOurFiles : public ::testing::TestWithParam<std::size_t> {
protected:
    void write(const TableImage& table) {
        // Both files are written from the same TableImage, so the index describes exactly this
        // table.
        paradoxtest::SaveFile(db_, db::paradox::WriteTable(table, "John Doe.db"));
        paradoxtest::SaveFile(px_, db::paradox::WriteIndex(table, "John Doe.PX"));
    }

    TempFolder folder_;
    fs::path db_ = folder_.path() / "John Doe.db";
    fs::path px_ = folder_.path() / "John Doe.PX";
};

TEST_P(PxlibReadsOurFiles, TableAndIndex) {
    const TableImage table = paradoxtest::WeightLog(GetParam());
    write(table);

    // This read ignores the index and goes straight through the table's blocks.
    const pxlib::Table read = pxlib::Read(db_);
    ASSERT_EQ(read.fields.size(), 2u);
    EXPECT_EQ(read.fields[0].name, "DATE");
    // The codes checked are the ones TypeCode below gives for Date and Number.
    EXPECT_EQ(read.fields[0].type, 0x02);
    EXPECT_EQ(read.fields[0].size, 4);
    EXPECT_EQ(read.fields[1].name, "WEIGHT");
    EXPECT_EQ(read.fields[1].type, 0x06);
    EXPECT_EQ(read.fields[1].size, 8);
    // DATE is the only key field.
    EXPECT_EQ(read.keyFieldCount, 1);
    std::string difference;
    EXPECT_TRUE(SameRecords(read.records, table.records, &difference)) << difference;

    EXPECT_EQ(pxlib::ReadIndexEntries(px_), ExpectedEntries(table));
    // Only a table of up to 34510 records has the one-level index pxlib can follow, so only such a
    // table is also read through it.
    if (table.records.size() <= kRecordsPerBlock * kEntriesPerIndexBlock) {
        // pxlib follows a one-level index only (it guesses levels from block order).
        const pxlib::Table throughIndex = pxlib::Read(db_, px_);
        EXPECT_TRUE(SameRecords(throughIndex.records, table.records, &difference)) << difference;
    }
}

// 0 is an empty table, 170 fills one block exactly and 171 starts a second one; 34510 and 34511
// sit on either side of the one-level limit.
INSTANTIATE_TEST_SUITE_P(Sizes, PxlibReadsOurFiles,
                         ::testing::Values(0, 1, 170, 171, 1000, 34510, 34511, 36525));

TEST_F(PxlibReadsOurFiles, EveryBitOfTheValues) {
    TableImage table = db::paradox::NewWeightLog();
    // The weights sit at the edges of a double: a blank, zero, negatives, the smallest subnormal,
    // the largest finite value and the smallest normal value negated. 0.1 has no exact binary
    // form, so a lossy write would show.
    const db::FieldValue weights[] = {0.1,
                                      999.5,
                                      -2.5,
                                      0.0,
                                      std::monostate{},
                                      std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::min()};
    // Each date lies 365242 days after the one before, so the dates still rise but cover a wide
    // range.
    std::int32_t day = 1;
    for (const db::FieldValue& weight : weights) {
        table.records.push_back({db::Date{day}, weight});
        day += 365242;
    }
    write(table);

    std::string difference;
    EXPECT_TRUE(SameRecords(pxlib::Read(db_).records, table.records, &difference)) << difference;
}

TEST_F(PxlibReadsOurFiles, Level7) {
    TableImage table = paradoxtest::WeightLog(500);
    // The table is written with a different version value and code page 1252, then read through
    // its index.
    table.version = 0x0C;
    table.codePage = 1252;
    write(table);

    std::string difference;
    EXPECT_TRUE(SameRecords(pxlib::Read(db_, px_).records, table.records, &difference))
        << difference;
}

// The reverse direction: pxlib writes the files, and our reader reads them.
class WeReadPxlibFiles : public ::testing::TestWithParam<std::size_t> {
protected:
    TempFolder folder_;
    fs::path db_ = folder_.path() / "log.db";
    fs::path px_ = folder_.path() / "log.PX";
};

TEST_P(WeReadPxlibFiles, TableAndIndex) {
    const TableImage table = paradoxtest::WeightLog(GetParam());
    pxlib::WriteWeightLog(db_, px_, table.records);

    const std::vector<std::byte> db = paradoxtest::LoadFile(db_);
    const TableImage read = db::paradox::ReadTable(db, "log.db");
    // The weight-log reader must accept the same bytes, not only the general table reader.
    EXPECT_NO_THROW(db::paradox::ReadWeightLog(db, "log.db"));
    std::string difference;
    EXPECT_TRUE(SameRecords(read.records, table.records, &difference)) << difference;

    // pxlib does not copy the table's change counter into its index.
    std::vector<std::byte> px = paradoxtest::LoadFile(px_);
    // The pair is refused until that one byte of the table is copied into the index, and is
    // accepted after the copy. So that byte is the only thing IndexMatches finds wrong.
    EXPECT_FALSE(db::paradox::IndexMatches(px, db));
    px[0x2C] = db[0x2D];
    EXPECT_TRUE(db::paradox::IndexMatches(px, db));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WeReadPxlibFiles, ::testing::Values(0, 1, 170, 171, 2000));

// The pxlib type codes that ParadoxSample expects our reader to handle; a sample with any other
// type may be refused.
bool Readable(int type) {
    return type != 0x17 && (type < 0x0C || type > 0x10);
}

// Maps our field types onto the codes pxlib reports, so the two readers' field lists compare
// directly. A type left unmapped gives 0 and fails the comparison unless pxlib also reports 0.
int TypeCode(db::FieldType type) {
    switch (type) {
        case db::FieldType::Alpha:
            return 0x01;
        case db::FieldType::Date:
            return 0x02;
        case db::FieldType::Short:
            return 0x03;
        case db::FieldType::Long:
            return 0x04;
        case db::FieldType::Currency:
            return 0x05;
        case db::FieldType::Number:
            return 0x06;
        case db::FieldType::Logical:
            return 0x09;
        case db::FieldType::Time:
            return 0x14;
        case db::FieldType::Timestamp:
            return 0x15;
        case db::FieldType::AutoInc:
            return 0x16;
        case db::FieldType::Bytes:
            return 0x18;
    }
    return 0;
}

class ParadoxSample : public ::testing::TestWithParam<fs::path> {};

// Either the same fields and records as pxlib, bit for bit, or a refusal
// that says why: a password, or a field type the program has no use for.
TEST_P(ParadoxSample, ReadsWhatPxlibReadsOrSaysWhyNot) {
    // pxlib reads the file first, because its encryption flag and field types decide which outcome
    // is right.
    const pxlib::Table theirs = pxlib::Read(GetParam());
    const std::vector<std::byte> file = paradoxtest::LoadFile(GetParam());
    const std::string name = GetParam().filename().string();
    const bool readable = std::all_of(theirs.fields.begin(), theirs.fields.end(),
                                      [](const pxlib::Field& f) { return Readable(f.type); });
    try {
        const TableImage ours = db::paradox::ReadTable(file, name);
        // A successful read is only right when pxlib reports neither a password nor a field type
        // outside Readable.
        ASSERT_TRUE(!theirs.encrypted && readable) << "read a table pxlib cannot show";
        ASSERT_EQ(ours.fields.size(), theirs.fields.size());
        for (std::size_t f = 0; f < ours.fields.size(); ++f) {
            EXPECT_EQ(ours.fields[f].name, theirs.fields[f].name);
            EXPECT_EQ(TypeCode(ours.fields[f].type), theirs.fields[f].type) << "field " << f;
        }
        EXPECT_EQ(ours.keyFieldCount, theirs.keyFieldCount);
        std::string difference;
        EXPECT_TRUE(SameRecords(ours.records, theirs.records, &difference)) << difference;
    } catch (const db::EDBEngineError& e) {
        const std::string message = e.what();
        // rfind from position 0 can only match at the start, so this checks that the message
        // begins with the file name and a colon.
        EXPECT_EQ(message.rfind(name + ": ", 0), 0u) << message;
        // An encrypted table needs this exact message; any other refusal must come from a field
        // type that Readable rejects.
        if (theirs.encrypted) {
            EXPECT_EQ(message, name + ": table is password protected");
        } else {
            EXPECT_FALSE(readable) << message;
            EXPECT_NE(message.find("unsupported field type"), std::string::npos) << message;
        }
    }
}

// There is one test for each .db file under paradox-samples.
INSTANTIATE_TEST_SUITE_P(Paradox, ParadoxSample,
                         ::testing::ValuesIn(paradoxtest::FilesWithExtension(
                             fs::path(BODELOG_TEST_DATA_DIR) / "paradox-samples", ".db")),
                         [](const auto& test) {
                             // gtest names may hold only letters, digits and underscores. So the
                             // sample's folder name and file stem are joined, and every other
                             // character becomes '_'; a file Foo Bar.db in a folder v-4 runs as
                             // v_4_Foo_Bar.
                             std::string name = test.param.parent_path().filename().string() + "_" +
                                                test.param.stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

}  // namespace
