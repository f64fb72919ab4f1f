/*
 * Shared helpers for readers of other programs' text exports. FirstLine and NextLines cut up the
 * start of a file for the LooksLike tests. ForEachRecord drives a whole read by handing each
 * non-blank record's text and first line number to a callback. FieldsOf, ColumnNamed, WeightIn and
 * IsNoValue pick values out of a record. TakeWeight ends most rows by choosing Skip, Refuse or
 * Take on the sink, and the check for a 0 weight and for the unit is left to the sink.
 */
#include "importers/textexport.h"

#include <algorithm>

#include "csv/csvfields.h"
#include "csv/csvrecords.h"
#include "csv/weighttext.h"
#include "sysutils/textscan.h"

namespace importers {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Progress is reported at most once per this many lines, not once per record.
constexpr std::size_t kLinesPerProgress = 8192;

}  // namespace

std::string_view FirstLine(std::string_view head) {
    if (head.starts_with(kByteOrderMark)) {
        head.remove_prefix(kByteOrderMark.size());
    }
    // find gives npos when head holds no line end, and min turns that into the whole rest. For
    // example, "Date,Weight\r\n83.7" gives "Date,Weight" once the CR below is dropped.
    head = head.substr(0, std::min(head.find('\n'), head.size()));
    if (head.ends_with('\r')) {
        head.remove_suffix(1);
    }
    return head;
}

std::vector<std::string_view> NextLines(std::string_view head, std::size_t count) {
    std::vector<std::string_view> lines;
    std::size_t at = head.find('\n');
    while (at != std::string_view::npos && lines.size() < count) {
        const std::size_t end = head.find('\n', at + 1);
        std::string_view line =
            head.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        at = end;
    }
    return lines;
}

void ForEachRecord(std::istream& in, char separator, const csv::ReadProgress& progress,
                   WeighingSink& sink,
                   const std::function<void(std::size_t line, std::string_view text)>& take) {
    csv::RecordReader records(in);
    csv::Record record;
    std::size_t reported = 0;
    while (records.Next(record, separator)) {
        if (record.unclosed) {
            sink.Refuse(record.line, "quote not closed by the end of the file");
        } else if (record.tooLong) {
            sink.Refuse(record.line, "line too long");
        } else if (record.text.find_first_not_of(" \t\r") != std::string::npos) {
            take(record.line, record.text);
        }
        // This counts whole blocks of lines read so far: 20000 lines gives 2, so progress is
        // called when the count reaches 8192 and 16384 and not in between. Returning false from
        // progress ends the read quietly.
        const std::size_t due = records.Lines() / kLinesPerProgress;
        if (progress && due > reported) {
            reported = due;
            if (!progress(records.Bytes())) {
                return;
            }
        }
    }
    // A failed stream is told from a normal end only here, after the loop; a read cancelled by
    // progress returns before this check.
    if (in.bad()) {
        throw csv::EImportError("The file could not be read to its end");
    }
}

std::vector<std::string> FieldsOf(std::string_view text, char separator) {
    std::vector<std::string> fields = csv::SplitFields(text, separator);
    // At least one field is always kept, so "Date,Weight,," gives two fields.
    while (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back();
    }
    return fields;
}

std::optional<std::size_t> ColumnNamed(const std::vector<std::string>& fields,
                                       std::string_view name) {
    // The first matching field wins, and fields are trimmed before comparing, so " date " matches
    // "Date".
    const auto at = std::find_if(fields.begin(), fields.end(), [name](const std::string& field) {
        return sysutils::SameIgnoringCase(sysutils::TrimBlanks(field), name);
    });
    if (at == fields.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - fields.begin());
}

std::optional<double> WeightIn(std::string_view text) {
    text = sysutils::TrimBlanks(text);
    // Only the leading run of number characters is parsed, so " 83.7 kg" becomes "83.7". A comma
    // decimal such as "83,7" stops at the comma.
    const std::size_t end = std::min(text.find_first_not_of("+-.0123456789eE"), text.size());
    return csv::ParseNumber(text.substr(0, end), '.');
}

bool IsNoValue(std::string_view text) {
    text = sysutils::TrimBlanks(text);
    return text.empty() || text == "--" || text == "-" || text == "\xE2\x80\x93";
}

MassUnit MassUnitOf(csv::WeightUnit unit) {
    switch (unit) {
        case csv::WeightUnit::Kilograms:
            return MassUnit::Kilograms;
        case csv::WeightUnit::Stones:
            return MassUnit::Stones;
        case csv::WeightUnit::Pounds:
            // Pounds, and any value outside the listed ones, fall through to the Pounds below.
            break;
    }
    return MassUnit::Pounds;
}

}  // namespace importers

namespace importers {

std::optional<MassUnit> MassUnitNamedIn(std::string_view text) {
    const auto unit = csv::UnitNamedIn(text);
    if (!unit) {
        return std::nullopt;
    }
    return MassUnitOf(*unit);
}

void TakeWeight(WeighingSink& sink, Weighing weighing, std::string_view cell) {
    // A no-value cell is skipped before any parsing, so "--" is never refused as "not a number". A
    // weight of 0 still reaches Take and is judged by the sink.
    if (IsNoValue(cell)) {
        return sink.Skip(weighing.line);
    }
    const auto value = WeightIn(cell);
    if (!value) {
        return sink.Refuse(weighing.line, "not a number");
    }
    weighing.value = *value;
    sink.Take(weighing);
}

}  // namespace importers
