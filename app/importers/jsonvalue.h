#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/filedays.h"

// A small JSON reader for the exports' weight files, which are small (a
// month of Fitbit weighings, Google Fit's weights of all years): the whole
// text becomes a tree whose every value knows the line it starts on, so
// that a refused weighing can be named by its line. Numbers keep their
// text, so that nanosecond stamps lose no digits.
namespace importers {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    std::size_t line = 0;
    std::string text;  // a string's content, a number's digits, "true"/"false"
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;

    // The member of that name, or nullptr (also when this is no object).
    const JsonValue* Find(std::string_view name) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Throws csv::EImportError naming the line where the text stops being
// JSON, a truncated file included. Nesting deeper than 64 is refused.
JsonValue ParseJson(std::string_view text);

// The whole stream's text, or nothing when progress cancelled the reading.
// A file above 256 MiB is no weight file and throws csv::EImportError.
std::optional<std::string> ReadJsonText(std::istream& in, const csv::ReadProgress& progress);

// The first non-blank character after a UTF-8 byte order mark, or 0.
char FirstJsonCharacter(std::string_view text);

}  // namespace importers
