// Libra's export: comment lines "#Version:6", "#Units:kg" (or "lbs") and
// "#date;weight;weight trend;body fat;body fat trend;log", then one
// weighing a line, ';'-separated, dated by a UTC instant
// ("2023-10-16T05:19:20.000Z") that belongs to its local day.
#include "importers/textreaders.h"

#include "csv/timetext.h"
#include "importers/textexport.h"

namespace importers {

bool LooksLikeLibra(std::string_view head) {
    const std::string_view first = FirstLine(head);
    return first.starts_with("#Version:") || first.starts_with("#Units:");
}

void ReadLibra(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    std::optional<MassUnit> unit;
    ForEachRecord(in, ';', progress, sink, [&](std::size_t line, std::string_view text) {
        if (text.starts_with('#')) {
            if (text.starts_with("#Units:")) {
                unit = MassUnitNamedIn(text.substr(7));
            }
            return;
        }
        const std::vector<std::string> fields = FieldsOf(text, ';');
        if (fields.size() < 2) {
            return sink.Refuse(line, "not a date and a weight");
        }
        const auto written = ParseIsoDateTime(fields[0]);
        if (!written || !written->secondOfDay) {
            return sink.Refuse(line, kNotADate);
        }
        const LocalMoment local = LocalOf(InstantOf(*written));
        TakeWeight(sink, {line, local.day, local.secondOfDay, 0, unit}, fields[1]);
    });
}

}  // namespace importers
