#include "csv/weighttext.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/units.h"
#include "sysutils/numberformat.h"
#include "sysutils/readdecimal.h"

namespace csv {

namespace {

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
    return sysutils::ReadDecimal(text, {.separator = decimalSeparator, .dotToo = true});
}

double StoredPoundsFromKilograms(double kilograms) {
    return ReadDotted(OneDecimalText(kilograms * units::kPoundsPerKilogram));
}

double ShownKilogramsFromPounds(double pounds) {
    return ReadDotted(OneDecimalText(pounds * units::kKilogramsPerPound));
}

}  // namespace csv
