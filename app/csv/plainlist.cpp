/*
 * Reads the lines of a plain list: a date, an optional time of day and a weight, parted by the
 * separator or by blanks. Take splits each line, removes the time from the end of the date part
 * and converts the weight to stored pounds. A clear date goes straight to the DayCollector. Dates
 * of bare digits wait in waiting_, while Take notes whether the first or second number is ever
 * above 12. Finish then chooses one day-month order for all of them, so it must run after the last
 * Take.
 */
#include "csv/plainlist.h"

#include <algorithm>

#include "csv/csvfields.h"
#include "csv/isodate.h"
#include "csv/timetext.h"
#include "csv/weighttext.h"
#include "sysutils/textscan.h"

namespace csv {

namespace {

constexpr int kMonths = 12;

constexpr const char* kNotADate = "not a date";
constexpr const char* kNotTwoFields = "not a date and a weight";
constexpr const char* kDecimalComma =
    "more than a date and a weight (a decimal comma needs a semicolon or tab between the "
    "fields, or quotes)";

// "1/11/2026", "01.11.26", "1-11-2026": two numbers of one or two digits
// and a year of two or four, parted by one mark; nothing else.
struct DigitParts {
    int first = 0;
    int second = 0;
    char mark = 0;
};

// Both marks must be the same and the year must have two or four digits: "1/11/2026" gives 1, 11
// and '/', while "1/11-2026" and "1/11/202" give nothing. The year is checked but not kept.
std::optional<DigitParts> DigitPartsOf(std::string_view text) {
    DigitParts parts;
    std::size_t at = 0;
    const auto number = [&](std::size_t least, std::size_t most, int& value) {
        const std::size_t start = at;
        value = 0;
        while (at < text.size() && at - start < most && sysutils::IsDigit(text[at])) {
            value = value * 10 + (text[at++] - '0');
        }
        return at - start >= least;
    };
    int year = 0;
    // The end-of-text check comes before the mark is read, so "12" alone gives nothing.
    if (!number(1, 2, parts.first) || at >= text.size()) {
        return std::nullopt;
    }
    parts.mark = text[at++];
    if (std::string_view("/.-").find(parts.mark) == std::string_view::npos ||
        !number(1, 2, parts.second) || at >= text.size() || text[at++] != parts.mark) {
        return std::nullopt;
    }
    const std::size_t yearStart = at;
    if (!number(2, 4, year) || at != text.size() || at - yearStart == 3) {
        return std::nullopt;
    }
    return parts;
}

std::vector<std::string> Words(std::string_view text) {
    // Splits on spaces and tabs and drops empty words, so runs of blanks count as one.
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + words[i];
    }
    return text;
}

// Takes a time of day off the end of when ("07:12", "7:12 PM").
std::optional<int> TakeTime(std::string& when) {
    // The last two words are tried before the last one, so "7:12 PM" is taken whole. words.size()
    // > count keeps at least one word for the date. The remaining words are joined again with
    // single spaces.
    std::vector<std::string> words = Words(when);
    for (std::size_t count : {std::size_t{2}, std::size_t{1}}) {
        if (words.size() > count) {
            const std::string tail =
                Joined({words.end() - static_cast<std::ptrdiff_t>(count), words.end()}, count);
            if (const auto time = ParseClockTime(tail)) {
                when = Joined(words, words.size() - count);
                return time;
            }
        }
    }
    return std::nullopt;
}

bool LocaleDayFirst(const std::string& pattern) {
    // "dd.MM.yyyy" is day first and "M/d/yy" is not. A pattern with no d, including an empty one,
    // counts as month first.
    const std::size_t day = pattern.find('d');
    const std::size_t month = pattern.find('M');
    return day != std::string::npos && (month == std::string::npos || day < month);
}

}  // namespace

PlainList::PlainList(const ReadSettings& settings, char separator, WeightUnit unit,
                     DayCollector& days)
    : settings_(settings), separator_(separator), unit_(unit), days_(days) {}

bool PlainList::IsHeader(std::string_view text) const {
    std::string when;
    std::string weight;
    // A line that splits into a date and a weight is never a header. Otherwise it is a header only
    // when no field reads as a number: "Date,Weight" is one, "Date,80" is not.
    if (Split(text, when, weight)) {
        TakeTime(when);
        if (DateNow(when) || DigitPartsOf(when)) {
            return false;
        }
    }
    const std::vector<std::string> fields = SplitFields(text, separator_);
    return std::none_of(fields.begin(), fields.end(), [this](const std::string& field) {
        return ParseNumber(field, settings_.decimalSeparator).has_value();
    });
}

bool PlainList::Split(std::string_view text, std::string& when, std::string& weight) const {
    std::vector<std::string> fields = SplitFields(text, separator_);
    // Trailing empty fields are dropped, so "2026-01-01,80," has two fields. A single remaining
    // field falls back to splitting on blanks.
    while (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back();
    }
    if (fields.size() == 1) {
        // Blanks between the fields.
        fields = Words(text);
    }
    if (fields.size() < 2) {
        return false;
    }
    // The last field is the weight and every field before it is joined into the date part: "1 Nov
    // 2026 80" gives "1 Nov 2026" and "80".
    weight = fields.back();
    fields.pop_back();
    when = Joined(fields, fields.size());
    return true;
}

std::optional<std::chrono::sys_days> PlainList::DateNow(std::string_view text) const {
    if (auto iso = ParseIsoDate(text)) {
        return iso;
    }
    if (auto named = ParseMonthNameDate(text)) {
        return named;
    }
    // Digit dates are left for Finish even when the locale pattern could read them, so one order
    // applies to all of them.
    if (DigitPartsOf(text) || settings_.shortDatePattern.empty()) {
        return std::nullopt;
    }
    return ParsePatternDate(text, settings_.shortDatePattern, settings_.today);
}

void PlainList::Take(std::size_t line, std::string_view text) {
    std::string when;
    std::string weightText;
    if (!Split(text, when, weightText)) {
        return days_.Refuse(line, kNotTwoFields);
    }
    const std::optional<int> time = TakeTime(when);
    // With a semicolon or tab between fields the comma is the decimal mark whatever the locale, so
    // "80,5" reads as 80.5.
    const bool commaSeparated = separator_ == ';' || separator_ == '\t';
    std::optional<double> pounds =
        ParseNumber(weightText, commaSeparated ? ',' : settings_.decimalSeparator);
    // A weight that does not read stays empty and still goes on with its date to the collector.
    if (pounds) {
        pounds = StoredPoundsFrom(*pounds, unit_);
    }
    if (const auto date = DateNow(when)) {
        return days_.Add(line, *date, pounds, time);
    }
    if (const auto parts = DigitPartsOf(when)) {
        // The flags only ever turn on: "25/3/26" sets firstAbove12_ for every later line too.
        firstAbove12_ = firstAbove12_ || parts->first > kMonths;
        secondAbove12_ = secondAbove12_ || parts->second > kMonths;
        waiting_.push_back({line, when, time, pounds});
        return;
    }
    // "2026-01-01,80,5": a decimal comma in a comma-separated file.
    std::vector<std::string> fields = SplitFields(text, separator_);
    while (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back();
    }
    // This message needs a comma separator, a locale decimal comma, exactly three fields and a
    // first field that is a date, as in the example above.
    const bool decimalComma = separator_ == ',' && settings_.decimalSeparator == ',' &&
                              fields.size() == 3 && DateNow(fields[0]);
    days_.Refuse(line, decimalComma        ? kDecimalComma
                       : fields.size() > 2 ? kNotTwoFields
                                           : kNotADate);
}

// A first number above 12 means day first. A second number above 12 alone means month first. With
// neither, the locale's pattern decides. If both numbers were ever above 12, some lines are
// refused: with "13/2/26" and "2/13/26", day first makes the second line's month 13.
bool PlainList::Finish() {
    const bool told = firstAbove12_ || secondAbove12_;
    const bool dayFirst = firstAbove12_ || (!told && LocaleDayFirst(settings_.shortDatePattern));
    for (const DigitDate& waiting : waiting_) {
        // Only text that DigitPartsOf accepted was stored, so the dereference always has a value.
        const char mark = DigitPartsOf(waiting.text)->mark;
        const std::string pattern = dayFirst ? std::string("d") + mark + "M" + mark + "yy"
                                             : std::string("M") + mark + "d" + mark + "yy";
        const auto date = ParsePatternDate(waiting.text, pattern, settings_.today);
        if (!date) {
            days_.Refuse(waiting.line, kNotADate);
        } else {
            days_.Add(waiting.line, *date, waiting.pounds, waiting.time);
        }
    }
    // True when the order of at least one waiting date came from the locale.
    return !told && !waiting_.empty();
}

}  // namespace csv
