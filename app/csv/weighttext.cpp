/*
 * Converts between weight text and stored pounds. Numbers are written with a '.' by replacing the
 * locale's separator in the program's own formatting, and read back with from_chars, which takes
 * only a '.'. Both kilogram conversions round through that one-decimal text, so their results
 * equal what reading the shown text gives. UnitNamedIn finds a unit word among the runs of letters
 * in a text.
 */
#include "csv/weighttext.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/units.h"
#include "sysutils/numberformat.h"
#include "sysutils/readdecimal.h"
#include "sysutils/textscan.h"

namespace csv {

namespace {

constexpr double kPoundsPerStone = 14;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct UnitWord {
    std::string_view word;
    WeightUnit unit;
};

// Whole words compared ignoring case, so "kilo" or "lbs2x" names no unit. "lbs." does, because the
// dot ends the word.
constexpr std::array<UnitWord, 9> kUnitWords{{{"kg", WeightUnit::Kilograms},
                                              {"kgs", WeightUnit::Kilograms},
                                              {"kilograms", WeightUnit::Kilograms},
                                              {"lb", WeightUnit::Pounds},
                                              {"lbs", WeightUnit::Pounds},
                                              {"pounds", WeightUnit::Pounds},
                                              {"st", WeightUnit::Stones},
                                              {"stone", WeightUnit::Stones},
                                              {"stones", WeightUnit::Stones}}};

std::optional<WeightUnit> UnitOfWord(std::string_view word) {
    for (const UnitWord& known : kUnitWords) {
        if (sysutils::SameIgnoringCase(word, known.word)) {
            return known.unit;
        }
    }
    return std::nullopt;
}

// The program's own formatting writes the regional separator; the file
// always has a '.'.
std::string WithDot(std::string text) {
    // In a locale that writes ',', "83,7" becomes "83.7".
    std::replace(text.begin(), text.end(), sysutils::DecimalSeparator(), '.');
    return text;
}

double ReadDotted(const std::string& text) {
    double value = 0;
    // from_chars reads '.' whatever the locale. On text it cannot read, value stays 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::string ShortestText(double value) {
    std::array<char, 400> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back to the same value.
    // Fixed notation of the largest and smallest doubles runs past 300 characters, which this
    // buffer holds.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    // The string ends at result.ptr, because to_chars writes no terminating zero.
    return {buffer.data(), result.ptr};
}

std::string OneDecimalText(double value) {
    return WithDot(sysutils::FormatFloat("###0.0", value));
}

std::optional<double> ParseNumber(std::string_view text, char decimalSeparator) {
    // dotToo accepts a '.' as well as decimalSeparator.
    return sysutils::ReadDecimal(text, {.separator = decimalSeparator, .dotToo = true});
}

double StoredPoundsFromKilograms(double kilograms) {
    // Rounds by formatting and reading back rather than by arithmetic, so the result is exactly
    // the double that the shown one-decimal text reads as.
    return ReadDotted(OneDecimalText(kilograms * units::kPoundsPerKilogram));
}

double StoredPoundsFrom(double value, WeightUnit unit) {
    switch (unit) {
        case WeightUnit::Kilograms:
            return StoredPoundsFromKilograms(value);
        case WeightUnit::Stones:
            // Stones are not rounded: 12.5 st gives 175 lb.
            return value * kPoundsPerStone;
        case WeightUnit::Pounds:
            break;
    }
    return value;
}

std::optional<WeightUnit> UnitNamedIn(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // Each pass takes one run of letters starting at at; digits, blanks, '_' and brackets end
        // it. "weight_kg" yields "weight" and then "kg", and a leading non-letter yields an empty
        // word that matches nothing.
        const std::size_t end = std::min(text.find_first_not_of(kLetters, at), text.size());
        if (const auto unit = UnitOfWord(text.substr(at, end - at))) {
            return unit;
        }
        // Jumps to the next letter. When none is left, at becomes the size and the loop ends.
        at = std::min(text.find_first_of(kLetters, end), text.size());
    }
    return std::nullopt;
}

double ShownKilogramsFromPounds(double pounds) {
    return ReadDotted(OneDecimalText(pounds * units::kKilogramsPerPound));
}

}  // namespace csv
