#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csvreader.h"
#include "csv/filedays.h"

// The lines of a plain list of dates and weights, read as people write
// them: a comma, semicolon, tab or blanks between the fields; ISO dates,
// dates with English month names ("Nov 1, 2026", "1 Nov 2026") or dates of
// digits; a time of day after the date. Whether "1/11/2026" is the 1st of
// November or the 11th of January is told by the whole file: a first number
// above 12 anywhere means day first, a second above 12 month first, and
// where no line tells, the locale's short date decides. A ';'- or
// tab-separated file may write a decimal comma in any locale.
namespace csv {

class PlainList {
public:
    PlainList(const ReadSettings& settings, char separator, WeightUnit unit, DayCollector& days);

    // The line is a header: it names its columns, with no date or number in it.
    bool IsHeader(std::string_view text) const;

    void Take(std::size_t line, std::string_view text);

    // Adds the lines whose order of day and month waited for the whole file.
    // True when the locale had to decide it.
    bool Finish();

private:
    struct DigitDate {
        std::size_t line = 0;
        std::string text;  // "1/11/2026"
        std::optional<int> time;
        std::optional<double> pounds;
    };

    // The fields the date and time stand in, and the weight's.
    bool Split(std::string_view text, std::string& when, std::string& weight) const;
    std::optional<std::chrono::sys_days> DateNow(std::string_view text) const;

    const ReadSettings& settings_;
    char separator_;
    WeightUnit unit_;
    DayCollector& days_;
    std::vector<DigitDate> waiting_;
    bool firstAbove12_ = false;
    bool secondAbove12_ = false;
};

}  // namespace csv
