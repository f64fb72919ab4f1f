#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "importers/weighings.h"

// A sink that keeps what a reader hands it, as text easy to compare:
// "line 3: 2020-10-05 12:02:41 140 lb", "line 4 refused: not a date",
// "line 5 skipped"; and the rows of the readers' tables.
namespace importers::testing {

inline std::string UnitText(std::optional<MassUnit> unit) {
    if (!unit) {
        return "?";
    }
    switch (*unit) {
        case MassUnit::Pounds:
            return "lb";
        case MassUnit::Kilograms:
            return "kg";
        case MassUnit::Stones:
            return "st";
    }
    return "";
}

inline std::string WeighingText(const Weighing& weighing) {
    const std::chrono::year_month_day day{weighing.day};
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()),
                  unsigned(day.day()));
    std::string text = "line " + std::to_string(weighing.line) + ": " + date;
    if (weighing.secondOfDay) {
        char time[32];
        std::snprintf(time, sizeof time, " %02d:%02d:%02d", *weighing.secondOfDay / 3600,
                      *weighing.secondOfDay / 60 % 60, *weighing.secondOfDay % 60);
        text += time;
    }
    char value[32];
    std::snprintf(value, sizeof value, " %g ", weighing.value);
    return text + value + UnitText(weighing.unit);
}

class RecordingSink : public WeighingSink {
public:
    void Take(const Weighing& weighing) override { lines.push_back(WeighingText(weighing)); }
    void Refuse(std::size_t line, std::string reason) override {
        lines.push_back("line " + std::to_string(line) + " refused: " + reason);
    }
    void Skip(std::size_t line) override {
        lines.push_back("line " + std::to_string(line) + " skipped");
    }

    std::vector<std::string> lines;
};

// What a reader hands its sink from this text.
template <typename Reader>
std::vector<std::string> ReadText(Reader read, const std::string& text) {
    std::istringstream in(text);
    RecordingSink sink;
    read(in, sink, {});
    return sink.lines;
}

// A row of a reader's table: the file's text and what the sink is handed.
struct ReaderCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

inline std::string CaseName(const ::testing::TestParamInfo<ReaderCase>& info) {
    return info.param.name;
}

}  // namespace importers::testing
