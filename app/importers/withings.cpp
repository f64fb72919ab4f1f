// Withings' weight.csv: Date,"Weight (kg)","Fat mass (kg)",...,Comments.
// The column names are translated ("Gewicht (kg)"), so the columns are
// taken by position and the unit from the brackets of the second.
#include "importers/textreaders.h"

#include <utility>

#include "csv/csvfields.h"
#include "csv/timetext.h"
#include "importers/textexport.h"

namespace importers {

namespace {

// "Weight (kg)", "Gewicht (lb)": the unit in a name's brackets.
std::optional<MassUnit> BracketedUnit(std::string_view name) {
    const std::size_t open = name.find('(');
    const std::size_t close = name.find(')', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
        return std::nullopt;
    }
    return MassUnitNamedIn(name.substr(open + 1, close - open - 1));
}

}  // namespace

bool LooksLikeWithings(std::string_view head) {
    const std::vector<std::string> fields = FieldsOf(FirstLine(head), ',');
    // The body-composition columns after the weight carry units too, which
    // tells this file from a plain list with a unit in its header.
    return fields.size() >= 3 && BracketedUnit(fields[1]) && BracketedUnit(fields[2]) &&
           !ColumnNamed(fields, "Time");
}

void ReadWithings(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    std::optional<MassUnit> unit;
    bool header = true;
    ForEachRecord(in, ',', progress, sink, [&](std::size_t line, std::string_view text) {
        const std::vector<std::string> fields = csv::SplitFields(text, ',');
        if (std::exchange(header, false)) {
            unit = fields.size() > 1 ? BracketedUnit(fields[1]) : std::nullopt;
            return;
        }
        if (fields.size() < 2) {
            return sink.Refuse(line, kTooFewFields);
        }
        const auto written = ParseIsoDateTime(fields[0]);
        if (!written) {
            return sink.Refuse(line, kNotADate);
        }
        TakeWeight(sink, {line, written->day, written->secondOfDay, 0, unit}, fields[1]);
    });
}

}  // namespace importers
