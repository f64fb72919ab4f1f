#pragma once

#include <chrono>

// The century of a year written with two digits, read against today's date:
// the one rule under the dates typed into the log and the dates imported.
namespace sysutils {

enum class TwoDigitYears {
    Nearest,  // the year within 50 years of today's either way; a tie goes forward
    Past,     // the year within the 100 years up to today's
};

// The full year whose last two digits are twoDigits (0 to 99).
int FullYear(int twoDigits, std::chrono::sys_days today, TwoDigitYears rule);

}  // namespace sysutils
