/*
 * Pulls every usable entry out of the .db bytes of a damaged weight log without trusting its block
 * chain. It parses the header and steps through the file one block size at a time, bounding each
 * block by both its own last-record word and the bytes actually present. It then checks every
 * record in that range and sorts the survivors by date, keeping the last one found for each date.
 */
#include "db/paradox/salvage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "db/paradox/byteorder.h"
#include "db/paradox/fieldcodec.h"
#include "db/paradox/headerlayout.h"
#include "db/paradox/tableheader.h"
#include "db/paradox/weightlog.h"

namespace db::paradox {

namespace {

// The days a Date field can mean: 0001-01-01 to 9999-12-31.
constexpr std::int32_t kFirstDay = 1;
constexpr std::int32_t kLastDay = 3652059;

// The records a block's header claims, if it claims a count the block can hold.
std::size_t ClaimedRecords(const std::byte* block, const TableHeader& header) {
    // The word at block offset 4 is the byte offset of the block's last record, read signed so
    // that a negative value counts as an empty block and yields 0.
    const auto lastOffset = static_cast<std::int16_t>(LoadLE16(block + 4));
    const auto recordSize = static_cast<std::int32_t>(header.recordSize);
    if (lastOffset < 0 || lastOffset % recordSize != 0) {
        return 0;  // empty, or a header that makes no sense
    }
    // Example: with 12-byte records, a last offset of 36 claims 36 / 12 + 1 = 4 records; an offset
    // of 30 is not a multiple of 12, so the block yields 0.
    const std::size_t count = static_cast<std::size_t>(lastOffset / recordSize) + 1;
    // A claim above what fits after the block header drops the whole block rather than reading
    // into the next one.
    const std::size_t capacity = (header.blockSize - header::kBlockHeaderSize) / header.recordSize;
    return count <= capacity ? count : 0;
}

// Fields 0 and 1 are decoded as Date and Number straight from their descriptors' offsets and
// sizes, since SalvageWeightLog only calls this after HasWeightLogFields accepted the header.
std::optional<Record> CheckedRecord(const std::byte* record, const TableHeader& header) {
    const FieldDescriptor& date = header.fields[0];
    const FieldDescriptor& weight = header.fields[1];
    FieldValue day = DecodeValue(FieldType::Date, record + date.offset, date.size);
    const Date* real = std::get_if<Date>(&day);
    // A blank date decodes to something other than Date and is refused, as is any day outside the
    // range above.
    if (real == nullptr || real->days < kFirstDay || real->days > kLastDay) {
        return std::nullopt;
    }
    FieldValue value = DecodeValue(FieldType::Number, record + weight.offset, weight.size);
    const double* number = std::get_if<double>(&value);
    // A weight that is not a double, such as a blank one, passes; only NaN or an infinity refuses
    // the record.
    if (number != nullptr && !std::isfinite(*number)) {
        return std::nullopt;
    }
    return Record{day, value};
}

// Date order; of records with one date, the last one found.
void KeepLatestOfEachDate(std::vector<Record>& records) {
    // std::get cannot throw here, because CheckedRecord only admits records whose first value is a
    // Date.
    const auto dateOf = [](const Record& record) { return std::get<Date>(record[0]); };
    // The sort is stable, so records of one date keep the order they were found in. Example: found
    // A(5), B(3), C(5) sorts to B, A, C, and the loop below then keeps B and C.
    std::stable_sort(records.begin(), records.end(),
                     [&](const Record& a, const Record& b) { return dateOf(a) < dateOf(b); });
    std::vector<Record> kept;
    kept.reserve(records.size());
    for (Record& record : records) {
        if (!kept.empty() && dateOf(kept.back()) == dateOf(record)) {
            kept.back() = std::move(record);
        } else {
            kept.push_back(std::move(record));
        }
    }
    records = std::move(kept);
}

}  // namespace

std::optional<std::vector<Record>> SalvageWeightLog(std::span<const std::byte> db) {
    TableHeader header;
    // The display name "salvage" only labels an error that is caught and turned into nullopt.
    try {
        header = ReadTableHeader(db, "salvage");
    } catch (const EDBEngineError&) {
        return std::nullopt;
    }
    if (!HasWeightLogFields(header)) {
        return std::nullopt;
    }
    std::vector<Record> records;
    // The loop stops once fewer than a block header's bytes remain, so db.size() - start cannot
    // wrap in the sums below.
    for (std::size_t start = header.headerSize;
         start < db.size() && db.size() - start >= header::kBlockHeaderSize;
         start += header.blockSize) {
        const std::byte* block = db.data() + start;
        // Whole records the file still holds past this block's header. Example: 30 such bytes with
        // 12-byte records give 2, so a cut block yields only its complete records.
        const std::size_t inFile =
            (db.size() - start - header::kBlockHeaderSize) / header.recordSize;
        const std::size_t count = std::min(ClaimedRecords(block, header), inFile);
        const std::byte* first = block + header::kBlockHeaderSize;
        for (std::size_t i = 0; i < count; ++i) {
            if (std::optional<Record> record =
                    CheckedRecord(first + i * header.recordSize, header)) {
                records.push_back(std::move(*record));
            }
        }
    }
    KeepLatestOfEachDate(records);
    return records;
}

}  // namespace db::paradox
