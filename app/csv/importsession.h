#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "csv/csvreader.h"
#include "csv/filedays.h"
#include "csv/importplan.h"
#include "csv/importpreview.h"
#include "csv/logentry.h"

namespace db {
class TTable;
}

// One import of a file into an open log, the same whether File > Import or
// --import runs it: the file opened and read (with progress and cancel),
// the plan against the log, what the preview shows, and the change made.
// A reader of any kind of file plugs in as a DayReader.
namespace csv {

// Reads a file's stream into its days, its weights in unit when they carry
// none of their own; nothing when progress cancelled the read.
using DayReader = std::function<std::optional<FileDays>(
    std::istream& in, std::optional<WeightUnit> unit, const ReadProgress& progress)>;

// Reads the file or folder at a path, as a DayReader reads a stream.
using PathReader = std::function<std::optional<FileDays>(
    const std::string& path, std::optional<WeightUnit> unit, const ReadProgress& progress)>;

// The CSV reader with the locale's settings and today; the unit is each read's.
DayReader CsvDayReader(ReadSettings settings);

// A DayReader given the file opened at the path; throws EUnreadableFile.
PathReader FileReader(DayReader reader);

// A file that cannot be opened; what() says so as a sentence.
class EUnreadableFile : public EImportError {
public:
    EUnreadableFile(const std::string& path, std::string reason)
        : EImportError("Cannot read '" + path + "': " + reason), reason_(std::move(reason)) {}

    // Why, as the system says it.
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

class ImportSession {
public:
    // log: the open log's dataset, with the fields DATE and WEIGHT.
    ImportSession(db::TTable& log, std::string path, DayReader reader);
    ImportSession(db::TTable& log, std::string path, PathReader reader);

    // Another reader, or the same with other options: the file is read again.
    void SetReader(PathReader reader);

    // The file must be read first, again after a cancelled read, and again
    // when weights that take the unit given are to be read in another.
    bool NeedsReading(std::optional<WeightUnit> unit) const;
    // Throws EUnreadableFile, and what the reader throws (EUnitNeeded).
    void Read(std::optional<WeightUnit> unit, const ReadProgress& progress = {});
    void Plan(bool replaceDiffering);

    // datePattern: the short date format the first and last days are
    // shown in; ISO when empty.
    ImportPreview Preview(const std::string& fileName, const std::string& datePattern = {}) const;
    // The file as read; nothing before a read or after a cancelled one.
    const FileDays* File() const { return file_ ? &*file_ : nullptr; }
    const ImportPlan& Planned() const { return plan_; }
    // The one-line summary of a read that was not cancelled.
    std::string Summary() const;
    bool RefusedEveryLine() const { return file_ && file_->RefusedEveryLine(); }
    // Whether Apply would change the log at all, and whether it would
    // replace entries it holds.
    bool ChangesTheLog() const { return file_ && !plan_.ChangesNothing(); }
    bool ReplacesDays() const { return file_ && !plan_.replaced.empty(); }

    // Makes the planned change as one change of the log; nothing when the
    // reading was cancelled or the log holds the whole file already.
    void Apply();

private:
    db::TTable& log_;
    std::string path_;
    PathReader reader_;
    std::vector<LogEntry> entries_;  // the log's, oldest first
    std::optional<FileDays> file_;
    std::optional<WeightUnit> readWith_;
    ImportPlan plan_;
};

}  // namespace csv
