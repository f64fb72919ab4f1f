/*
 * Parses the small numeric pieces structured exports share and hands weighings on to a
 * WeighingSink. ParseDecimal reads the weight text, and ParseClockTime and DayOf build the time
 * and the day. The two HandOn overloads refuse a missing number or a 0 before calling Take.
 */
#include "importers/weighingtext.h"

#include <charconv>
#include <cmath>

namespace importers {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        // Text made only of blanks gives an empty view, which the callers then reject.
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Exactly two ASCII digits are required, so "7" and "7a" give nothing.
std::optional<int> TwoDigits(std::string_view text) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
        return std::nullopt;
    }
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    // from_chars accepts a '-' but not a '+', so a single leading '+' is removed here; "+83.7"
    // gives 83.7.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be consumed, so "83.7kg" stops at 'k' and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseClockTime(std::string_view text) {
    text = Trimmed(text);
    // Only the lengths of "hh:mm" and "hh:mm:ss" pass, so "7:05" is refused, while "07:05" gives
    // 7*3600 + 5*60 = 25500.
    if (text.size() != 5 && text.size() != 8) {
        return std::nullopt;
    }
    const auto hours = TwoDigits(text.substr(0, 2));
    const auto minutes = TwoDigits(text.substr(3, 2));
    const auto seconds = text.size() == 8 ? TwoDigits(text.substr(6, 2)) : std::optional<int>(0);
    if (text[2] != ':' || (text.size() == 8 && text[5] != ':') || !hours || !minutes || !seconds ||
        *hours > 23 || *minutes > 59 || *seconds > 59) {
        return std::nullopt;
    }
    return *hours * 3600 + *minutes * 60 + *seconds;
}

std::optional<std::chrono::sys_days> DayOf(int year, unsigned month, unsigned day) {
    // The bounds keep the numbers within what the chrono types hold. ok() then rejects a day that
    // its month lacks, such as day 31 in a 30-day month or day 30 in February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{date};
}

void HandOn(WeighingSink& sink, const Weighing& weighing) {
    if (weighing.value == 0) {
        return sink.Refuse(weighing.line, "weight 0 (no weighing)");
    }
    sink.Take(weighing);
}

void HandOn(WeighingSink& sink, Weighing weighing, std::string_view valueText) {
    const auto value = ParseDecimal(valueText);
    if (!value) {
        return sink.Refuse(weighing.line, "not a number");
    }
    weighing.value = *value;
    // The 0 check lives in the first overload, so both paths refuse a 0 weight the same way.
    HandOn(sink, weighing);
}

}  // namespace importers
