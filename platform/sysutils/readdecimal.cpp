#include "sysutils/readdecimal.h"

#include <charconv>
#include <string>
#include <system_error>

#include "sysutils/textscan.h"

namespace sysutils {

namespace {

bool IsSign(char c) {
    return c == '+' || c == '-';
}

// Copies a run of digits and reports how many there were.
std::size_t CopyDigits(std::string_view text, std::size_t& pos, std::string& out) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        out += text[pos++];
    }
    return pos - start;
}

bool IsSeparator(char c, const DecimalSyntax& syntax) {
    return c == syntax.separator || (syntax.dotToo && c == '.');
}

// Checks the text against the syntax and rewrites it with '.' so that the
// conversion does not depend on any locale. Returns nothing for any other
// text.
std::optional<std::string> Normalise(std::string_view text, const DecimalSyntax& syntax) {
    std::string out;
    std::size_t pos = 0;
    if (pos < text.size() && IsSign(text[pos])) {
        // The conversion below takes a '-' but no '+'.
        if (text[pos] == '-') {
            out += '-';
        }
        ++pos;
    }
    std::size_t digits = CopyDigits(text, pos, out);
    if (pos < text.size() && IsSeparator(text[pos], syntax)) {
        out += '.';
        ++pos;
        digits += CopyDigits(text, pos, out);
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (syntax.exponent && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        out += 'e';
        ++pos;
        if (pos < text.size() && IsSign(text[pos])) {
            out += text[pos++];
        }
        if (CopyDigits(text, pos, out) == 0) {
            return std::nullopt;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<double> ReadDecimal(std::string_view text, const DecimalSyntax& syntax) {
    const auto normal = Normalise(TrimBlanks(text), syntax);
    if (!normal) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = normal->data() + normal->size();
    const auto [ptr, error] = std::from_chars(normal->data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace sysutils
