/*
 * DayCollector checks each line's date and weight, counts and lists refusals, and keeps one Day
 * per date in a map ordered by date, so Finish yields days oldest first. For a repeated date it
 * keeps a running sum and count for the mean, and Replaces picks which weighing stands for the
 * Latest and Earliest rules.
 */
#include "csv/filedays.h"

#include <algorithm>
#include <cmath>

namespace csv {

namespace {

constexpr double kHeaviest = 999.5;
const std::chrono::sys_days kFirstDay{std::chrono::year{1900} / 1 / 1};

}  // namespace

void DayCollector::Add(std::size_t line, std::chrono::sys_days date, std::optional<double> pounds,
                       std::optional<int> time) {
    if (date < kFirstDay) {
        return Refuse(line, "date before 1900");
    }
    if (date > today_) {
        return Refuse(line, "date after today");
    }
    if (!pounds || !std::isfinite(*pounds)) {
        return Refuse(line, "not a number");
    }
    if (*pounds < 0) {
        return Refuse(line, "weight below 0");
    }
    if (*pounds > kHeaviest) {
        return Refuse(line, "weight above 999.5");
    }
    ++result_.weighings;
    // try_emplace leaves an existing day untouched, so the checks below decide whether the new
    // weighing takes its place.
    const auto [at, inserted] = days_.try_emplace(date, Day{*pounds, time, line, *pounds, 1});
    if (inserted) {
        return;
    }
    ++result_.repeatedDates;
    Day& day = at->second;
    day.sum += *pounds;
    ++day.count;
    if (Replaces(line, time, day)) {
        day.pounds = *pounds;
        day.time = time;
        day.line = line;
    }
}

bool DayCollector::Replaces(std::size_t line, std::optional<int> time, const Day& day) const {
    const bool untold = !time || !day.time || *time == *day.time;
    if (several_ == SeveralADay::Earliest) {
        return untold ? line < day.line : *time < *day.time;
    }
    return untold ? line > day.line : *time > *day.time;
}

void DayCollector::Refuse(std::size_t line, std::string reason) {
    // Only the first kListedBadLines reasons are kept, but every refusal is counted.
    if (result_.badLines.size() < kListedBadLines) {
        result_.badLines.push_back({line, std::move(reason)});
    }
    ++result_.badLineCount;
}

FileDays DayCollector::Finish(FileKind kind) {
    result_.kind = kind;
    // Lines may be refused out of order, so the list is sorted by line; stable keeps a line's
    // reasons in the order given.
    std::stable_sort(result_.badLines.begin(), result_.badLines.end(),
                     [](const BadLine& a, const BadLine& b) { return a.line < b.line; });
    result_.days.reserve(days_.size());
    for (const auto& [date, day] : days_) {
        const bool mean = several_ == SeveralADay::Mean && day.count > 1;
        result_.days.push_back(
            {date, mean ? std::round(day.sum / day.count * 10) / 10 : day.pounds});
    }
    return std::move(result_);
}

}  // namespace csv
