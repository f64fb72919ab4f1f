#pragma once

#include <optional>
#include <string>
#include <string_view>

// Weights in CSV text: written with a '.' whatever the locale, read with
// the locale's separator or a '.', and kilograms turned into the pounds a
// log stores exactly as a weight typed in kilograms is.
namespace csv {

// The shortest fixed-point text that reads back to the same double.
std::string ShortestText(double value);

// A weight formatted "###0.0" with a '.'.
std::string OneDecimalText(double value);

// A number of optional sign, digits and at most one decimal separator
// (decimalSeparator or '.'), blanks around it allowed; nothing for any other
// text.
std::optional<double> ParseNumber(std::string_view text, char decimalSeparator);

// Kilograms to the pounds stored for them: x 2.205, rounded "###0.0".
double StoredPoundsFromKilograms(double kilograms);

// Pounds to the kilograms the log's kilogram column shows: x 0.453592,
// rounded "###0.0".
double ShownKilogramsFromPounds(double pounds);

}  // namespace csv
