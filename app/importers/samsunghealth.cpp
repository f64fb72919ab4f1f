// Samsung Health's com.samsung.health.weight.<stamp>.csv: line 1
// "com.samsung.health.weight,<version>,<count>", line 2 the column names
// (perhaps each prefixed "com.samsung.health.weight."), every line with a
// trailing comma. start_time is UTC; time_offset ("UTC+0100") gives the
// wall clock the weighing was made by. Weights are in kilograms.
#include "importers/textreaders.h"

#include <utility>

#include "csv/csvfields.h"
#include "csv/timetext.h"
#include "importers/textexport.h"

namespace importers {

namespace {

// The first line's leading field; followed by a dot, it is also the prefix the column names may
// carry.
constexpr std::string_view kDataType = "com.samsung.health.weight";

struct Columns {
    std::size_t start = 0;
    std::optional<std::size_t> offset;
    std::size_t weight = 0;
};

// Strips the prefix from each column name, so "com.samsung.health.weight.start_time" and
// "start_time" both match; time_offset may be absent.
std::optional<Columns> ColumnsOf(std::string_view header) {
    std::vector<std::string> fields = FieldsOf(header, ',');
    const std::string prefix = std::string(kDataType) + '.';
    for (std::string& field : fields) {
        if (field.starts_with(prefix)) {
            field.erase(0, prefix.size());
        }
    }
    const auto start = ColumnNamed(fields, "start_time");
    const auto weight = ColumnNamed(fields, "weight");
    if (!start || !weight) {
        return std::nullopt;
    }
    return Columns{*start, ColumnNamed(fields, "time_offset"), *weight};
}

}  // namespace

bool LooksLikeSamsungHealth(std::string_view head) {
    const std::string_view first = FirstLine(head);
    // The data type must be followed directly by a comma, so a first line with a longer name that
    // shares this prefix does not match.
    return first.starts_with(kDataType) && first.size() > kDataType.size() &&
           first[kDataType.size()] == ',';
}

void ReadSamsungHealth(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    bool first = true;
    std::optional<Columns> columns;
    ForEachRecord(in, ',', progress, sink, [&](std::size_t line, std::string_view text) {
        if (std::exchange(first, false)) {
            return;
        }
        // The first line after it is the header. Until a header with both columns is found, each
        // later line is tried as a header and refused.
        if (!columns) {
            columns = ColumnsOf(text);
            if (!columns) {
                sink.Refuse(line, "no start_time and weight columns");
            }
            return;
        }
        const std::vector<std::string> fields = csv::SplitFields(text, ',');
        // Every index used must be in range; a missing offset column counts as index 0 in this
        // check.
        if (fields.size() <=
            std::max({columns->start, columns->weight, columns->offset.value_or(0)})) {
            return sink.Refuse(line, kTooFewFields);
        }
        auto written = ParseIsoDateTime(fields[columns->start]);
        const auto offset =
            columns->offset ? ParseUtcOffset(fields[*columns->offset]) : std::optional<int>(0);
        if (!written || !written->secondOfDay || !offset) {
            return sink.Refuse(line, kNotADate);
        }
        // The wall clock: the UTC instant moved by the offset.
        const auto wall = InstantOf(*written) + std::chrono::seconds{*offset};
        // floor rather than a cast, so an instant before 1970 still lands on its own day. For
        // example, 23:30 UTC with UTC+0100 becomes 00:30 on the next day, second 1800.
        const auto day = std::chrono::floor<std::chrono::days>(wall);
        const auto second = static_cast<int>((wall - day).count());
        // Weights are always taken as kilograms, since the file names no unit.
        TakeWeight(sink, {line, day, second, 0, MassUnit::Kilograms}, fields[columns->weight]);
    });
}

}  // namespace importers
