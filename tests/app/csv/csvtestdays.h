#pragma once

#include <chrono>
#include <iomanip>
#include <ostream>
#include <string_view>

#include "csv/filedays.h"
#include "csv/isodate.h"
#include "csv/logentry.h"

// Dates written as ISO text in the tables of cases.
inline std::chrono::sys_days D(std::string_view iso) {
    return *csv::ParseIsoDate(iso);
}

namespace csv {
inline void PrintTo(const LogEntry& entry, std::ostream* out) {
    *out << IsoDateText(entry.date) << ": " << std::setprecision(17) << entry.pounds;
}
}  // namespace csv

namespace csv {
inline void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << "line " << bad.line << ": " << bad.reason;
}
}  // namespace csv
