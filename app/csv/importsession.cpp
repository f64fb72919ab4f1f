#include "csv/importsession.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "csv/importinput.h"
#include "csv/logcsv.h"

namespace csv {

DayReader CsvDayReader(ReadSettings settings) {
    return [settings](std::istream& in, std::optional<WeightUnit> unit,
                      const ReadProgress& progress) mutable {
        settings.unit = unit;
        return ReadCsv(in, settings, progress);
    };
}

ImportSession::ImportSession(db::TTable& log, std::string path, DayReader reader)
    : log_(log),
      path_(std::move(path)),
      reader_(std::move(reader)),
      entries_(ReadLogEntries(log)) {}

bool ImportSession::NeedsReading(std::optional<WeightUnit> unit) const {
    return !file_ || (file_->TookTheUnitGiven() && unit != readWith_);
}

void ImportSession::Read(std::optional<WeightUnit> unit, const ReadProgress& progress) {
    RefuseWhatIsNotAFile(path_, ImportInput::File);
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        throw EUnreadableFile(path_, std::strerror(errno));
    }
    file_ = reader_(in, unit, progress);
    readWith_ = unit;
}

void ImportSession::Plan(bool replaceDiffering) {
    plan_ = file_ ? PlanImport(file_->days, entries_, replaceDiffering) : ImportPlan{};
}

ImportPreview ImportSession::Preview(const std::string& fileName) const {
    return PreviewOf(fileName, file_ ? &*file_ : nullptr, plan_);
}

std::string ImportSession::Summary() const {
    return ImportSummary(file_.value(), plan_);
}

void ImportSession::Apply() {
    if (file_ && !plan_.ChangesNothing()) {
        ApplyImportPlan(log_, plan_);
    }
}

}  // namespace csv
