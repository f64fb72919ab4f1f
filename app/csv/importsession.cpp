/*
 * Runs one import against an open log. The constructor reads the log's entries once. Read fills
 * file_ through the path reader, Plan compares file_ with those entries, Preview and Summary
 * describe the result, and Apply writes the plan. Read leaves the previous plan in place, so Plan
 * has to follow each Read before Preview or Apply.
 */
#include "csv/importsession.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "csv/importinput.h"
#include "csv/logcsv.h"

namespace csv {

DayReader CsvDayReader(ReadSettings settings) {
    // The settings are captured by value and the lambda is mutable, so each call sets the unit on
    // its own copy before ReadCsv.
    return [settings](std::istream& in, std::optional<WeightUnit> unit,
                      const ReadProgress& progress) mutable {
        settings.unit = unit;
        return ReadCsv(in, settings, progress);
    };
}

PathReader FileReader(DayReader reader) {
    return [reader = std::move(reader)](const std::string& path, std::optional<WeightUnit> unit,
                                        const ReadProgress& progress) {
        // Only ImportInput::File is allowed here, while Read allows a folder. So a folder reaching
        // this stream-based reader is refused before it is opened.
        RefuseWhatIsNotAFile(path, ImportInput::File);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // errno still holds the reason the open failed, and strerror turns it into the text
            // Reason() returns.
            throw EUnreadableFile(path, std::strerror(errno));
        }
        return reader(in, unit, progress);
    };
}

ImportSession::ImportSession(db::TTable& log, std::string path, DayReader reader)
    : ImportSession(log, std::move(path), FileReader(std::move(reader))) {}

ImportSession::ImportSession(db::TTable& log, std::string path, PathReader reader)
    : log_(log),
      path_(std::move(path)),
      reader_(std::move(reader)),
      entries_(ReadLogEntries(log)) {}

void ImportSession::SetReader(PathReader reader) {
    reader_ = std::move(reader);
    file_.reset();
    plan_ = {};
}

bool ImportSession::NeedsReading(std::optional<WeightUnit> unit) const {
    // A read is needed when none succeeded, or when the file took the unit given and another unit
    // is now asked for. A file whose weights carry their own unit is never read again for a unit
    // change.
    return !file_ || (file_->TookTheUnitGiven() && unit != readWith_);
}

void ImportSession::Read(std::optional<WeightUnit> unit, const ReadProgress& progress) {
    // A FIFO or a device would never end: refused before anything is read.
    // A folder goes on to the reader, which says whether it takes one.
    RefuseWhatIsNotAFile(path_, ImportInput::FileOrFolder);
    // Clearing first means a reader that throws leaves file_ empty, so NeedsReading asks for a
    // read again.
    file_.reset();
    file_ = reader_(path_, unit, progress);
    // The unit is recorded so that NeedsReading can compare it with the next one asked for.
    readWith_ = unit;
}

void ImportSession::Plan(bool replaceDiffering) {
    plan_ = file_ ? PlanImport(file_->days, entries_, replaceDiffering) : ImportPlan{};
}

ImportPreview ImportSession::Preview(const std::string& fileName,
                                     const std::string& datePattern) const {
    std::optional<double> newest;
    if (!entries_.empty()) {
        // entries_ is oldest first, so its last entry is the log's newest weight.
        newest = entries_.back().pounds;
    }
    return PreviewOf(fileName, File(), plan_, {datePattern, newest});
}

std::string ImportSession::Summary() const {
    // value() throws std::bad_optional_access when no read succeeded, so this must only follow a
    // read that was not cancelled.
    return ImportSummary(file_.value(), plan_);
}

void ImportSession::Apply() {
    if (file_ && !plan_.ChangesNothing()) {
        ApplyImportPlan(log_, plan_);
    }
}

}  // namespace csv
