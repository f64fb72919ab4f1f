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

enum class FileKind { Export, OpenScale, Plain, OtherProgram };
enum class WeightUnit { Pounds, Kilograms, Stones };

// Which weighing of a day with several is kept: the latest or the earliest
// by its time of day (the later line in the file, or the earlier, where
// the times are equal or missing), or their average in pounds.
enum class SeveralADay { Latest, Earliest, Mean };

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
    std::string program;         // OtherProgram: whose export it is, as the user knows it
    std::vector<LogEntry> days;  // one per date, oldest first, weights in pounds
    std::size_t weighings = 0;   // the lines taken, before several a day became one
    // The units the file names for its weights, each once; empty where it
    // names none.
    std::vector<WeightUnit> namedUnits;
    // Some weights carried no unit and took the one given.
    bool tookUnitGiven = false;
    // A plain file whose dates could be read day first or month first:
    // the locale's order was taken.
    bool dayOrderFromLocale = false;
    // Lines whose date an earlier line had too; the later line wins (in an
    // openScale file, the later time of day).
    std::size_t repeatedDates = 0;
    std::size_t badLineCount = 0;
    std::vector<BadLine> badLines;  // the first kListedBadLines of them

    // The weights carry no unit of their own: they were read in the one
    // given, and another unit needs another read.
    bool TookTheUnitGiven() const {
        return tookUnitGiven || (kind == FileKind::Plain && namedUnits.empty());
    }
    // The file held lines to import and every one was refused.
    bool RefusedEveryLine() const { return days.empty() && badLineCount > 0; }
};

inline constexpr std::size_t kListedBadLines = 1000;

// Called now and then with the bytes read so far; false cancels the read.
using ReadProgress = std::function<bool(std::uint64_t bytesRead)>;

// Gathers a file's lines into its FileDays: refuses a date before 1900 or
// after today and a weight outside 0 to 999.5 lb, and makes one weight of
// the lines with one date as several says.
class DayCollector {
public:
    explicit DayCollector(std::chrono::sys_days today, SeveralADay several = SeveralADay::Latest)
        : today_(today), several_(several) {}

    // pounds: nothing when the line's weight is not a number. time: the
    // time of day in any one unit for the whole file, when the line has one.
    // Lines may come in any order: the later line is the one with the
    // higher number.
    void Add(std::size_t line, std::chrono::sys_days date, std::optional<double> pounds,
             std::optional<int> time = std::nullopt);
    void Refuse(std::size_t line, std::string reason);
    FileDays Finish(FileKind kind);

private:
    struct Day {
        double pounds = 0;
        std::optional<int> time;
        std::size_t line = 0;
        double sum = 0;
        int count = 0;
    };

    bool Replaces(std::size_t line, std::optional<int> time, const Day& day) const;

    std::chrono::sys_days today_;
    SeveralADay several_;
    FileDays result_;
    std::map<std::chrono::sys_days, Day> days_;
};

}  // namespace csv
