// Renpho's CSV export: "Date,Time,Weight(kg),BMI,...,Remarks" or the older
// "Time of Measurement,Weight(kg),BMI,...", dates written "2025.12.26" or
// "17/04/2026", "--" where there is no value; the unit in the weight's
// column name.
#include "importers/textreaders.h"

#include "csv/csvfields.h"
#include "csv/timetext.h"
#include "importers/textexport.h"
#include "sysutils/textscan.h"

namespace importers {

namespace {

// Column positions for both header layouts: when is always 0, and weight is 1 in the older layout
// and 2 in the newer one.
struct Columns {
    std::size_t when = 0;  // the date, or the date and time
    std::optional<std::size_t> time;
    std::size_t weight = 1;
    std::optional<MassUnit> unit;
    // weight is the rightmost column used in either layout, since the newer layout's time sits at
    // 1.
    std::size_t Last() const { return weight; }
};

std::optional<Columns> ColumnsOf(std::string_view header) {
    const std::vector<std::string> fields = FieldsOf(header, ',');
    // Three fields are needed before fields[1] and fields[2] can be read for the tests below.
    if (fields.size() < 3) {
        return std::nullopt;
    }
    // Older layout: first column "Time of Measurement", holding date and time together. Newer
    // layout: "Date" then "Time". Both are matched ignoring case. The weight column must then
    // start with "Weight", case-sensitive, as in Weight(kg).
    const bool older = sysutils::SameIgnoringCase(fields[0], "Time of Measurement");
    const bool newer = sysutils::SameIgnoringCase(fields[0], "Date") &&
                       sysutils::SameIgnoringCase(fields[1], "Time");
    const std::size_t weight = newer ? 2 : 1;
    if ((!older && !newer) || !fields[weight].starts_with("Weight")) {
        return std::nullopt;
    }
    // The unit is read from the weight column's name by MassUnitNamedIn.
    return Columns{0, newer ? std::optional<std::size_t>(1) : std::nullopt, weight,
                   MassUnitNamedIn(fields[weight])};
}

// "2025.12.26" (year first) or "17/04/2026" (day first), perhaps with a
// time after a blank.
std::optional<WrittenTime> RenphoTime(std::string_view text) {
    text = sysutils::TrimBlanks(text);
    // blank is the first space, or the text's end when there is none; everything before it is the
    // date.
    const std::size_t blank = std::min(text.find(' '), text.size());
    std::string date(text.substr(0, blank));
    // A dot means the year comes first; otherwise slashes are expected, with the day first.
    const bool yearFirst = date.find('.') != std::string::npos;
    const char mark = yearFirst ? '.' : '/';
    const std::size_t first = date.find(mark);
    const std::size_t second = date.find(mark, first + 1);
    // Fewer than two separators cannot make a date, so "2025.12" is refused here.
    if (first == std::string::npos || second == std::string::npos) {
        return std::nullopt;
    }
    // Rewritten as year-month-day: "2025.12.26" becomes 2025-12-26, and "17/04/2026" becomes
    // 2026-04-17.
    const std::string iso =
        yearFirst ? date.substr(0, first) + '-' + date.substr(first + 1, second - first - 1) + '-' +
                        date.substr(second + 1)
                  : date.substr(second + 1) + '-' + date.substr(first + 1, second - first - 1) +
                        '-' + date.substr(0, first);
    auto written = ParseIsoDateTime(iso);
    // A time after the blank must parse, or the whole field is refused, date included.
    if (written && blank < text.size()) {
        written->secondOfDay = ParseClockTime(text.substr(blank + 1));
        if (!written->secondOfDay) {
            return std::nullopt;
        }
    }
    return written;
}

}  // namespace

bool LooksLikeRenpho(std::string_view head) {
    return ColumnsOf(FirstLine(head)).has_value();
}

void ReadRenpho(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    ForEachRow<Columns>(
        in, progress, sink, ColumnsOf,
        [&sink](std::size_t line, const std::vector<std::string>& fields, const Columns& columns) {
            auto written = RenphoTime(fields[columns.when]);
            if (!written) {
                return sink.Refuse(line, kNotADate);
            }
            // In the newer layout the Time column sets the clock, replacing whatever came from the
            // Date field; an unreadable time leaves the weighing with no clock rather than
            // refusing it.
            if (columns.time) {
                written->secondOfDay = ParseClockTime(fields[*columns.time]);
            }
            TakeWeight(sink, {line, written->day, written->secondOfDay, 0, columns.unit},
                       fields[columns.weight]);
        });
}

}  // namespace importers
