/*
 * Builds and reads the base names of backup copies. CopyBaseName writes the zero-padded sequence
 * number, a dash and the 'T' stamp. ParseCopyBaseName tries the stamp-first form, then splits at
 * the first dash into a number and a stamp.
 */
#include "backup/backupnames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace backup {

namespace {

constexpr int kSequenceDigits = 6;

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The time a stamp "2026-12-13T031500" gives; nothing for any other text.
std::optional<sysutils::LocalTime> ParseStamp(const std::string& stamp) {
    int year = 0;
    unsigned month = 0, day = 0;
    int hours = 0, minutes = 0, seconds = 0, length = 0;
    // %n records how many characters were read. Requiring that to equal the size rejects trailing
    // text, and the length check against an empty LocalTime's stamp rejects fields written short.
    if (std::sscanf(stamp.c_str(), "%4d-%2u-%2uT%2d%2d%2d%n", &year, &month, &day, &hours, &minutes,
                    &seconds, &length) != 6 ||
        static_cast<std::size_t>(length) != stamp.size() ||
        stamp.size() != sysutils::LocalTimeStamp({}, 'T').size()) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok() || hours > 23 || minutes > 59 || seconds > 60) {
        return std::nullopt;
    }
    return sysutils::LocalTime{
        std::chrono::sys_days{date},
        std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds}};
}

}  // namespace

std::string CopyBaseName(int sequence, const sysutils::LocalTime& made) {
    std::string number = std::to_string(sequence);
    // For example, sequence 17 becomes "000017"; a number of seven digits or more is kept whole.
    if (number.size() < kSequenceDigits) {
        number.insert(0, kSequenceDigits - number.size(), '0');
    }
    return number + "-" + sysutils::LocalTimeStamp(made, 'T');
}

std::optional<CopyName> ParseCopyBaseName(const std::string& base) {
    const std::size_t stampLength = sysutils::LocalTimeStamp({}, 'T').size();
    // An earlier version's name: the stamp, then "-n" for the n-th copy
    // made in its second.
    if (const auto made = ParseStamp(base.substr(0, stampLength))) {
        const std::string rest = base.substr(std::min(stampLength, base.size()));
        if (rest.empty() || (rest[0] == '-' && AllDigits(rest.substr(1)))) {
            return CopyName{*made, 0};
        }
        return std::nullopt;
    }
    const std::size_t dash = base.find('-');
    // At most nine digits keep atoi within an int. A sequence below 1 is refused, since 0 marks a
    // name that carries its time alone.
    if (dash == std::string::npos || dash > 9 || !AllDigits(base.substr(0, dash))) {
        return std::nullopt;
    }
    const auto made = ParseStamp(base.substr(dash + 1));
    const int sequence = std::atoi(base.substr(0, dash).c_str());
    if (!made || sequence < 1) {
        return std::nullopt;
    }
    return CopyName{*made, sequence};
}

}  // namespace backup
