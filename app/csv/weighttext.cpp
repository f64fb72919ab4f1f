#include "csv/weighttext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "core/units.h"
#include "sysutils/numberformat.h"
#include "sysutils/textscan.h"

namespace csv {

namespace {

using sysutils::IsDigit;
using sysutils::TrimBlanks;

// The program's own formatting writes the regional separator; the file
// always has a '.'.
std::string WithDot(std::string text) {
    std::replace(text.begin(), text.end(), sysutils::DecimalSeparator(), '.');
    return text;
}

double ReadDotted(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::string ShortestText(double value) {
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return {buffer.data(), result.ptr};
}

std::string OneDecimalText(double value) {
    return WithDot(sysutils::FormatFloat("###0.0", value));
}

std::optional<double> ParseNumber(std::string_view text, char decimalSeparator) {
    text = TrimBlanks(text);
    std::string normal;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        if (text[pos] == '-') {
            normal += '-';
        }
        ++pos;
    }
    std::size_t digits = 0;
    bool separatorSeen = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (IsDigit(c)) {
            normal += c;
            ++digits;
        } else if ((c == decimalSeparator || c == '.') && !separatorSeen) {
            normal += '.';
            separatorSeen = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (error != std::errc() || end != normal.data() + normal.size()) {
        return std::nullopt;
    }
    return value;
}

double StoredPoundsFromKilograms(double kilograms) {
    return ReadDotted(OneDecimalText(kilograms * units::kPoundsPerKilogram));
}

double ShownKilogramsFromPounds(double pounds) {
    return ReadDotted(OneDecimalText(pounds * units::kKilogramsPerPound));
}

}  // namespace csv
