/*
 * PlanImport merges the file's days with the log's, both oldest first, and records which file days
 * are new, equal or differing, which log positions a differing day replaces, and which days are
 * filled in between. The plan only describes the change; the log is read through a const span.
 * ImportSummary and BadLineList turn the plan and the read's FileDays into text for the user.
 */
#include "csv/importplan.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace csv {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Counted(1, "new day", "new days") gives "1 new day", and 2 gives "2 new days".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// Walks the log and the file together by date, counting each file day and
// collecting the weights the log ends up with.
class Merge {
public:
    Merge(std::span<const LogEntry> file, std::span<const LogEntry> log, bool replace)
        : file_(file), log_(log) {
        plan_.replaceDiffering = replace;
    }

    ImportPlan Run() {
        std::size_t f = 0;
        std::size_t l = 0;
        while (f < file_.size() || l < log_.size()) {
            // A log day earlier than the file's next day, or any log day once the file has run
            // out, is kept as it is.
            const bool fromLog =
                f == file_.size() || (l < log_.size() && log_[l].date < file_[f].date);
            if (fromLog) {
                Keep(log_[l++]);
            } else if (l < log_.size() && log_[l].date == file_[f].date) {
                Compare(l++, file_[f++]);
            } else {
                Add(file_[f++]);
            }
        }
        return std::move(plan_);
    }

private:
    void Keep(const LogEntry& entry) {
        FillUpTo(entry.date);
        last_ = entry;
    }

    void Compare(std::size_t position, const LogEntry& fileDay) {
        const LogEntry& stored = log_[position];
        // Pounds are compared exactly, so 180.2 and 180.20000001 count as differing.
        if (stored.pounds == fileDay.pounds) {
            ++plan_.equalDays;
            Keep(stored);
            return;
        }
        ++plan_.differingDays;
        if (!plan_.replaceDiffering) {
            Keep(stored);
            return;
        }
        // replaced pairs the log position to overwrite with the file's day that takes it.
        plan_.replaced.emplace_back(position, fileDay);
        Keep(fileDay);
    }

    void Add(const LogEntry& fileDay) {
        FillUpTo(fileDay.date);
        ++plan_.newDays;
        plan_.added.push_back(fileDay);
        last_ = fileDay;
    }

    // The days between the last one and date, inside the new span, get the
    // last one's weight, exactly, as the today check copies it.
    void FillUpTo(sys_days date) {
        // Only gaps inside the file's span are filled: from a last day on or after the file's
        // first date to a date no later than its last. With a last day on day 3 at 180 lb and the
        // next day on day 6, days 4 and 5 are added at 180 and the run is 2.
        if (!last_ || last_->date < file_.front().date || date > file_.back().date) {
            return;
        }
        const double weight = last_->pounds;
        const sys_days first = last_->date + days{1};
        for (sys_days day = first; day < date; day += days{1}) {
            plan_.added.push_back({day, weight});
            ++plan_.filledDays;
        }
        const auto run = static_cast<std::size_t>(std::max((date - first).count(), 0L));
        if (run > plan_.longestFill) {
            plan_.longestFill = run;
            plan_.longestFillStart = first;
        }
    }

    std::span<const LogEntry> file_;
    std::span<const LogEntry> log_;
    ImportPlan plan_;
    std::optional<LogEntry> last_;
};

// ", 3 bad lines (line 17: not a date, ...)"
std::string BadLinesText(const FileDays& file) {
    std::string text = ", " + Counted(file.badLineCount, "bad line", "bad lines");
    if (!file.badLines.empty()) {
        const BadLine& first = file.badLines.front();
        text += " (line " + std::to_string(first.line) + ": " + first.reason;
        // The ellipsis only shows that more than one line was refused, not how many were listed.
        text += file.badLineCount > 1 ? ", ...)" : ")";
    }
    return text;
}

}  // namespace

ImportPlan PlanImport(std::span<const LogEntry> file, std::span<const LogEntry> log,
                      bool replaceDiffering) {
    // Merge needs a non-empty file, since FillUpTo reads its first and last day.
    if (file.empty()) {
        ImportPlan nothing;
        nothing.replaceDiffering = replaceDiffering;
        return nothing;
    }
    return Merge(file, log, replaceDiffering).Run();
}

std::string ImportSummary(const FileDays& file, const ImportPlan& plan) {
    // A file with no days gives no counts of days, only its bad lines.
    if (file.days.empty()) {
        std::string text = "nothing imported: the file holds no entries";
        if (file.badLineCount > 0) {
            text += BadLinesText(file);
        }
        return text;
    }
    std::string text = "imported " + Counted(plan.newDays, "new day", "new days") + ", " +
                       std::to_string(plan.equalDays) + " equal, " +
                       std::to_string(plan.differingDays) + " differing " +
                       (plan.replaceDiffering ? "replaced" : "kept");
    if (plan.filledDays > 0) {
        text += ", " + Counted(plan.filledDays, "day filled", "days filled");
    }
    if (file.repeatedDates > 0) {
        text += ", " + Counted(file.repeatedDates, "repeated date", "repeated dates");
    }
    return text + BadLinesText(file);
}

std::string BadLineList(const FileDays& file) {
    std::string text;
    for (const BadLine& bad : file.badLines) {
        text += "line " + std::to_string(bad.line) + ": " + bad.reason + '\n';
    }
    // badLines holds at most kListedBadLines, so the rest is only counted: 1500 bad lines list
    // 1000 and end with "and 500 more bad lines".
    if (file.badLineCount > file.badLines.size()) {
        text +=
            "and " +
            Counted(file.badLineCount - file.badLines.size(), "more bad line", "more bad lines") +
            '\n';
    }
    return text;
}

}  // namespace csv
