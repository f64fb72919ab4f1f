#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// What a reader of another program's export hands on: every weighing it
// found, in the unit the file names (if it names one), and every line it
// refused with the reason. The rules a log sets for any file (one entry a
// day, the weight range, no day after today) are applied after the reader,
// so a reader only says what the file holds.
namespace importers {

enum class MassUnit { Pounds, Kilograms, Stones };

struct Weighing {
    std::size_t line = 0;            // counted from 1: the line the record starts on
    std::chrono::sys_days day;       // the day it belongs to, by the file's time rule
    std::optional<int> secondOfDay;  // its time of day, when the file gives one
    double value = 0;                // as written; may be NaN or out of range
    std::optional<MassUnit> unit;    // when the file names it; else the user's choice
};

class WeighingSink {
public:
    virtual ~WeighingSink() = default;
    virtual void Take(const Weighing& weighing) = 0;
    virtual void Refuse(std::size_t line, std::string reason) = 0;
    // A line the file holds without a weighing on purpose (a day without a
    // weight, an interpolated day): skipped without a reason.
    virtual void Skip(std::size_t line) = 0;
};

}  // namespace importers
