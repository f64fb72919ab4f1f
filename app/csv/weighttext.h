#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "csv/filedays.h"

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

// A weight in unit to the pounds stored for it: kilograms as above, a
// stone as 14 lb.
double StoredPoundsFrom(double value, WeightUnit unit);

// The unit a column name or a cell names as a word of its own ("kg" in
// "weight_kg", "Weight (lb)", "83.7 kg"; "lbs", "st" and the like): the
// first one it names.
std::optional<WeightUnit> UnitNamedIn(std::string_view text);

// Pounds to the kilograms the log's kilogram column shows: x 0.453592,
// rounded "###0.0".
double ShownKilogramsFromPounds(double pounds);

}  // namespace csv
