// GNOME Health's "Weight Measurements.csv": "date,weight", then a line per
// weighing dated "2023-12-18T07:12:31.249524+01", the wall date in its own
// offset. The unit is not in the file.
#include "importers/textreaders.h"

#include <utility>

#include "csv/timetext.h"
#include "importers/textexport.h"

namespace importers {

bool LooksLikeGnomeHealth(std::string_view head) {
    if (FirstLine(head) != "date,weight") {
        return false;
    }
    // A plain list may have the same header: GNOME Health writes a time
    // and an offset after every date.
    const std::vector<std::string_view> next = NextLines(head, 1);
    if (next.empty()) {
        return false;
    }
    const auto written = ParseIsoDateTime(next[0].substr(0, next[0].find(',')));
    return written && written->offsetSeconds;
}

void ReadGnomeHealth(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    bool header = true;
    ForEachRecord(in, ',', progress, sink, [&](std::size_t line, std::string_view text) {
        if (std::exchange(header, false)) {
            return;
        }
        const std::vector<std::string> fields = FieldsOf(text, ',');
        if (fields.size() < 2) {
            return sink.Refuse(line, kTooFewFields);
        }
        const auto written = ParseIsoDateTime(fields[0]);
        if (!written) {
            return sink.Refuse(line, kNotADate);
        }
        TakeWeight(sink, {line, written->day, written->secondOfDay, 0, std::nullopt}, fields[1]);
    });
}

}  // namespace importers
