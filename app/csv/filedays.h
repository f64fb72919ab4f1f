#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "csv/logentry.h"
#include "sysutils/exceptions.h"

// What a reader of a file of dated weights gives an import, whatever the
// file's kind: one weight in pounds per day, and each line it refused with
// its number and reason. A reader hands every line to a DayCollector, which
// holds the rules a log sets for any file.
namespace csv {

enum class FileKind { Export, OpenScale, Plain };
enum class WeightUnit { Pounds, Kilograms };

// A file that cannot be read as a whole.
class EImportError : public sysutils::Exception {
public:
    using Exception::Exception;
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

    // The weights carry no unit of their own: they were read in the one
    // given, and another unit needs another read.
    bool TookTheUnitGiven() const { return kind == FileKind::Plain; }
    // The file held lines to import and every one was refused.
    bool RefusedEveryLine() const { return days.empty() && badLineCount > 0; }
};

inline constexpr std::size_t kListedBadLines = 1000;

// Called now and then with the bytes read so far; false cancels the read.
using ReadProgress = std::function<bool(std::uint64_t bytesRead)>;

// Gathers a file's lines into its FileDays: refuses a date before 1900 or
// after today and a weight outside 0 to 999.5 lb, and keeps the later of
// two lines with one date.
class DayCollector {
public:
    explicit DayCollector(std::chrono::sys_days today) : today_(today) {}

    // pounds: nothing when the line's weight is not a number. minute: the
    // time of day, for a file with several weighings a day.
    void Add(std::size_t line, std::chrono::sys_days date, std::optional<double> pounds,
             int minute = 0);
    void Refuse(std::size_t line, std::string reason);
    FileDays Finish(FileKind kind);

private:
    struct Day {
        double pounds = 0;
        int minute = 0;
    };

    std::chrono::sys_days today_;
    FileDays result_;
    std::map<std::chrono::sys_days, Day> days_;
};

}  // namespace csv
