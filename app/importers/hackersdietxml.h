#pragma once

#include <istream>
#include <string_view>

#include "csv/filedays.h"
#include "importers/weighings.h"

// The Hacker's Diet Online's XML backup: <hackersdiet> holding a <monthlog>
// per month, whose <properties> name the year, month and weight unit
// (kilogram, pound, or stone, whose log is kept in pounds), and whose
// <day>s give the day of the month and the weight, empty on a day without
// one. A weighing has a date and no time.
namespace importers {

bool LooksLikeHackersDietXml(std::string_view firstBytes);

// Hands every day with a weight to the sink and skips the days without.
// A damaged file throws csv::EImportError saying where it broke.
void ReadHackersDietXml(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

}  // namespace importers
