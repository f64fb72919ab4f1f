/*
 * Copies the DATE and WEIGHT of each record, in record order, into DayWeight entries, with space
 * reserved for all; each record is read by index through ReadRecord.
 */
#include "history/historylog.h"

#include "db/tfield.h"
#include "db/ttable.h"

std::vector<history::DayWeight> ReadDayWeights(db::TTable& log) {
    std::vector<history::DayWeight> entries;
    if (!log.Active()) {
        return entries;
    }
    const db::TField& date = log.FieldByName("DATE");
    const db::TField& weight = log.FieldByName("WEIGHT");
    entries.reserve(log.RecordCount());
    for (std::size_t i = 0; i < log.RecordCount(); ++i) {
        log.ReadRecord(i, [&] { entries.push_back({date.AsDateTime(), weight.AsFloat()}); });
    }
    return entries;
}
