#pragma once

#include <chrono>
#include <istream>
#include <optional>
#include <string>

#include "csv/filedays.h"

// Reads a CSV file of dated weights, line by line, into one weight per day.
// Three kinds are told apart by the first line: the program's own export,
// openScale's export, and a plain file of a date and a weight per line.
// Lines that cannot be taken are reported with their number and reason and
// skipped; they never stop the reading. A record whose quoted field holds
// line breaks is numbered by its first line.
namespace csv {

// A plain file, whose weights carry no unit, read without one.
class EUnitNeeded : public EImportError {
public:
    using EImportError::EImportError;
};

struct ReadSettings {
    char decimalSeparator = '.';     // the locale's
    std::string shortDatePattern;    // the locale's short date; see isodate.h
    std::optional<WeightUnit> unit;  // a plain file's; the other kinds name theirs
    std::chrono::sys_days today{};
    SeveralADay several = SeveralADay::Latest;
};

// Reads the whole stream; nothing when progress cancelled it. Throws
// EUnitNeeded for a plain file without settings.unit.
std::optional<FileDays> ReadCsv(std::istream& in, const ReadSettings& settings,
                                const ReadProgress& progress = {});

}  // namespace csv
