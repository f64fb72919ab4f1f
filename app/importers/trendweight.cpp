// TrendWeight's two CSV exports: "Date,Time,Weight,Body Fat %" (a weighing
// a row) and "Date,Actual Weight,Weight Is Interpolated,Trend Weight,..."
// (a day a row, where interpolated days are skipped). The unit is not in
// the file.
#include "importers/textreaders.h"

#include <algorithm>

#include "csv/csvfields.h"

#include "csv/timetext.h"
#include "importers/textexport.h"
#include "sysutils/textscan.h"

namespace importers {

namespace {

// Column positions found in the header. date is always 0; time is set only for the weighing-a-row
// export, and interpolated only for the day-a-row one.
struct Columns {
    std::size_t date = 0;
    std::optional<std::size_t> time;
    std::size_t weight = 0;
    std::optional<std::size_t> interpolated;
    // The highest position a row must reach. For "Date,Time,Weight,Body Fat %", weight is 2 and
    // time is 1, so Last is 2 and ForEachRow refuses rows of fewer than 3 fields.
    std::size_t Last() const {
        return std::max({weight, time.value_or(0), interpolated.value_or(0)});
    }
};

std::optional<Columns> ColumnsOf(std::string_view header) {
    const std::vector<std::string> fields = FieldsOf(header, ',');
    const auto date = ColumnNamed(fields, "Date");
    // An absent Date column also compares unequal to 0, so the header is rejected unless Date is
    // its first column.
    if (date != 0) {
        return std::nullopt;
    }
    // Names match whole trimmed fields, so "Weight" does not match "Actual Weight", and the
    // day-a-row header falls through to the test below.
    if (const auto weight = ColumnNamed(fields, "Weight"); weight && ColumnNamed(fields, "Time")) {
        return Columns{0, ColumnNamed(fields, "Time"), *weight, std::nullopt};
    }
    const auto actual = ColumnNamed(fields, "Actual Weight");
    const auto interpolated = ColumnNamed(fields, "Weight Is Interpolated");
    if (actual && interpolated) {
        return Columns{0, std::nullopt, *actual, interpolated};
    }
    return std::nullopt;
}

bool IsTrue(std::string_view text) {
    text = sysutils::TrimBlanks(text);
    // Only "true" in any case, or "1", counts; any other text, "yes" included, reads as not
    // interpolated.
    return sysutils::SameIgnoringCase(text, "true") || text == "1";
}

}  // namespace

bool LooksLikeTrendWeight(std::string_view head) {
    return ColumnsOf(FirstLine(head)).has_value();
}

void ReadTrendWeight(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    ForEachRow<Columns>(
        in, progress, sink, ColumnsOf,
        [&sink](std::size_t line, const std::vector<std::string>& fields, const Columns& columns) {
            // Interpolated days are checked first, so their date and weight are never parsed or
            // refused.
            if (columns.interpolated && IsTrue(fields[*columns.interpolated])) {
                return sink.Skip(line);
            }
            const auto written = ParseIsoDateTime(fields[columns.date]);
            if (!written) {
                return sink.Refuse(line, kNotADate);
            }
            // A time column, when present, overrides any time the date field itself carries.
            std::optional<int> time = written->secondOfDay;
            if (columns.time) {
                time = ParseClockTime(fields[*columns.time]);
                if (!time) {
                    return sink.Refuse(line, "not a time of day");
                }
            }
            // The unit is left empty, so the sink must supply the unit the user gave.
            TakeWeight(sink, {line, written->day, time, 0, std::nullopt}, fields[columns.weight]);
        });
}

}  // namespace importers
