#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Dates in CSV text: ISO dates, and the locale's short date given as a
// pattern of d, dd, M, MM, yy and yyyy with literal separators ("M/d/yy",
// "dd.MM.yyyy"), so that tests can set any locale's.
namespace csv {

std::string IsoDateText(std::chrono::sys_days day);

// "yyyy-mm-dd" (month and day may have one digit); nothing for text that is
// not a real calendar date.
std::optional<std::chrono::sys_days> ParseIsoDate(std::string_view text);

// The date in the pattern's form, its digits plain; ISO when the pattern
// is empty or names what a date of digits cannot show.
std::string PatternDateText(std::chrono::sys_days day, std::string_view pattern);

// A date in the pattern's form. A two-digit year is the one within the 100
// years up to today's; a four-digit year is taken where the pattern has two.
std::optional<std::chrono::sys_days> ParsePatternDate(std::string_view text,
                                                      std::string_view pattern,
                                                      std::chrono::sys_days today);

}  // namespace csv
