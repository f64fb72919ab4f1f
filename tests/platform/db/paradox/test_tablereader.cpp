/*
 * Checks the Paradox table reader against files that the table writer produces. The cases cover
 * round trips of weight logs of several sizes and exact preservation of doubles. They also cover
 * data blocks chained out of file order, an empty or free block added to the file, and a file cut
 * right after its last record. A corpus of damaged or foreign files must be refused with a message
 * that starts with the file name. Each test builds a valid file with WriteTable and patches raw
 * bytes with the little-endian helpers, so a case differs from a readable table only in the bytes
 * it touches. The written layout is a 0x800-byte header followed by 0x800-byte data blocks
 * numbered from 1, each starting with a six-byte block header and holding 12-byte records.
 */
#include "db/paradox/tablereader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "db/paradox/tablewriter.h"
#include "db/paradox/weightlog.h"
#include "paradoxtestdata.h"

namespace {

using db::paradox::ReadTable;
using db::paradox::TableImage;
using db::paradox::WriteTable;
using paradoxtest::GetLE16;
using paradoxtest::PutLE16;
using paradoxtest::PutLE32;
using paradoxtest::SameRecords;

// The parameter is the number of records. 170 records exactly fill one 0x800 data block ((0x800 −
// 6) / 12 = 170, remainder 2), and 171 spill one record into a second block.
class RoundTrip : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RoundTrip, ReadsBackWhatWasWritten) {
    const TableImage table = paradoxtest::WeightLog(GetParam());
    // Writing and reading back in one expression means that any field the writer drops or the
    // reader misparses shows up in the comparisons below.
    const TableImage back = ReadTable(WriteTable(table, "x.db"), "x.db");

    std::string difference;
    EXPECT_TRUE(SameRecords(back.records, table.records, &difference)) << difference;
    // ASSERT rather than EXPECT because the next lines index fields[0] and fields[1]; a shorter
    // vector would otherwise be read out of range.
    ASSERT_EQ(back.fields.size(), 2u);
    EXPECT_EQ(back.fields[0].name, "DATE");
    EXPECT_EQ(back.fields[0].type, db::FieldType::Date);
    EXPECT_EQ(back.fields[1].name, "WEIGHT");
    EXPECT_EQ(back.fields[1].type, db::FieldType::Number);
    // Only DATE is a key field, and the reader has to recover that count from the header.
    EXPECT_EQ(back.keyFieldCount, 1);
    EXPECT_EQ(back.version, 0x09);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoundTrip, ::testing::Values(0, 1, 170, 171, 1000, 36525));

TEST(ReadTable, KeepsEveryBitOfTheValues) {
    TableImage table = db::paradox::NewWeightLog();
    // The smallest subnormal and both extremes of double are included, so any lossy conversion on
    // the way through the file would fail the comparison.
    const double values[] = {0.1,
                             999.5,
                             -2.5,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max()};
    // Days start below zero so that negative dates are stored and read back too. Each value gets
    // its own day because DATE is the key and the reader refuses duplicate keys.
    std::int32_t day = -3;
    for (double value : values) {
        table.records.push_back({db::Date{day++}, value});
    }
    // A std::monostate weight is the blank value; it must come back blank rather than as zero.
    table.records.push_back({db::Date{day++}, std::monostate{}});
    // A large positive day number covers the upper end of the date encoding.
    table.records.push_back({db::Date{3652059}, 150.0});

    std::string difference;
    EXPECT_TRUE(SameRecords(ReadTable(WriteTable(table, "x.db"), "x.db").records, table.records,
                            &difference))
        << difference;
}

// A packed table of three data blocks (170, 170 and 60 records), to be laid
// out as Paradox leaves tables after inserts and deletes.
class ThreeBlockTable : public ::testing::Test {
protected:
    // The header fills the first kBlockSize bytes, so data block n starts at kBlockSize × n; for
    // example, block 3 starts at 0x1800.
    static constexpr std::size_t kBlockSize = 0x800;

    // table_ is declared before file_ and so is initialized first; file_ is written from it.
    ThreeBlockTable() : table_(paradoxtest::WeightLog(400)), file_(WriteTable(table_, "x.db")) {}

    // Block numbers start at 1. Block(4) is also the offset just past block 3, which the tests use
    // as the end of the packed data.
    static std::size_t Block(std::size_t number) { return 0x800 + (number - 1) * kBlockSize; }
    auto At(std::size_t offset) { return file_.begin() + static_cast<std::ptrdiff_t>(offset); }
    // The first 16-bit word of a block header is the number of the next block in the chain; 0 ends
    // the chain.
    void SetNext(std::size_t block, std::uint16_t next) { PutLE16(file_, Block(block), next); }
    void AddBlocks(std::size_t count) {
        file_.resize(file_.size() + count * kBlockSize);
        // The header word at 0x0C counts the file's blocks. It must grow with the file, or the
        // reader refuses the new block as not a block of the file. resize zero-fills the added
        // bytes.
        PutLE16(file_, 0x0C, static_cast<std::uint16_t>(GetLE16(file_, 0x0C) + count));
    }
    // Every layout variant must still yield all 400 records in their original order.
    void ExpectAllRecords() {
        std::string difference;
        EXPECT_TRUE(SameRecords(ReadTable(file_, "x.db").records, table_.records, &difference))
            << difference;
    }

    TableImage table_;
    std::vector<std::byte> file_;
};

TEST_F(ThreeBlockTable, FollowsTheChainNotTheFileOrder) {
    // Blocks 2 and 3 change places in the file; the chain still runs 1, 2, 3 by content.
    std::vector<std::byte> second(At(Block(2)), At(Block(3)));
    std::copy(At(Block(3)), At(Block(4)), At(Block(2)));
    std::copy(second.begin(), second.end(), At(Block(3)));
    // The copied block headers carried their old next pointers, so all three are rewritten to give
    // the chain 1 → 3 → 2 → end. Reading the blocks by file position would give the records out of
    // key order.
    SetNext(1, 3);
    SetNext(3, 2);
    SetNext(2, 0);
    ExpectAllRecords();
}

TEST_F(ThreeBlockTable, SkipsAnEmptyBlockInTheChain) {
    AddBlocks(1);
    // The word at +4 of a block header is (record count − 1) × 12, so −12 marks a block with no
    // records.
    PutLE16(file_, Block(4) + 4, static_cast<std::uint16_t>(-12));
    SetNext(2, 4);
    // Block 3 was already last and keeps its 0 next pointer, so the chain becomes 1, 2, 4, 3.
    SetNext(4, 3);
    ExpectAllRecords();
}

TEST_F(ThreeBlockTable, IgnoresAFreeBlockOutsideTheChain) {
    AddBlocks(1);
    // Block 4 is filled with bytes that are not records, and no next pointer reaches it; only the
    // header word at 0x4D is set to 4. Its contents must never turn up among the records.
    std::fill(At(Block(4)), file_.end(), std::byte{0x5A});
    PutLE16(file_, 0x4D, 4);
    ExpectAllRecords();
}

TEST_F(ThreeBlockTable, AcceptsAFileThatEndsAfterTheLastRecord) {
    // Cuts the file exactly after block 3's 60th record (6 header bytes plus 60 × 12), with no
    // padding up to the block boundary.
    file_.resize(Block(3) + 6 + 60 * 12);
    ExpectAllRecords();
}

TEST(ReadTable, LeavesOutStaleBytesAfterTheLastRecord) {
    std::vector<std::byte> file = WriteTable(paradoxtest::WeightLog(3), "x.db");
    // Overwrites the bytes after the third record of block 1 with 0x80. The block's record offset
    // still says three records, so only those three may be returned.
    std::fill(file.begin() + 0x800 + 6 + 3 * 12, file.end(), std::byte{0x80});
    EXPECT_EQ(ReadTable(file, "x.db").records.size(), 3u);
}

struct BadInput {
    const char* name;
    void (*damage)(std::vector<std::byte>&);
    const char* problem;  // expected after "John Doe.db: "; empty: any refusal
};

class BadTable : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadTable, IsRefusedWithTheFileNameAndTheProblem) {
    // 400 records give the three data blocks at kBlock1 to kBlock3, the offsets the damage
    // functions patch.
    std::vector<std::byte> file = WriteTable(paradoxtest::WeightLog(400), "x.db");
    GetParam().damage(file);
    try {
        // The message must carry this name, not the one given to WriteTable.
        ReadTable(file, "John Doe.db");
        // Reached only if ReadTable returns normally; any other exception type escapes and gtest
        // reports it as a failure.
        FAIL() << "read without complaint";
    } catch (const db::EDBEngineError& e) {
        const std::string message = e.what();
        // rfind from position 0 can only match at the start, so this checks that the message
        // begins with the prefix.
        EXPECT_EQ(message.rfind("John Doe.db: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

// The WEIGHT descriptor's first byte is its type code and the next byte its size.
constexpr std::size_t kBlock1 = 0x800;
constexpr std::size_t kBlock2 = 0x1000;
constexpr std::size_t kBlock3 = 0x1800;
constexpr std::size_t kWeightDescriptor = 0x7A;

// Header words the cases patch: record size at 0x00, header size at 0x02, file type at 0x04, block
// size code at 0x05, record count at 0x06, block count at 0x0C, first data block at 0x0E, field
// count at 0x21, key field count at 0x23 and version at 0x39. In a block header, the next pointer
// sits at +0 and the record offset at +4. Each test is named after its case's name.
INSTANTIATE_TEST_SUITE_P(
    Corpus, BadTable,
    ::testing::Values(
        BadInput{"Empty", [](auto& f) { f.clear(); },
                 "not a Paradox table (the file is empty)"},
        BadInput{"ShorterThanAHeader", [](auto& f) { f.resize(0x40); },
                 "not a Paradox table (too short for a header)"},
        BadInput{"Text",
                 [](auto& f) {
                     // The text is padded with spaces to 3000 bytes, which is long enough for a
                     // header, so the refusal has to come from the header size its bytes imply.
                     const std::string text = "DATE;WEIGHT\n2000-01-01;150.0\n";
                     f.assign(3000, std::byte{' '});
                     std::memcpy(f.data(), text.data(), text.size());
                 },
                 "not a Paradox table (header size out of range)"},
        BadInput{"RandomBytes",
                 [](auto& f) {
                     // A fixed seed makes the bytes the same on every run. The top byte of each
                     // state is used because the low bits of a linear congruential generator
                     // repeat with short periods. Any refusal passes, since which check trips
                     // first depends on the bytes.
                     std::uint32_t state = 12345;
                     for (std::byte& b : f) {
                         state = state * 1103515245 + 12345;
                         b = std::byte(state >> 24);
                     }
                 },
                 ""},
        BadInput{"HeaderSizeBeyondTheFile", [](auto& f) { PutLE16(f, 0x02, 0xF000); },
                 "not a Paradox table (header size out of range)"},
        BadInput{"HeaderTooShortForItsVersion", [](auto& f) { PutLE16(f, 0x02, 0x60); },
                 "damaged Paradox table (header too short for its version)"},
        BadInput{"PrimaryIndex", [](auto& f) { f[0x04] = std::byte{1}; },
                 "not a Paradox table (this is a primary index file)"},
        BadInput{"SecondaryIndex", [](auto& f) { f[0x04] = std::byte{3}; },
                 "not a Paradox table (file type 0x03)"},
        BadInput{"LaterVersion", [](auto& f) { f[0x39] = std::byte{0x0D}; },
                 "unsupported Paradox version (file version 0x0D)"},
        BadInput{"BlockSizeCodeZero", [](auto& f) { f[0x05] = std::byte{0}; },
                 "damaged Paradox table (block size code 0 out of range)"},
        BadInput{"BlockSizeCodeTooLarge", [](auto& f) { f[0x05] = std::byte{33}; },
                 "damaged Paradox table (block size code 33 out of range)"},
        BadInput{"RecordSizeZero", [](auto& f) { PutLE16(f, 0x00, 0); },
                 "damaged Paradox table (record size 0 out of range)"},
        BadInput{"RecordLargerThanABlock", [](auto& f) { PutLE16(f, 0x00, 5000); },
                 "damaged Paradox table (record size 5000 out of range)"},
        BadInput{"RecordSizeNotTheFields", [](auto& f) { PutLE16(f, 0x00, 13); },
                 "damaged Paradox table (record size does not match the fields)"},
        BadInput{"NoFields", [](auto& f) { PutLE16(f, 0x21, 0); },
                 "damaged Paradox table (no fields)"},
        BadInput{"FieldCountBeyondTheHeader", [](auto& f) { PutLE16(f, 0x21, 0xFFFF); },
                 "damaged Paradox table (field count 65535 does not fit the header)"},
        BadInput{"MoreKeysThanFields", [](auto& f) { PutLE16(f, 0x23, 3); },
                 "damaged Paradox table (more key fields than fields)"},
        BadInput{"KeyedWithoutKeyFields", [](auto& f) { PutLE16(f, 0x23, 0); },
                 "damaged Paradox table (key field count does not suit the file type)"},
        BadInput{"UnkeyedWithKeyFields", [](auto& f) { f[0x04] = std::byte{2}; },
                 "damaged Paradox table (key field count does not suit the file type)"},
        BadInput{"FieldNamesRunPastTheHeader",
                 [](auto& f) { std::fill(f.begin() + 0xD7, f.begin() + 0x800, std::byte{'A'}); },
                 "damaged Paradox table (field names run past the header)"},
        BadInput{"BadFieldSize", [](auto& f) { f[kWeightDescriptor + 1] = std::byte{4}; },
                 "damaged Paradox table (field 'WEIGHT' has a bad size)"},
        BadInput{"UnknownFieldType", [](auto& f) { f[kWeightDescriptor] = std::byte{0x30}; },
                 "unsupported field type 0x30 in field 'WEIGHT'"},
        BadInput{"MemoField",
                 [](auto& f) {
                     // Sets the type to 0x0C with size 12 and raises the record size to 4 + 12 =
                     // 16. The record size then still matches the fields, so the type check is the
                     // one that refuses the file.
                     f[kWeightDescriptor] = std::byte{0x0C};
                     f[kWeightDescriptor + 1] = std::byte{12};
                     PutLE16(f, 0x00, 16);
                 },
                 "unsupported field type Memo in field 'WEIGHT'"},
        BadInput{"PasswordProtected", [](auto& f) { PutLE32(f, 0x5C, 0x0A25E09A); },
                 "table is password protected"},
        BadInput{"PasswordProtectedLevel3",
                 [](auto& f) {
                     // The same value written at 0x25 is refused once the version byte reads 0x04,
                     // so the reader's password check is shown to depend on the version.
                     f[0x39] = std::byte{0x04};
                     PutLE32(f, 0x25, 0x0A25E09A);
                 },
                 "table is password protected"},
        BadInput{"HugeRecordCount", [](auto& f) { PutLE32(f, 0x06, 0xFFFFFFFF); },
                 "damaged Paradox table (the header counts 4294967295 records, the data blocks "
                 "hold 400)"},
        BadInput{"RecordCountTooSmall", [](auto& f) { PutLE32(f, 0x06, 399); },
                 "damaged Paradox table (the header counts 399 records, the data blocks hold more)"},
        BadInput{"NoFirstBlock", [](auto& f) { PutLE16(f, 0x0E, 0); },
                 "damaged Paradox table (the header counts 400 records, the data blocks hold 0)"},
        BadInput{"FirstBlockNotOfTheFile", [](auto& f) { PutLE16(f, 0x0E, 9); },
                 "damaged Paradox table (block 9 is not a block of the file)"},
        BadInput{"BlockBeyondTheEnd",
                 [](auto& f) {
                     // Raising the block count to 65535 lets block 65535 pass the block-number
                     // check, so it fails only for lying beyond the file's bytes. Block 2's next
                     // pointer then names it.
                     PutLE16(f, 0x0C, 0xFFFF);
                     PutLE16(f, kBlock2, 0xFFFF);
                 },
                 "damaged Paradox table (block 65535 lies outside the file)"},
        BadInput{"ChainLoopsBack", [](auto& f) { PutLE16(f, kBlock3, 1); },
                 "damaged Paradox table (the chain of data blocks loops at block 1)"},
        BadInput{"BlockFollowsItself", [](auto& f) { PutLE16(f, kBlock1, 1); },
                 "damaged Paradox table (the chain of data blocks loops at block 1)"},
        BadInput{"RecordOffsetBetweenRecords", [](auto& f) { PutLE16(f, kBlock1 + 4, 5); },
                 "damaged Paradox table (block 1 has a bad record offset)"},
        BadInput{"NegativeRecordOffset",
                 [](auto& f) { PutLE16(f, kBlock1 + 4, static_cast<std::uint16_t>(-24)); },
                 "damaged Paradox table (block 1 has a bad record offset)"},
        BadInput{"OverfullBlock", [](auto& f) { PutLE16(f, kBlock1 + 4, 171 * 12); },
                 "damaged Paradox table (block 1 claims more records than it can hold)"},
        BadInput{"LastBlockCutShort", [](auto& f) { f.resize(kBlock3 + 6 + 10 * 12); },
                 "damaged Paradox table (block 3 is cut short)"},
        BadInput{"CutInTheMiddle", [](auto& f) { f.resize(kBlock2 + 100); },
                 "damaged Paradox table (block 2 is cut short)"},
        BadInput{"CutAtABlockHeader", [](auto& f) { f.resize(kBlock3 + 3); },
                 "damaged Paradox table (block 3 lies outside the file)"},
        BadInput{"KeysOutOfOrder",
                 [](auto& f) {
                     // Swaps the four date bytes of block 2's first and second records (at +6 and
                     // +18), leaving their weights in place.
                     std::swap_ranges(f.begin() + kBlock2 + 6, f.begin() + kBlock2 + 10,
                                      f.begin() + kBlock2 + 18);
                 },
                 "damaged Paradox table (records out of key order in block 2)"},
        BadInput{"BlocksOutOfOrder",
                 [](auto& f) {
                     // The chain now runs 2 → 1 → 3. Each block is still sorted inside, but block
                     // 1's keys are below block 2's, so the break is reported on reaching block 1.
                     PutLE16(f, 0x0E, 2);
                     PutLE16(f, kBlock2, 1);
                     PutLE16(f, kBlock1, 3);
                 },
                 "damaged Paradox table (records out of key order in block 1)"},
        BadInput{"DuplicateKey",
                 [](auto& f) {
                     // Copies block 1's first date over its second, so two records share a key; an
                     // equal key counts as out of order.
                     std::copy(f.begin() + kBlock1 + 6, f.begin() + kBlock1 + 10,
                               f.begin() + kBlock1 + 18);
                 },
                 "damaged Paradox table (records out of key order in block 1)"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
