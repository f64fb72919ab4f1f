/*
 * Reads Google Fit's merged weight JSON, whose document must name a com.google.weight data source
 * and hold an array of data points. Each point becomes a Weighing in kilograms. A point's stamp in
 * nanoseconds is floored to whole seconds, kept within the allowed years, and turned into a local
 * day and time of day. Points without a usable stamp or a numeric weight are refused with their
 * line.
 */
#include "importers/googlefitweight.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "importers/jsonvalue.h"
#include "importers/weighingtext.h"
#include "sysutils/localtime.h"

namespace importers {

namespace {

// This name is looked for both in the first bytes when guessing the format and in the Data Source
// text when reading.
constexpr std::string_view kWeightSource = "com.google.weight";
// Stamps outside the years 1900 to 9999 are no weighings.
constexpr std::int64_t kFirstSecond = -2208988800;
constexpr std::int64_t kLastSecond = 253402300799;

// The stamp is a number, or a number in a string.
std::optional<std::int64_t> Nanoseconds(const JsonValue* stamp) {
    if (stamp == nullptr ||
        (stamp->kind != JsonValue::Kind::Number && stamp->kind != JsonValue::Kind::String)) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = stamp->text.data() + stamp->text.size();
    // from_chars takes no leading '+' or blanks and reports overflow for too many digits; stop !=
    // end rejects trailing text such as "12abc".
    const auto [stop, error] = std::from_chars(stamp->text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

const JsonValue* WeightOf(const JsonValue& point) {
    const JsonValue* values = point.Find("fitValue");
    if (values == nullptr || values->kind != JsonValue::Kind::Array || values->items.empty()) {
        return nullptr;
    }
    // Only the first entry of fitValue is read, and its fpVal must be a JSON number.
    const JsonValue* value = values->items.front().Find("value");
    const JsonValue* weight = value != nullptr ? value->Find("fpVal") : nullptr;
    return weight != nullptr && weight->kind == JsonValue::Kind::Number ? weight : nullptr;
}

void TakePoint(const JsonValue& point, WeighingSink& sink) {
    const auto nanoseconds = Nanoseconds(point.Find("startTimeNanos"));
    // Division truncates toward zero, so a negative stamp with a remainder is taken one second
    // lower: -1500000000 ns gives -1 and then -2, the floor of -1.5 s.
    const std::int64_t seconds =
        nanoseconds ? *nanoseconds / 1000000000 - (*nanoseconds % 1000000000 < 0 ? 1 : 0) : 0;
    if (!nanoseconds || seconds < kFirstSecond || seconds > kLastSecond) {
        return sink.Refuse(point.line, "not a date");
    }
    const JsonValue* weight = WeightOf(point);
    if (weight == nullptr) {
        return sink.Refuse(point.line, "no weight");
    }
    // The weighing is filed under the local day of that UTC moment, as LocalTimeAt gives it, not
    // under a day written in the file.
    const sysutils::LocalTime local =
        sysutils::LocalTimeAt(std::chrono::sys_seconds{std::chrono::seconds{seconds}});
    Weighing weighing;
    weighing.line = point.line;
    weighing.day = local.day;
    weighing.secondOfDay = static_cast<int>(local.timeOfDay.count());
    // The unit is fixed because the points hold their weights in kilograms.
    weighing.unit = MassUnit::Kilograms;
    HandOn(sink, weighing, weight->text);
}

}  // namespace

bool LooksLikeGoogleFitWeight(std::string_view firstBytes) {
    return FirstJsonCharacter(firstBytes) == '{' &&
           firstBytes.find("\"Data Source\"") != std::string_view::npos &&
           firstBytes.find(kWeightSource) != std::string_view::npos;
}

void ReadGoogleFitWeight(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    const auto text = ReadJsonText(in, progress);
    if (!text) {
        return;
    }
    const JsonValue document = ParseJson(*text);
    const JsonValue* source = document.Find("Data Source");
    const JsonValue* points = document.Find("Data Points");
    if (source == nullptr || source->text.find(kWeightSource) == std::string::npos ||
        points == nullptr || points->kind != JsonValue::Kind::Array) {
        throw csv::EImportError(
            "The file is not Google Fit's weight data: it names no com.google.weight source "
            "with data points");
    }
    for (const JsonValue& point : points->items) {
        TakePoint(point, sink);
    }
}

}  // namespace importers
