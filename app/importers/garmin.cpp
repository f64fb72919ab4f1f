// Garmin Connect's weight page as CSV (perhaps after a byte order mark):
// "Time,Weight,Change,BMI,...", then for each day, newest first, a line
// " Jan 12, 2024" and that day's weighings ("7:00 AM,83.7 kg,..." or
// "01:00,80.4 kg,..."), "--" or a dash where there is no value. The unit
// is written in each weight cell.
#include "importers/textreaders.h"

#include <utility>

#include "csv/csvfields.h"
#include "csv/timetext.h"
#include "importers/textexport.h"

namespace importers {

bool LooksLikeGarmin(std::string_view head) {
    const std::vector<std::string> fields = FieldsOf(FirstLine(head), ',');
    return fields.size() >= 2 && fields[0] == "Time" && fields[1] == "Weight";
}

void ReadGarmin(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    bool header = true;
    std::optional<std::chrono::sys_days> day;
    ForEachRecord(in, ',', progress, sink, [&](std::size_t line, std::string_view text) {
        if (std::exchange(header, false)) {
            return;
        }
        const std::vector<std::string> fields = csv::SplitFields(text, ',');
        if (const auto date = ParseMonthNameDate(fields[0])) {
            day = date;
            return;
        }
        const auto time = ParseClockTime(fields[0]);
        if (!time) {
            return sink.Refuse(line, "neither a day nor a time of day");
        }
        if (!day) {
            return sink.Refuse(line, "a weighing before the first day's line");
        }
        if (fields.size() < 2) {
            return sink.Refuse(line, kTooFewFields);
        }
        TakeWeight(sink, {line, *day, time, 0, MassUnitNamedIn(fields[1])}, fields[1]);
    });
}

}  // namespace importers
