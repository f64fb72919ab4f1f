/*
 * Moves weight-log entries between a db::TTable and LogEntry values through the DATE and WEIGHT
 * fields. ReadLogEntries reads each record in turn. ApplyImportPlan turns the plan's replaced and
 * added entries into full records through RecordMaker and passes both lists to PostRecords in a
 * single call.
 */
#include "csv/logcsv.h"

#include "db/ttable.h"

namespace csv {

namespace {

// Matches by the field's address, not its name. It returns FieldCount, one past the last index,
// when no field matches.
std::size_t FieldIndex(const db::TTable& table, const db::TField& field) {
    for (std::size_t i = 0; i < table.FieldCount(); ++i) {
        if (&table.Fields(i) == &field) {
            return i;
        }
    }
    return table.FieldCount();
}

// A record of the dataset's fields holding one entry.
class RecordMaker {
public:
    // The two field positions are looked up once per plan, not once per record.
    explicit RecordMaker(const db::TTable& table)
        : size_(table.FieldCount()),
          date_(FieldIndex(table, table.FieldByName("DATE"))),
          weight_(FieldIndex(table, table.FieldByName("WEIGHT"))) {}

    db::Record operator()(std::chrono::sys_days date, double pounds) const {
        // Each record has a slot for every field, but only date and weight are set; the other
        // slots keep db::Record's defaults.
        db::Record record(size_);
        record[date_] = db::ToEngineDate(date);
        record[weight_] = pounds;
        return record;
    }

private:
    std::size_t size_;
    std::size_t date_;
    std::size_t weight_;
};

}  // namespace

std::vector<LogEntry> ReadLogEntries(db::TTable& table) {
    const db::TField& date = table.FieldByName("DATE");
    const db::TField& weight = table.FieldByName("WEIGHT");
    std::vector<LogEntry> entries;
    entries.reserve(table.RecordCount());
    for (std::size_t i = 0; i < table.RecordCount(); ++i) {
        // The lambda reads the DATE and WEIGHT fields inside ReadRecord's call for record i,
        // keeping the table's order of oldest first.
        table.ReadRecord(i, [&] { entries.push_back({date.AsDateTime(), weight.AsFloat()}); });
    }
    return entries;
}

void ApplyImportPlan(db::TTable& table, const ImportPlan& plan) {
    const RecordMaker make(table);
    std::vector<std::pair<std::size_t, db::Record>> replaced;
    replaced.reserve(plan.replaced.size());
    for (const auto& [position, entry] : plan.replaced) {
        replaced.emplace_back(position, make(entry.date, entry.pounds));
    }
    std::vector<db::Record> added;
    added.reserve(plan.added.size());
    for (const LogEntry& entry : plan.added) {
        added.push_back(make(entry.date, entry.pounds));
    }
    // Replaced records keep their log positions, and both lists go in one PostRecords call.
    table.PostRecords(replaced, added);
}

}  // namespace csv
