#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "csv/logentry.h"
#include "sysutils/exceptions.h"

// Reads a CSV file of dated weights, line by line, into one weight per day.
// Three kinds are told apart by the first line: the program's own export,
// openScale's export, and a plain file of a date and a weight per line.
// Lines that cannot be taken are reported with their number and reason and
// skipped; they never stop the reading.
namespace csv {

enum class FileKind { Export, OpenScale, Plain };
enum class WeightUnit { Pounds, Kilograms };

// A file that cannot be read as a whole.
class EImportError : public sysutils::Exception {
public:
    using Exception::Exception;
};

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
};

struct BadLine {
    std::size_t line = 0;  // counted from 1
    std::string reason;
    friend bool operator==(const BadLine&, const BadLine&) = default;
};

struct FileDays {
    FileKind kind = FileKind::Plain;
    std::vector<LogEntry> days;  // one per date, oldest first, weights in pounds
    // Lines whose date an earlier line had too; the later line wins (in an
    // openScale file, the later time of day).
    std::size_t repeatedDates = 0;
    std::size_t badLineCount = 0;
    std::vector<BadLine> badLines;  // the first kListedBadLines of them
};

inline constexpr std::size_t kListedBadLines = 1000;

// Called now and then with the bytes read so far; false cancels the read.
using ReadProgress = std::function<bool(std::uint64_t bytesRead)>;

// Reads the whole stream; nothing when progress cancelled it. Throws
// EUnitNeeded for a plain file without settings.unit.
std::optional<FileDays> ReadCsv(std::istream& in, const ReadSettings& settings,
                                const ReadProgress& progress = {});

}  // namespace csv
