#include "csv/importpreview.h"

namespace csv {

namespace {

const char* KindText(FileKind kind) {
    switch (kind) {
        case FileKind::Export:
            return "a Bodelog export";
        case FileKind::OpenScale:
            return "an openScale export";
        case FileKind::Plain:
            break;
    }
    return "a plain file of dates and weights";
}

std::string PlanText(const FileDays& file, const ImportPlan& plan) {
    std::string text =
        "New days: " + std::to_string(plan.newDays) +
        "\nDays equal to the log's: " + std::to_string(plan.equalDays) +
        "\nDays that differ from the log's: " + std::to_string(plan.differingDays) + ", " +
        (plan.replaceDiffering ? "replaced by the file's" : "kept as they are") +
        "\nDays filled with the weight of the day before: " + std::to_string(plan.filledDays);
    if (file.repeatedDates > 0) {
        text += "\nLines whose date an earlier line had: " + std::to_string(file.repeatedDates) +
                " (the later one counts)";
    }
    if (plan.ChangesNothing()) {
        text += "\n\nThe log already holds everything in the file.";
    }
    return text;
}

}  // namespace

ImportPreview PreviewOf(const std::string& fileName, const FileDays* file, const ImportPlan& plan) {
    if (file == nullptr) {
        return {fileName + ": reading was cancelled; nothing will be imported.", {}, false, true};
    }
    std::string counts = fileName + ": " + KindText(file->kind) + "\n\n";
    counts += file->days.empty() ? "The file holds no entries: there is nothing to import."
                                 : PlanText(*file, plan);
    counts += "\nBad lines, skipped: " + std::to_string(file->badLineCount);
    return {counts, BadLineList(*file), !plan.ChangesNothing(), file->TookTheUnitGiven()};
}

}  // namespace csv
