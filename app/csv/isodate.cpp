/*
 * Converts between dates and text in two forms: ISO yyyy-mm-dd, and a short-date pattern made of
 * runs of d, M and y with literal separators. Both parsers read numbers with ReadDigits, walk the
 * pattern one token at a time with TokenLength, and build the date with MakeDate, which rejects
 * any date that is not in the calendar. Formatting falls back to ISO when the pattern has a letter
 * it cannot show as digits, or when it gives no text.
 */
#include "csv/isodate.h"

#include <array>
#include <cstdio>

#include "sysutils/textscan.h"
#include "sysutils/twodigityear.h"

namespace csv {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;
using sysutils::IsDigit;

// Reads between min and max digits at pos; nothing when there are fewer.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t min,
                              std::size_t max) {
    // pos advances past every digit read, even when too few were read to succeed. Reading stops at
    // max digits: "20240" with max 4 gives 2024 and leaves pos on the final '0'.
    int value = 0;
    std::size_t count = 0;
    while (pos < text.size() && count < max && IsDigit(text[pos])) {
        value = value * 10 + (text[pos++] - '0');
        ++count;
    }
    if (count < min) {
        return std::nullopt;
    }
    return value;
}

std::optional<sys_days> MakeDate(int year, int month, int day) {
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // The explicit month and day checks, together with ok(), leave only real dates: 2023-02-29
    // fails ok(), while 2024-02-29 passes.
    if (month < 1 || month > 12 || day < 1 || !date.ok()) {
        return std::nullopt;
    }
    return sys_days{date};
}

// A pattern token: a run of one letter.
std::size_t TokenLength(std::string_view pattern, std::size_t pos) {
    // Counts the run of the letter found at pos: in "dd.MM" from 0 it is 2.
    std::size_t end = pos;
    while (end < pattern.size() && pattern[end] == pattern[pos]) {
        ++end;
    }
    return end - pos;
}

}  // namespace

std::string IsoDateText(sys_days day) {
    const year_month_day date{day};
    // The chrono year range of -32767 to 32767 keeps the formatted text within the 16 characters.
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer.data();
}

std::optional<sys_days> ParseIsoDate(std::string_view text) {
    std::size_t pos = 0;
    const auto year = ReadDigits(text, pos, 4, 4);
    // The year must have exactly four digits, and month and day one or two. The text must end
    // right after the day: "2024-3-5" reads, but "2024-03-05T" does not.
    if (!year || pos >= text.size() || text[pos++] != '-') {
        return std::nullopt;
    }
    const auto month = ReadDigits(text, pos, 1, 2);
    if (!month || pos >= text.size() || text[pos++] != '-') {
        return std::nullopt;
    }
    const auto day = ReadDigits(text, pos, 1, 2);
    if (!day || pos != text.size()) {
        return std::nullopt;
    }
    return MakeDate(*year, *month, *day);
}

std::string PatternDateText(sys_days day, std::string_view pattern) {
    const std::chrono::year_month_day date{day};
    const auto padded = [](int value, std::size_t width) {
        std::string digits = std::to_string(value);
        return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    };
    std::string text;
    for (std::size_t p = 0; p < pattern.size();) {
        const char letter = pattern[p];
        const std::size_t length = TokenLength(pattern, p);
        // The token's length is also the padding width: "d" gives "5" and "dd" gives "05". A
        // two-digit year keeps year % 100, so 2005 gives "05".
        if (letter == 'd' && length <= 2) {
            text += padded(static_cast<int>(static_cast<unsigned>(date.day())), length);
        } else if (letter == 'M' && length <= 2) {
            text += padded(static_cast<int>(static_cast<unsigned>(date.month())), length);
        } else if (letter == 'y' && (length == 2 || length == 4)) {
            const int year = static_cast<int>(date.year());
            text += length == 2 ? padded(year % 100, 2) : padded(year, 4);
        } else if (std::string_view("dMyHhmsaAt").find(letter) != std::string_view::npos) {
            return IsoDateText(day);
        } else {
            // Every other run is copied as it stands: "dd.MM.yyyy" on 2024-03-05 gives
            // "05.03.2024".
            text += pattern.substr(p, length);
        }
        p += length;
    }
    return text.empty() ? IsoDateText(day) : text;
}

std::optional<sys_days> ParsePatternDate(std::string_view text, std::string_view pattern,
                                         sys_days today) {
    // -1 marks a part the pattern has not supplied; the check after the loop turns down any part
    // still missing.
    int year = -1;
    int month = -1;
    int day = -1;
    std::size_t pos = 0;
    for (std::size_t p = 0; p < pattern.size();) {
        const char letter = pattern[p];
        const std::size_t length = TokenLength(pattern, p);
        std::optional<int> value;
        if (letter == 'd' && length <= 2) {
            value = ReadDigits(text, pos, 1, 2);
            day = value.value_or(-1);
        } else if (letter == 'M' && length <= 2) {
            value = ReadDigits(text, pos, 1, 2);
            month = value.value_or(-1);
        } else if (letter == 'y' && (length == 2 || length == 4)) {
            const std::size_t start = pos;
            // "yy" accepts two to four digits and "yyyy" exactly four. Two digits go to FullYear,
            // and three digits clear the value, which fails the line.
            value = ReadDigits(text, pos, length, 4);
            if (value && pos - start == 2) {
                value = sysutils::FullYear(*value, today, sysutils::TwoDigitYears::Past);
            } else if (value && pos - start != 4) {
                value.reset();
            }
            year = value.value_or(-1);
        } else if (std::string_view("dMyHhmsaAt").find(letter) != std::string_view::npos) {
            return std::nullopt;  // names of months or days, times: not a short date we read
        } else {
            // Literal separators must match exactly. Setting value to 0 only lets the check below
            // pass.
            if (text.substr(pos, length) != pattern.substr(p, length)) {
                return std::nullopt;
            }
            value = 0;
            pos += length;
        }
        if (!value) {
            return std::nullopt;
        }
        p += length;
    }
    // The whole text must be used and all three parts given: "5/3" with "d/M/yyyy" fails, as does
    // "5/3/2024x".
    if (pos != text.size() || year < 0 || month < 0 || day < 0) {
        return std::nullopt;
    }
    return MakeDate(year, month, day);
}

}  // namespace csv
