/*
 * Builds the text and flags the import dialog shows from a file's read days and an import plan.
 * PreviewOf handles a cancelled read on its own. Otherwise it joins three parts: a headline from
 * FileHeadline, the plan's counts from PlanText, and warnings from Notes. It also sets the flags
 * the dialog acts on. Every date goes through PatternDateText with the context's pattern, and
 * every weight is given in pounds and kilograms to one decimal.
 */
#include "csv/importpreview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "csv/isodate.h"
#include "csv/weighttext.h"

namespace csv {

namespace {

// The median more than this far from the log's newest weight suggests the
// wrong unit.
constexpr double kUnitWarningShare = 0.3;

// Plain and OtherProgram both fall through to the plain-file text. FileHeadline never passes
// OtherProgram here, since it takes its own path for that kind.
const char* KindText(FileKind kind) {
    switch (kind) {
        case FileKind::Export:
            return "a Bodelog export";
        case FileKind::OpenScale:
            return "an openScale export";
        case FileKind::Plain:
        case FileKind::OtherProgram:
            break;
    }
    return "a plain file of dates and weights";
}

std::string DayText(const LogEntry& day, const std::string& pattern) {
    return PatternDateText(day.date, pattern) + ", " + OneDecimalText(day.pounds) + " lb (" +
           OneDecimalText(ShownKilogramsFromPounds(day.pounds)) + " kg)";
}

// Callers reach this only after PreviewOf has checked that the file holds at least one day, so
// middle is never end(). For an even count it takes the upper of the two middle weights, not their
// mean: 70, 80, 90 and 100 give index 2, so 90.
double Median(const std::vector<LogEntry>& days) {
    std::vector<double> weights;
    weights.reserve(days.size());
    for (const LogEntry& day : days) {
        weights.push_back(day.pounds);
    }
    // nth_element reorders only the local copy of the weights; the file's days keep their order.
    const auto middle = weights.begin() + static_cast<std::ptrdiff_t>(weights.size() / 2);
    std::nth_element(weights.begin(), middle, weights.end());
    return *middle;
}

std::string Notes(const FileDays& file, const ImportPlan& plan, const PreviewContext& context) {
    std::string text;
    // The limit is relative to the newest log weight. With 200 lb in the log the limit is 60 lb: a
    // median of 130 lb (70 off) warns, 150 lb (50 off) does not. An empty log or a weight of zero
    // skips the check.
    if (context.newestLogPounds && *context.newestLogPounds > 0) {
        const double median = Median(file.days);
        if (std::abs(median - *context.newestLogPounds) >
            kUnitWarningShare * *context.newestLogPounds) {
            text += "\n\nThe file's weights lie far from the log's newest weight (" +
                    OneDecimalText(*context.newestLogPounds) +
                    " lb): check that the unit is right.";
        }
    }
    if (file.dayOrderFromLocale) {
        text +=
            "\n\nThe dates could be read day first or month first: the order of your "
            "locale's short date was taken.";
    }
    // The test is strictly greater than kLongestQuietFill: a run of 367 filled days warns, 366
    // does not.
    if (plan.longestFill > kLongestQuietFill) {
        text += "\n\nThe import would fill " + std::to_string(plan.longestFill) +
                " days in a row from " +
                PatternDateText(plan.longestFillStart, context.datePattern) +
                " with one weight. Import only if you mean to.";
    }
    return text;
}

// Reads front() and back() of the file's days, so it must only run when the file has days;
// PreviewOf checks that first.
std::string PlanText(const FileDays& file, const ImportPlan& plan, const PreviewContext& context) {
    std::string text =
        "First day: " + DayText(file.days.front(), context.datePattern) +
        "\nLast day: " + DayText(file.days.back(), context.datePattern) +
        "\n\nNew days: " + std::to_string(plan.newDays) +
        "\nDays equal to the log's: " + std::to_string(plan.equalDays) +
        "\nDays that differ from the log's: " + std::to_string(plan.differingDays) + ", " +
        (plan.replaceDiffering ? "replaced by the file's" : "kept as they are") +
        "\nDays filled with the weight of the day before: " + std::to_string(plan.filledDays);
    if (file.repeatedDates > 0) {
        text += "\nLines whose date an earlier line had: " + std::to_string(file.repeatedDates);
    }
    // ChangesNothing also holds when every day that differs is kept, so this line can follow a
    // non-zero count of differing days.
    if (plan.ChangesNothing()) {
        text += "\n\nThe log already holds everything in the file.";
    }
    // Each note starts with its own blank line, so the notes follow the counts in the order Notes
    // adds them.
    return text + Notes(file, plan, context);
}

}  // namespace

const char* UnitSymbol(WeightUnit unit) {
    switch (unit) {
        case WeightUnit::Kilograms:
            return "kg";
        case WeightUnit::Stones:
            return "st";
        case WeightUnit::Pounds:
            break;
    }
    return "lb";
}

std::string NamedUnitsText(const FileDays& file) {
    std::string text;
    for (std::size_t i = 0; i < file.namedUnits.size(); ++i) {
        // No separator comes before the first unit, " and " before the last, and ", " between the
        // others: three units give "kg, lb and st".
        text += (i == 0 ? "" : i + 1 == file.namedUnits.size() ? " and " : ", ");
        text += UnitSymbol(file.namedUnits[i]);
    }
    return text;
}

// Export and OpenScale files never show units, and Plain files show them only when they name any.
// Another program's export gets its name, its units or "unit as chosen", and its counts with
// singular or plural. The date range is added only when there are days.
std::string FileHeadline(const FileDays& file, const std::string& datePattern) {
    if (file.kind != FileKind::OtherProgram) {
        const std::string units = NamedUnitsText(file);
        return KindText(file.kind) +
               (file.kind == FileKind::Plain && !units.empty() ? ", " + units : "");
    }
    std::string text = file.program + " export, ";
    text += file.namedUnits.empty() ? "unit as chosen" : NamedUnitsText(file);
    text += ", " + std::to_string(file.weighings) +
            (file.weighings == 1 ? " weighing on " : " weighings on ") +
            std::to_string(file.days.size()) + (file.days.size() == 1 ? " day" : " days");
    if (!file.days.empty()) {
        text += " from " + PatternDateText(file.days.front().date, datePattern) + " to " +
                PatternDateText(file.days.back().date, datePattern);
    }
    return text;
}

ImportPreview PreviewOf(const std::string& fileName, const FileDays* file, const ImportPlan& plan,
                        const PreviewContext& context) {
    if (file == nullptr) {
        // A cancelled read gives no bad lines, canImport false and unitMatters true, and leaves
        // asksLongFill at its default of false.
        return {fileName + ": reading was cancelled; nothing will be imported.", {}, false, true};
    }
    std::string counts = fileName + ": " + FileHeadline(*file, context.datePattern) + "\n\n";
    counts += file->days.empty() ? "The file holds no entries: there is nothing to import."
                                 : PlanText(*file, plan, context);
    // The bad-line count is added in every case but a cancelled read, including a file with no
    // entries.
    counts += "\nBad lines, skipped: " + std::to_string(file->badLineCount);
    // asksLongFill uses the same threshold as the note in Notes, so the warning text and the
    // question always agree.
    return {counts, BadLineList(*file), !plan.ChangesNothing(), file->TookTheUnitGiven(),
            plan.longestFill > kLongestQuietFill};
}

}  // namespace csv
