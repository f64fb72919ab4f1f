#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "importers/weighings.h"

// The small pieces of text every structured export spells alike: numbers
// with a '.', clock times, and the hand-over of a weighing, where a 0 is
// the other program's way of saying it has none.
namespace importers {

// A number as JSON and XML write it ('.', optional sign and exponent),
// blanks around it allowed; "nan" and "inf" are numbers too, for the range
// check to refuse. Nothing for any other text.
std::optional<double> ParseDecimal(std::string_view text);

// "hh:mm" or "hh:mm:ss" as seconds since midnight; nothing for other text.
std::optional<int> ParseClockTime(std::string_view text);

// A calendar date from its numbers; nothing when there is no such day.
std::optional<std::chrono::sys_days> DayOf(int year, unsigned month, unsigned day);

// Hands the weighing on, or refuses it when its weight is 0.
void HandOn(WeighingSink& sink, const Weighing& weighing);

// Hands the weighing on with the weight read from valueText (see
// ParseDecimal), or refuses it when that is not a number or is 0.
void HandOn(WeighingSink& sink, Weighing weighing, std::string_view valueText);

}  // namespace importers
