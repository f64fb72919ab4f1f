/*
 * Runs the export and the import for the command line. Each opens the log through LogTable, does
 * its work inside a try, and turns an exception into one "Bodelog: " line on err with exit code 1.
 * The import goes through its steps in a fixed order: log exists, file read, unit contradiction,
 * plan, every line refused, long fill, backup, apply. When data already reached the disk (an
 * export not confirmed flushed, an import partly saved), the summary is printed with a warning and
 * the code is 0.
 */
#include "csv/csvcommands.h"

#include <filesystem>

#include "csv/csvexport.h"
#include "csv/importpreview.h"
#include "csv/importsession.h"
#include "csv/isodate.h"
#include "csv/logcsv.h"
#include "db/engine.h"
#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "db/ttable.h"
#include "fileio/filereplace.h"

namespace csv {

namespace {

constexpr int kFailed = 1;

// The log's dataset with the fields and the range the program gives it.
class LogTable {
public:
    // The WEIGHT range 0 to 999.5 matches weights::kLightest and kHeaviest; both fields and the
    // table name are set before Open is called.
    LogTable(const std::string& path, const std::function<db::Engine&()>& engine) : table_(engine) {
        table_.AddDateField("DATE");
        db::TFloatField* weight = table_.AddFloatField("WEIGHT");
        weight->SetRequired(true);
        weight->SetMinValue(0);
        weight->SetMaxValue(999.5);
        table_.SetTableName(path);
        table_.Open();
    }

    db::TTable& operator*() { return table_; }

private:
    db::TTable table_;
};

int Fail(CommandStreams streams, const std::string& message) {
    streams.err << "Bodelog: " << message << '\n';
    return kFailed;
}

// The unit given that the file's own contradicts, said as a sentence.
std::optional<std::string> Contradiction(const std::string& path, const FileDays& file,
                                         std::optional<WeightUnit> given) {
    if (!given) {
        return std::nullopt;
    }
    // Any unit the file names that differs from the given one is a contradiction; a file naming no
    // unit, or an absent --units, never contradicts.
    for (const WeightUnit named : file.namedUnits) {
        if (named != *given) {
            return "'" + path + "' says its weights are in " + NamedUnitsText(file) + ": --units " +
                   UnitSymbol(*given) + " contradicts it.";
        }
    }
    return std::nullopt;
}

// "Libra export (kg): imported ..." for another program's export, with
// the unit it names or else the one given.
std::string SummaryOf(const FileDays& file, std::optional<WeightUnit> given,
                      const std::string& summary) {
    if (file.kind != FileKind::OtherProgram) {
        return summary;
    }
    // The file's named units win over --units; when neither gives one, the parentheses are left
    // out.
    std::string unit = NamedUnitsText(file);
    if (unit.empty() && given) {
        unit = UnitSymbol(*given);
    }
    return file.program + " export" + (unit.empty() ? "" : " (" + unit + ")") + ": " + summary;
}

// A plain list whose every line was refused may be no list at all.
std::string UnknownKindHint(const FileDays& file, const std::string& knownPrograms) {
    // Only a plain list gets the hint, and only when there are programs to list; the text begins
    // with ". " because it continues the summary it is appended to.
    if (file.kind != FileKind::Plain || knownPrograms.empty()) {
        return "";
    }
    return ". If the file is another program's export, it is not one Bodelog knows: it reads "
           "Bodelog's own CSV, plain lists and the exports of " +
           knownPrograms;
}

std::string LongFillRefusal(const ImportPlan& plan) {
    return "the import would fill " + std::to_string(plan.longestFill) + " days in a row from " +
           IsoDateText(plan.longestFillStart) +
           " with one weight. Give --fill-long-gaps to import it all the same.";
}

// Work that reached the disk succeeded, even when something after it failed.
int SucceedWithWarning(CommandStreams streams, const std::string& warning) {
    streams.err << "Bodelog: warning: " << warning << '\n';
    return 0;
}

}  // namespace

int RunExportCommand(const std::string& logPath, const std::string& csvPath,
                     const std::function<db::Engine&()>& engine, CommandStreams streams) {
    try {
        LogTable log(logPath, engine);
        const std::vector<LogEntry> entries = ReadLogEntries(*log);
        // A lambda so that the same line is printed both on full success and when the file was
        // replaced but not confirmed stored.
        const auto summary = [&] {
            streams.out << "exported " << entries.size() << (entries.size() == 1 ? " day" : " days")
                        << " to " << csvPath << '\n';
        };
        try {
            WriteExportFile(csvPath, entries);
        } catch (const fileio::ReplacedNotFlushed& error) {
            summary();
            return SucceedWithWarning(streams, csvPath + " is written, but the disk did not " +
                                                   "confirm that it is stored (" + error.what() +
                                                   ").");
        }
        summary();
        return 0;
    } catch (const std::exception& error) {
        return Fail(streams, error.what());
    }
}

int RunImportCommand(const std::string& path, const std::string& logPath,
                     const ImportOptions& options, const PathReader& reader,
                     const std::function<db::Engine&()>& engine,
                     const std::function<void(const std::string& path)>& backUpLog,
                     CommandStreams streams) {
    // Checked before LogTable opens anything, so an import never creates a log.
    if (!std::filesystem::is_regular_file(logPath)) {
        return Fail(streams, "the log '" + logPath +
                                 "' does not exist, and an import never creates one. Create it "
                                 "first: start Bodelog and choose File > New, then import into "
                                 "the new log.");
    }
    try {
        LogTable log(logPath, engine);
        ImportSession session(*log, path, reader);
        session.Read(options.unit);
        const FileDays& file = *session.File();
        // The file's named units are only known after Read, so the contradiction is checked here,
        // before any planning.
        if (const auto contradiction = Contradiction(path, file, options.unit)) {
            return Fail(streams, *contradiction);
        }
        session.Plan(options.replace);
        if (session.RefusedEveryLine()) {
            return Fail(streams, SummaryOf(file, options.unit, session.Summary()) +
                                     UnknownKindHint(file, options.knownPrograms));
        }
        const ImportPlan& plan = session.Planned();
        if (plan.longestFill > kLongestQuietFill && !options.fillLongGaps) {
            return Fail(streams, LongFillRefusal(plan));
        }
        // The backup runs only when the session changes the log; if backUpLog throws, the outer
        // handler reports it and Apply is never reached.
        if (session.ChangesTheLog()) {
            backUpLog(logPath);
        }
        try {
            session.Apply();
        } catch (const db::EDBPartlySaved& error) {
            streams.out << SummaryOf(file, options.unit, session.Summary()) << '\n';
            return SucceedWithWarning(streams, error.what());
        }
        streams.out << SummaryOf(file, options.unit, session.Summary()) << '\n';
        return 0;
    } catch (const EUnitNeeded&) {
        return Fail(streams, "'" + path +
                                 "' does not say whether its weights are in pounds, kilograms "
                                 "or stones: give its unit with --units lb, --units kg or "
                                 "--units st.");
    } catch (const EUnreadableFile& error) {
        return Fail(streams, "cannot read '" + path + "': " + error.Reason());
    } catch (const std::exception& error) {
        return Fail(streams, error.what());
    }
}

}  // namespace csv
