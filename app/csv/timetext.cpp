/*
 * Reads the date and time texts that imported files contain, using small cursor helpers. Each
 * reader keeps a position at into the text, and Digits, Skip, ClockAt and OffsetAt move it only
 * past what they match, so callers chain them and then test whether at reached the end.
 * ParseIsoDateTime hands the date part to ParseIsoDate and then reads an optional clock and offset
 * after it. ParseClockTime, ParseMonthNameDate and ParseUtcOffset read the other forms. LocalOf
 * and InstantOf convert between a written time and a UTC instant, LocalOf going through the
 * platform's local time only between 1800 and 2200.
 */
#include "csv/timetext.h"

#include <array>

#include "csv/isodate.h"
#include "sysutils/localtime.h"
#include "sysutils/textscan.h"

namespace csv {

namespace {

using std::chrono::sys_days;

constexpr int kSecondsPerHour = 3600;
constexpr int kNoonHour = 12;

// Lower case, so that MonthNamed can match a prefix of these names in any case.
constexpr std::array<std::string_view, 12> kMonths{"january",   "february", "march",    "april",
                                                   "may",       "june",     "july",     "august",
                                                   "september", "october",  "november", "december"};

// Reads digits at text[at] into value; false when there are none.
bool Digits(std::string_view text, std::size_t& at, int& value, std::size_t most = 4) {
    const std::size_t start = at;
    value = 0;
    // Stops after most digits even when more follow: "123" read with most 2 gives 12 and leaves at
    // on the 3.
    while (at < text.size() && at - start < most && sysutils::IsDigit(text[at])) {
        value = value * 10 + (text[at++] - '0');
    }
    return at > start;
}

bool Skip(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// "HH:MM[:SS[.fraction]]" at text[at].
std::optional<int> ClockAt(std::string_view text, std::size_t& at) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // Hours and minutes are required, each one or two digits, so "7:05" reads as well as "07:05".
    if (!Digits(text, at, hours, 2) || !Skip(text, at, ':') || !Digits(text, at, minutes, 2)) {
        return std::nullopt;
    }
    // A second colon must be followed by digits, so "12:30:" is refused.
    if (Skip(text, at, ':') && !Digits(text, at, seconds, 2)) {
        return std::nullopt;
    }
    if (Skip(text, at, '.')) {
        int fraction = 0;
        // The fraction is read nine digits at a time and dropped, so any length of it is passed
        // over and only whole seconds count.
        while (Digits(text, at, fraction, 9)) {
        }
    }
    // Seconds up to 60 allow a leap second. For example, "07:12:31.249" gives 7*3600 + 12*60 + 31
    // = 25951.
    if (hours > 23 || minutes > 59 || seconds > 60) {
        return std::nullopt;
    }
    return hours * kSecondsPerHour + minutes * 60 + seconds;
}

// "Z", "+01", "+01:00", "+0100", "-0800" at text[at].
std::optional<int> OffsetAt(std::string_view text, std::size_t& at) {
    if (Skip(text, at, 'Z')) {
        return 0;
    }
    // The sign is looked at before Skip moves past it.
    const bool west = at < text.size() && text[at] == '-';
    if (!Skip(text, at, '+') && !Skip(text, at, '-')) {
        return std::nullopt;
    }
    int hours = 0;
    int minutes = 0;
    if (!Digits(text, at, hours, 2)) {
        return std::nullopt;
    }
    // Colon and minutes are both optional, so "+01", "+01:00" and "+0100" all give 3600, and
    // "-0800" gives -28800.
    Skip(text, at, ':');
    Digits(text, at, minutes, 2);
    const int offset = hours * kSecondsPerHour + minutes * 60;
    return west ? -offset : offset;
}

std::optional<int> MonthNamed(std::string_view word) {
    // Fewer than three letters are refused. A longer prefix picks the first month it starts, so
    // "mar" is 3, "sept" 9 and "june" 6.
    if (word.size() < 3) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        const std::string_view name = kMonths[i];
        if (word.size() <= name.size() &&
            sysutils::SameIgnoringCase(word, name.substr(0, word.size()))) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

std::optional<sys_days> DateOf(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() rejects a day past the month's end, so 31 April or 29 February of a common year gives
    // nothing.
    if (!date.ok()) {
        return std::nullopt;
    }
    return sys_days{date};
}

}  // namespace

std::optional<WrittenTime> ParseIsoDateTime(std::string_view text) {
    text = sysutils::TrimBlanks(text);
    // The date ends at the first 'T' or blank. If there is neither, npos is clamped to the size
    // and the whole text is the date.
    const std::size_t dateEnd = std::min(text.find_first_of("T "), text.size());
    const auto day = csv::ParseIsoDate(text.substr(0, dateEnd));
    if (!day) {
        return std::nullopt;
    }
    WrittenTime written{*day, std::nullopt, std::nullopt};
    std::size_t at = dateEnd;
    if (at == text.size()) {
        return written;
    }
    // Steps over the 'T' or blank itself, which must be followed by a clock.
    ++at;
    written.secondOfDay = ClockAt(text, at);
    if (!written.secondOfDay) {
        return std::nullopt;
    }
    // One blank may stand before the offset, as in "12:02:41 -0800".
    Skip(text, at, ' ');
    if (at < text.size()) {
        written.offsetSeconds = OffsetAt(text, at);
        // Any text left after the offset fails the whole value.
        if (!written.offsetSeconds || at != text.size()) {
            return std::nullopt;
        }
    }
    return written;
}

std::optional<int> ParseClockTime(std::string_view text) {
    text = sysutils::TrimBlanks(text);
    std::size_t at = 0;
    auto seconds = ClockAt(text, at);
    // What follows the clock. When it is empty the time is read as a 24-hour time.
    const std::string_view rest = sysutils::TrimBlanks(text.substr(std::min(at, text.size())));
    if (!seconds || rest.empty()) {
        return seconds;
    }
    const bool pm = sysutils::SameIgnoringCase(rest, "PM");
    // With AM or PM the hour must be 1 to 12. Below 3600 seconds is hour 0, and 13*3600 or more is
    // hour 13 or later; 12:59:59 still passes.
    if ((!pm && !sysutils::SameIgnoringCase(rest, "AM")) || *seconds >= 13 * kSecondsPerHour ||
        *seconds < kSecondsPerHour) {
        return std::nullopt;
    }
    // 12:30 AM is half past midnight, 12:30 PM half past noon.
    *seconds %= kNoonHour * kSecondsPerHour;
    // "12:30 PM" is 45000 seconds: 45000 % 43200 = 1800, plus 43200 gives 45000 again. "12:30 AM"
    // gives 1800, and "7:00 PM" gives 25200 + 43200 = 68400.
    return pm ? *seconds + kNoonHour * kSecondsPerHour : *seconds;
}

std::optional<sys_days> ParseMonthNameDate(std::string_view text) {
    text = sysutils::TrimBlanks(text);
    std::size_t at = 0;
    int first = 0;
    int year = 0;
    // A leading number means the day comes first, as in "12 Jan 2024". Otherwise the month word
    // leads and the day follows it.
    const bool dayFirst = Digits(text, at, first, 2);
    // Blanks and dots between the day and the month word, as in "12. Jan".
    while (at < text.size() && (text[at] == ' ' || text[at] == '.')) {
        ++at;
    }
    const std::size_t wordStart = at;
    while (at < text.size() && sysutils::AsciiLower(text[at]) >= 'a' &&
           sysutils::AsciiLower(text[at]) <= 'z') {
        ++at;
    }
    const auto month = MonthNamed(text.substr(wordStart, at - wordStart));
    // A dot after a shortened month name, as in "Jan.".
    Skip(text, at, '.');
    int day = first;
    if (!dayFirst) {
        Skip(text, at, ' ');
        if (!Digits(text, at, day, 2)) {
            return std::nullopt;
        }
        // The comma after the day, as in "Jan 12, 2024".
        Skip(text, at, ',');
    }
    Skip(text, at, ' ');
    // The year must close the text and have four digits: "Jan 12, 24" reads 24, which is below
    // 1000 and is refused.
    if (!month || !Digits(text, at, year, 4) || at != text.size() || year < 1000) {
        return std::nullopt;
    }
    // DateOf still refuses a day that the month lacks, such as 30 Feb.
    return DateOf(year, *month, day);
}

std::optional<int> ParseUtcOffset(std::string_view text) {
    text = sysutils::TrimBlanks(text);
    if (!text.starts_with("UTC")) {
        return std::nullopt;
    }
    // Reads right after "UTC": "UTC+0100" gives 3600 and "UTC-0530" gives -19800. "UTC" alone
    // gives nothing.
    std::size_t at = 3;
    const auto offset = OffsetAt(text, at);
    return at == text.size() ? offset : std::nullopt;
}

LocalMoment LocalOf(std::chrono::sys_seconds instant) {
    // The clock's own time points cover only the centuries around 1970;
    // days that far away are refused by any import, in whatever zone.
    const std::chrono::sys_seconds earliest{sys_days{std::chrono::year{1800} / 1 / 1}};
    const std::chrono::sys_seconds latest{sys_days{std::chrono::year{2200} / 1 / 1}};
    // Outside these bounds the day and time are taken as UTC, with no zone applied.
    if (instant < earliest || instant > latest) {
        const sys_days day = std::chrono::floor<std::chrono::days>(instant);
        // floor puts an instant before midnight on the earlier day, so the second of day is never
        // negative.
        return {day, static_cast<int>((instant - day).count())};
    }
    const sysutils::LocalTime local = sysutils::LocalTimeAt(instant);
    return {local.day, static_cast<int>(local.timeOfDay.count())};
}

std::chrono::sys_seconds InstantOf(const WrittenTime& time) {
    // The offset is subtracted. 10:00 written at +01:00 is 36000 - 3600 = 32400 seconds after UTC
    // midnight, which is 09:00 UTC. A missing time counts as midnight and a missing offset as UTC.
    return std::chrono::sys_seconds{time.day} +
           std::chrono::seconds{time.secondOfDay.value_or(0) - time.offsetSeconds.value_or(0)};
}

}  // namespace csv
