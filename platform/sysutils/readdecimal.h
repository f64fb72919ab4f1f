#pragma once

#include <optional>
#include <string_view>

// Reading a decimal number from text: the one rule under the numbers typed
// into the program and the numbers of imported files. ASCII only, whatever
// the locale.
namespace sysutils {

struct DecimalSyntax {
    char separator = '.';
    bool dotToo = false;    // a '.' is taken as well as the separator
    bool exponent = false;  // "1.5e3" is taken
};

// An optional sign, digits with at most one decimal separator and, where
// the syntax allows, an exponent; blanks around it allowed. Nothing for
// any other text.
std::optional<double> ReadDecimal(std::string_view text, const DecimalSyntax& syntax);

}  // namespace sysutils
