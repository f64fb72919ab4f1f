#include "csv/csvcommands.h"

#include <filesystem>

#include "csv/csvexport.h"
#include "csv/importsession.h"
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

int RunImportCommand(const std::string& csvPath, const std::string& logPath, ReadSettings settings,
                     bool replace, const std::function<db::Engine&()>& engine,
                     CommandStreams streams) {
    if (!std::filesystem::is_regular_file(logPath)) {
        return Fail(streams, "the log '" + logPath +
                                 "' does not exist, and an import never creates one. Create it "
                                 "first: start Bodelog and choose File > New, then import into "
                                 "the new log.");
    }
    try {
        LogTable log(logPath, engine);
        ImportSession session(*log, csvPath, CsvDayReader(settings));
        session.Read(settings.unit);
        session.Plan(replace);
        if (session.RefusedEveryLine()) {
            return Fail(streams, session.Summary());
        }
        try {
            session.Apply();
        } catch (const db::EDBPartlySaved& error) {
            streams.out << session.Summary() << '\n';
            return SucceedWithWarning(streams, error.what());
        }
        streams.out << session.Summary() << '\n';
        return 0;
    } catch (const EUnitNeeded&) {
        return Fail(streams, "'" + csvPath +
                                 "' is a plain list of dates and weights: give its unit with "
                                 "--units lb or --units kg.");
    } catch (const EUnreadableFile& error) {
        return Fail(streams, "cannot read '" + csvPath + "': " + error.Reason());
    } catch (const std::exception& error) {
        return Fail(streams, error.what());
    }
}

}  // namespace csv
