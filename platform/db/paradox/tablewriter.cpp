/*
 * Builds the bytes of a keyed .db file: a fixed 0x800-byte header followed by packed data blocks.
 * PlanWrite first checks the facts and fixes the version, block size, records per block and stored
 * records. WriteFile then sizes a zeroed buffer and fills the fixed header part, the extension and
 * the variable part, then the blocks, in that order. Header pointers are stored as kPointerBase
 * plus an offset within the header. Both WriteTable overloads share this path and differ only in
 * what they plan from.
 */
#include "db/paradox/tablewriter.h"

#include <algorithm>
#include <cstring>

#include "db/paradox/byteorder.h"
#include "db/paradox/fieldcodec.h"
#include "db/paradox/headerlayout.h"
#include "db/paradox/tableerror.h"
#include "db/paradox/writeplan.h"

namespace db::paradox {

namespace {

constexpr std::size_t kHeaderSize = 0x800;

// Copies text into the header with its NUL; `area` bytes at most, NUL included.
std::size_t PutText(std::byte* p, const std::string& text, std::size_t area) {
    // Copies at most area - 1 bytes and returns the bytes used, NUL included. The NUL itself is
    // not stored; it relies on the zero-filled buffer from WriteFile. Example: "log" with area 10
    // copies 3 and returns 4.
    const std::size_t length = std::min(text.size(), area - 1);
    std::memcpy(p, text.data(), length);
    return length + 1;
}

void WriteFixedPart(std::byte* p, const TableFacts& table, const WritePlan& plan) {
    const auto blocks = static_cast<std::uint16_t>(plan.blockCount());
    const auto fieldCount = static_cast<std::uint16_t>(table.fields.size());
    // Every stored record is kWeightLogRecordSize bytes, matching StoredRecord (see the
    // static_assert below).
    StoreLE16(p + header::kRecordSize, kWeightLogRecordSize);
    StoreLE16(p + header::kHeaderSize, kHeaderSize);
    StoreU8(p + header::kFileType, header::kKeyedTable);
    StoreU8(p + header::kBlockSizeCode, plan.blockSizeCode);
    StoreLE32(p + header::kRecordCount, static_cast<std::uint32_t>(plan.records.size()));
    StoreLE16(p + header::kBlocksInUse, blocks);
    StoreLE16(p + header::kFileBlocks, blocks);
    // Blocks are numbered from 1 and laid out in order, so the first is 1 (0 for an empty table)
    // and the last equals the count.
    StoreLE16(p + header::kFirstBlock, blocks > 0 ? 1 : 0);
    StoreLE16(p + header::kLastBlock, blocks);
    StoreLE16(p + header::kUnknownCounter, 3);
    StoreLE32(p + header::kKeyedTablePointer, kPointerBase);
    StoreLE16(p + header::kFieldCount, fieldCount);
    StoreLE16(p + header::kKeyFieldCount, static_cast<std::uint16_t>(table.keyFieldCount));
    StoreLE32(p + header::kEncryption, header::kExtendedEncryptionMarker);
    StoreU8(p + header::kSortOrder, table.sortOrder);
    StoreU8(p + header::kChangeCounter, table.changeCounter);
    StoreU8(p + header::kChangeCounter2, 1);
    // Example: with 2 fields, the two-byte descriptors end at kExtensionEnd + 4, which is where
    // WriteVariablePart puts the table-name pointer.
    StoreLE32(p + header::kTableNamePointerPointer,
              kPointerBase + header::kExtensionEnd + 2u * fieldCount);
    StoreLE32(p + header::kDescriptorPointer, kPointerBase + header::kExtensionEnd);
    StoreU8(p + header::kVersion, plan.version);
    StoreLE16(p + header::kMaxBlocks, blocks);
    StoreU8(p + header::kTableMarker, 0x1F);
    StoreU8(p + header::kTableMarker + 1, 0x0F);
    StoreU8(p + header::kTableMarker2, 0x20);
}

void WriteExtension(std::byte* p, const TableFacts& table, const WritePlan& plan) {
    // Example: version 0x09 gives the word 0x0109.
    const auto versionWord = static_cast<std::uint16_t>(0x0100 + plan.version);
    StoreLE16(p + header::kVersionWord, versionWord);
    StoreLE16(p + header::kVersionWord2, versionWord);
    StoreLE32(p + header::kUpdateTime, table.updateTime);
    StoreLE16(p + header::kFieldCountPlusOne, static_cast<std::uint16_t>(table.fields.size() + 1));
    StoreLE16(p + header::kCodePage, table.codePage);
    StoreU8(p + header::kExtensionFlags, 1);
    StoreU8(p + header::kExtensionFlags + 1, 1);
    StoreLE16(p + header::kChangeCounter4, 1);
}

// Descriptors, pointers, names, field numbers and the sort-order name, in
// that order from the end of the extension.
void WriteVariablePart(std::byte* p, const TableFacts& table, const WritePlan& plan,
                       const std::string& tableName) {
    const std::size_t n = table.fields.size();
    std::size_t pos = header::kExtensionEnd;
    for (const FieldDef& field : table.fields) {
        StoreU8(p + pos, TypeCodeOf(field.type));
        // Each descriptor is a type code and a size byte: 4 for a Date, 8 for any other type.
        StoreU8(p + pos + 1, field.type == FieldType::Date ? 4 : 8);
        pos += 2;
    }
    const std::size_t tableNamePointer = pos;
    const std::size_t fieldNamePointers = pos + 4;
    // After the table-name pointer come one 4-byte pointer per field name, then the table name's
    // area.
    pos = fieldNamePointers + 4 * n;
    StoreLE32(p + tableNamePointer, static_cast<std::uint32_t>(kPointerBase + pos));
    PutText(p + pos, tableName, header::TableNameArea(plan.version));
    // The table name always takes its whole area, whatever its length; field names below take only
    // their length plus the NUL.
    pos += header::TableNameArea(plan.version);
    for (std::size_t i = 0; i < n; ++i) {
        StoreLE32(p + fieldNamePointers + 4 * i, static_cast<std::uint32_t>(kPointerBase + pos));
        pos += PutText(p + pos, table.fields[i].name, table.fields[i].name.size() + 1);
    }
    // These two offsets count from kFixedEnd, unlike the pointers above, which add kPointerBase.
    StoreLE16(p + header::kFieldNumbersOffset, static_cast<std::uint16_t>(pos - header::kFixedEnd));
    for (std::size_t i = 0; i < n; ++i) {
        StoreLE16(p + pos, static_cast<std::uint16_t>(i + 1));
        pos += 2;
    }
    StoreLE16(p + header::kSortOrderNameOffset,
              static_cast<std::uint16_t>(pos - header::kFixedEnd));
    const std::string& sortName = table.sortOrderName;
    // Checked before writing, so an over-long name throws instead of running past the 0x800-byte
    // header.
    if (pos + sortName.size() + 1 > kHeaderSize) {
        ThrowTableError(tableName, "cannot write this table (sort order name too long)");
    }
    pos += PutText(p + pos, sortName, sortName.size() + 1);
    StoreLE16(p + header::kUsedLength, static_cast<std::uint16_t>(pos));
}

// Records go in with one copy per block, which needs them back to back.
static_assert(sizeof(StoredRecord) == kWeightLogRecordSize);

void WriteDataBlocks(std::byte* p, const WritePlan& plan) {
    const std::size_t blocks = plan.blockCount();
    for (std::size_t b = 0; b < blocks; ++b) {
        // Example: with 2048-byte blocks, block index 2 starts at 0x800 + 4096.
        std::byte* block = p + kHeaderSize + b * plan.blockSize;
        const std::size_t first = b * plan.recordsPerBlock;
        // The last block takes the remainder. Example: 45 records at 20 per block leave 5 for
        // block index 2.
        const std::size_t count = std::min(plan.recordsPerBlock, plan.records.size() - first);
        // Block index b is block number b + 1, so its next block is b + 2 (0 after the last), and
        // its previous block, stored next, is b (0 before the first).
        StoreLE16(block, static_cast<std::uint16_t>(b + 1 < blocks ? b + 2 : 0));
        StoreLE16(block + 2, static_cast<std::uint16_t>(b));
        // The byte offset of the last record, the word ClaimedRecords reads back. Example: 5
        // records store 4 * kWeightLogRecordSize.
        StoreLE16(block + 4, static_cast<std::uint16_t>((count - 1) * kWeightLogRecordSize));
        // One copy per block works only because plan.records holds StoredRecords back to back.
        std::memcpy(block + header::kBlockHeaderSize, plan.records[first].data(),
                    count * kWeightLogRecordSize);
    }
}

// The file of a planned table; PlanWrite has checked the facts.
std::vector<std::byte> WriteFile(const TableFacts& table, const WritePlan& plan,
                                 const std::string& tableName) {
    // The vector starts zeroed, which supplies the NULs PutText skips and fills any unused block
    // space.
    std::vector<std::byte> out(kHeaderSize + plan.blockCount() * plan.blockSize);
    WriteFixedPart(out.data(), table, plan);
    WriteExtension(out.data(), table, plan);
    WriteVariablePart(out.data(), table, plan, tableName);
    WriteDataBlocks(out.data(), plan);
    return out;
}

}  // namespace

std::vector<std::byte> WriteTable(const TableImage& table, const std::string& tableName) {
    return WriteFile(table, PlanWrite(table, tableName), tableName);
}

std::vector<std::byte> WriteTable(const WeightLogImage& log, const std::string& tableName) {
    return WriteFile(log, PlanWrite(log, tableName), tableName);
}

}  // namespace db::paradox
