#include "csv/filedays.h"

namespace csv {

namespace {

constexpr double kHeaviest = 999.5;
const std::chrono::sys_days kFirstDay{std::chrono::year{1900} / 1 / 1};

}  // namespace

void DayCollector::Add(std::size_t line, std::chrono::sys_days date, std::optional<double> pounds,
                       int minute) {
    if (date < kFirstDay) {
        return Refuse(line, "date before 1900");
    }
    if (date > today_) {
        return Refuse(line, "date after today");
    }
    if (!pounds) {
        return Refuse(line, "not a number");
    }
    if (*pounds < 0) {
        return Refuse(line, "weight below 0");
    }
    if (*pounds > kHeaviest) {
        return Refuse(line, "weight above 999.5");
    }
    const auto [at, inserted] = days_.try_emplace(date, Day{*pounds, minute});
    if (inserted) {
        return;
    }
    ++result_.repeatedDates;
    if (minute >= at->second.minute) {
        at->second = {*pounds, minute};
    }
}

void DayCollector::Refuse(std::size_t line, std::string reason) {
    if (result_.badLines.size() < kListedBadLines) {
        result_.badLines.push_back({line, std::move(reason)});
    }
    ++result_.badLineCount;
}

FileDays DayCollector::Finish(FileKind kind) {
    result_.kind = kind;
    result_.days.reserve(days_.size());
    for (const auto& [date, day] : days_) {
        result_.days.push_back({date, day.pounds});
    }
    return std::move(result_);
}

}  // namespace csv
