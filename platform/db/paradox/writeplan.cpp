#include "db/paradox/writeplan.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "db/paradox/byteorder.h"
#include "db/paradox/fieldcodec.h"
#include "db/paradox/headerlayout.h"
#include "db/paradox/tableerror.h"
#include "db/paradox/weightlog.h"

namespace db::paradox {

namespace {

[[noreturn]] void ThrowBadRecord(const std::string& tableName, std::size_t index,
                                 const std::string& problem) {
    ThrowTableError(tableName, "record " + std::to_string(index + 1) + problem);
}

StoredRecord Encode(const Record& record, std::size_t index, const std::string& tableName) {
    if (record.size() != 2) {
        ThrowBadRecord(tableName, index, " does not have two values");
    }
    const Date* date = std::get_if<Date>(&record[0]);
    if (date == nullptr) {
        ThrowBadRecord(tableName, index, ": DATE must be a date, not blank");
    }
    StoredRecord stored{};
    EncodeDate(*date, stored.data());
    if (const double* weight = std::get_if<double>(&record[1])) {
        if (!std::isfinite(*weight)) {
            ThrowBadRecord(tableName, index, ": WEIGHT must be a finite number");
        }
        EncodeNumber(*weight, stored.data() + kWeightLogKeySize);
    } else if (!std::holds_alternative<std::monostate>(record[1])) {
        ThrowBadRecord(tableName, index, ": WEIGHT must be a number");
    }
    return stored;
}

// A weight that is not a number was read from the file that way (the open
// log refuses to store one): it is written back as it was.
StoredRecord Encode(const WeightEntry& entry, std::size_t /*index*/,
                    const std::string& /*tableName*/) {
    StoredRecord stored{};
    EncodeDate(entry.date, stored.data());
    if (!entry.weightBlank) {
        EncodeNumber(entry.weight, stored.data() + kWeightLogKeySize);
    }
    return stored;
}

// Stored keys order as big-endian unsigned numbers.
bool KeyLess(const StoredRecord& a, const StoredRecord& b) {
    return LoadBE32(a.data()) < LoadBE32(b.data());
}

void SortByKey(std::vector<StoredRecord>& records) {
    if (!std::is_sorted(records.begin(), records.end(), KeyLess)) {
        std::stable_sort(records.begin(), records.end(), KeyLess);
    }
    const auto same = [](const StoredRecord& a, const StoredRecord& b) { return !KeyLess(a, b); };
    if (std::adjacent_find(records.begin(), records.end(), same) != records.end()) {
        throw EDBEngineError("Key violation.");
    }
}

// The plan of a weight log's files, before its records.
WritePlan EmptyPlan(const TableFacts& table, const std::string& tableName) {
    if (!IsWeightLog(table)) {
        ThrowTableError(
            tableName,
            "cannot write this table (only DATE and WEIGHT keyed on DATE can be written)");
    }
    WritePlan plan;
    // Our two field types exist since level 3; tables without the level-4
    // extension are written as level 4.
    plan.version =
        table.version >= header::kFirstExtendedVersion && table.version <= header::kLastVersion
            ? table.version
            : header::kLevel4Version;
    plan.blockSizeCode =
        table.blockSizeCode >= 1 && table.blockSizeCode <= header::kMaxBlockSizeCode
            ? table.blockSizeCode
            : std::uint8_t{2};
    plan.blockSize = std::size_t{plan.blockSizeCode} * 1024;
    plan.recordsPerBlock = (plan.blockSize - header::kBlockHeaderSize) / kWeightLogRecordSize;
    return plan;
}

// Puts the encoded records in key order and checks that they fit one table.
void Finish(WritePlan& plan, const std::string& tableName) {
    SortByKey(plan.records);
    if (plan.blockCount() > 0xFFFF) {
        ThrowTableError(tableName, "too many records for one table");
    }
}

// The plan of a table and its rows, whichever kind of row it holds.
template <class Row>
WritePlan PlanRows(const TableFacts& table, const std::vector<Row>& rows,
                   const std::string& tableName) {
    WritePlan plan = EmptyPlan(table, tableName);
    plan.records.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        plan.records.push_back(Encode(rows[i], i, tableName));
    }
    Finish(plan, tableName);
    return plan;
}

}  // namespace

WritePlan PlanWrite(const TableImage& table, const std::string& tableName) {
    return PlanRows(table, table.records, tableName);
}

WritePlan PlanWrite(const WeightLogImage& log, const std::string& tableName) {
    return PlanRows(log, log.entries, tableName);
}

}  // namespace db::paradox
