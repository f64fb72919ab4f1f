/*
 * Reads a float using DecimalSeparator() as the separator and allowing an exponent, and throws
 * EConvertError quoting the text when ReadDecimal rejects it.
 */
#include "sysutils/numberformat.h"

#include <string>

#include "sysutils/exceptions.h"
#include "sysutils/readdecimal.h"

namespace sysutils {

double StrToFloat(const std::string& text) {
    const auto value = ReadDecimal(text, {.separator = DecimalSeparator(), .exponent = true});
    if (!value) {
        throw EConvertError("'" + text + "' is not a valid floating point value");
    }
    return *value;
}

}  // namespace sysutils
