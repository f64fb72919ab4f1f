#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csvfields.h"
#include "csv/filedays.h"
#include "csv/timetext.h"
#include "importers/weighings.h"

// What the readers of other programs' text exports share: their records
// read as the CSV reader reads them (a byte order mark dropped, LF or CRLF,
// quoted fields over several lines), fields split and looked up, and
// weights read with a '.'.
namespace importers {

using csv::InstantOf;
using csv::LocalMoment;
using csv::LocalOf;
using csv::ParseClockTime;
using csv::ParseIsoDateTime;
using csv::ParseMonthNameDate;
using csv::ParseUtcOffset;
using csv::WrittenTime;

// The first line of a file's start, without a byte order mark or line end.
std::string_view FirstLine(std::string_view head);

// The lines of head after the first, up to count of them.
std::vector<std::string_view> NextLines(std::string_view head, std::size_t count);

// Calls take for every record that is not blank, with its first line's
// number; a record cut or left unclosed is refused on sink. Stops early
// when progress says so.
void ForEachRecord(std::istream& in, char separator, const csv::ReadProgress& progress,
                   WeighingSink& sink,
                   const std::function<void(std::size_t line, std::string_view text)>& take);

// For a file of a header and rows: the header's columns told by columnsOf,
// then take called with every row's fields; a row with fewer fields than
// columns.Last() needs is refused.
template <typename Columns>
void ForEachRow(std::istream& in, const csv::ReadProgress& progress, WeighingSink& sink,
                std::optional<Columns> (*columnsOf)(std::string_view header),
                const std::function<void(std::size_t line, const std::vector<std::string>& fields,
                                         const Columns& columns)>& take);

// The fields of a record, trailing empty ones dropped.
std::vector<std::string> FieldsOf(std::string_view text, char separator);

// The position of the field named name, ASCII case ignored.
std::optional<std::size_t> ColumnNamed(const std::vector<std::string>& fields,
                                       std::string_view name);

// "83.7", " 83.7 kg": the number a cell starts with, written with a '.'.
std::optional<double> WeightIn(std::string_view text);

// A cell that says there is no value: empty, "--" or a dash.
bool IsNoValue(std::string_view text);

MassUnit MassUnitOf(csv::WeightUnit unit);

// The unit a column name or a cell names ("Weight (kg)", "83.7 lbs").
std::optional<MassUnit> MassUnitNamedIn(std::string_view text);

// Hands on the weighing whose weight cell says, or refuses the line when
// the cell is not a number; a cell without a value is skipped.
void TakeWeight(WeighingSink& sink, Weighing weighing, std::string_view cell);

inline constexpr const char* kNotADate = "not a date";
inline constexpr const char* kTooFewFields = "fewer fields than the header names";

template <typename Columns>
void ForEachRow(std::istream& in, const csv::ReadProgress& progress, WeighingSink& sink,
                std::optional<Columns> (*columnsOf)(std::string_view header),
                const std::function<void(std::size_t line, const std::vector<std::string>& fields,
                                         const Columns& columns)>& take) {
    std::optional<Columns> columns;
    ForEachRecord(in, ',', progress, sink, [&](std::size_t line, std::string_view text) {
        if (!columns) {
            columns = columnsOf(text);
            return;
        }
        const std::vector<std::string> fields = csv::SplitFields(text, ',');
        if (fields.size() <= columns->Last()) {
            return sink.Refuse(line, kTooFewFields);
        }
        take(line, fields, *columns);
    });
}

}  // namespace importers
