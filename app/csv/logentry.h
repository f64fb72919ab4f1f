#pragma once

#include <chrono>

// One day of a weight log as the CSV files carry it: the date and the
// stored weight in pounds.
namespace csv {

struct LogEntry {
    std::chrono::sys_days date;
    double pounds = 0;
    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

}  // namespace csv
