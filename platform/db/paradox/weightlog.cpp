/*
 * Recognises the weight-log layout (DATE as Date, WEIGHT as Number, one key field) in three forms:
 * a new TableImage, the facts of a loaded table, and a raw .db header. It also reads a .db file of
 * that layout into a compact WeightLogImage. The header is checked before any data block is
 * touched. Each record's two fields are then decoded at the offsets the header gives. A blank DATE
 * fails the read only after every record has been walked.
 */
#include "db/paradox/weightlog.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "db/paradox/datablocks.h"
#include "db/paradox/fieldcodec.h"
#include "db/paradox/recordwalk.h"
#include "db/paradox/tableerror.h"
#include "db/paradox/tablereader.h"

namespace db::paradox {

namespace {

// The four-iterator std::equal also compares lengths, so "DATE" against "DATES" is false. Case is
// folded byte by byte, so "date" and "Date" match.
bool SameName(const std::string& name, std::string_view expected) {
    return std::equal(name.begin(), name.end(), expected.begin(), expected.end(),
                      [](char a, char b) {
                          // The cast to unsigned char keeps std::toupper defined for bytes above
                          // 127, which a signed char would pass as negative.
                          return std::toupper(static_cast<unsigned char>(a)) ==
                                 std::toupper(static_cast<unsigned char>(b));
                      });
}

}  // namespace

TableImage NewWeightLog() {
    TableImage table;
    table.fields = {{"DATE", FieldType::Date, 0}, {"WEIGHT", FieldType::Number, 0}};
    table.keyFieldCount = 1;
    return table;
}

bool IsWeightLog(const TableFacts& table) {
    return table.keyFieldCount == 1 && table.fields.size() == 2 &&
           SameName(table.fields[0].name, "DATE") && table.fields[0].type == FieldType::Date &&
           SameName(table.fields[1].name, "WEIGHT") && table.fields[1].type == FieldType::Number;
}

bool HasWeightLogFields(const TableHeader& header) {
    const auto& fields = header.fields;
    return header.keyFieldCount == 1 && fields.size() == 2 && SameName(fields[0].name, "DATE") &&
           fields[0].code == typecode::kDate && SameName(fields[1].name, "WEIGHT") &&
           fields[1].code == typecode::kNumber;
}

WeightLogImage ReadWeightLog(std::span<const std::byte> db, const std::string& displayName) {
    const TableHeader header = ReadTableHeader(db, displayName);
    // This is tested before the field check, so a keyless table gets its own message rather than
    // "unexpected fields".
    if (header.keyFieldCount == 0) {
        ThrowTableError(displayName, "table has no primary key");
    }
    if (!HasWeightLogFields(header)) {
        ThrowTableError(displayName, "not a weight log (unexpected fields)");
    }
    WeightLogImage log;
    // Only the TableFacts base of the log is assigned; entries stays empty until the walk below
    // fills it.
    static_cast<TableFacts&>(log) = FactsOf(header, displayName);
    const std::vector<Block> blocks = ReadDataBlocks(db, header, displayName);
    // The blocks hold as many records as the header counts: no more to reserve than the file holds.
    log.entries.reserve(header.recordCount);
    const std::size_t dateAt = header.fields[0].offset;
    const std::size_t weightAt = header.fields[1].offset;
    // The blank DATE is remembered rather than thrown from inside the callback, and its entry
    // holds Date{} until the walk ends.
    bool blankDate = false;
    ForEachRecord(db, header, blocks, displayName, [&](const std::byte* record) {
        const std::optional<Date> date = DecodeDate(record + dateAt);
        const std::optional<double> weight = DecodeNumber(record + weightAt);
        blankDate = blankDate || !date;
        // The entry is {date, weightBlank, weight}: a blank WEIGHT gives weightBlank true and
        // weight 0.0, which the writer turns back into a blank field.
        log.entries.push_back({date.value_or(Date{}), !weight, weight.value_or(0.0)});
    });
    if (blankDate) {
        ThrowDamaged(displayName, "blank DATE");
    }
    return log;
}

}  // namespace db::paradox
