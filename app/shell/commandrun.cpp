/*
 * Carries out the command-line forms that need no window, mapping the parsed options onto the csv,
 * importers and history commands. Each command gets the output streams and the database engine as
 * a function; an import also gets a reader set from the system locale and a step that backs up the
 * log.
 */
#include "shell/commandrun.h"

#include <QLocale>

#include "backup/backupstore.h"
#include "csv/csvcommands.h"
#include "db/engineloader.h"
#include "history/chartcommand.h"
#include "importers/importkinds.h"
#include "importers/importread.h"
#include "sysutils/localtime.h"

namespace {

// Handed to the commands as a function, so they call it themselves rather than receive an engine.
db::Engine& ProgramEngine() {
    return db::DatabaseEngine();
}

csv::ReadSettings LocaleSettings() {
    const QLocale locale = QLocale::system();
    csv::ReadSettings settings;
    const char separator = locale.decimalPoint().at(0).toLatin1();
    settings.decimalSeparator = separator == 0 ? '.' : separator;
    settings.shortDatePattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
    settings.today = sysutils::LocalTimeNow().day;
    return settings;
}

// No --units stays empty, which the help describes as acceptable only for a file that says its
// unit. Pounds falls out of the switch like any value not listed, and SeveralOf does the same with
// Latest.
std::optional<csv::WeightUnit> UnitOf(std::optional<CommandUnit> unit) {
    if (!unit) {
        return std::nullopt;
    }
    switch (*unit) {
        case CommandUnit::Kilograms:
            return csv::WeightUnit::Kilograms;
        case CommandUnit::Stones:
            return csv::WeightUnit::Stones;
        case CommandUnit::Pounds:
            break;
    }
    return csv::WeightUnit::Pounds;
}

csv::SeveralADay SeveralOf(CommandSeveral several) {
    switch (several) {
        case CommandSeveral::Earliest:
            return csv::SeveralADay::Earliest;
        case CommandSeveral::Mean:
            return csv::SeveralADay::Mean;
        case CommandSeveral::Latest:
            break;
    }
    return csv::SeveralADay::Latest;
}

void BackUpLog(const std::string& path) {
    backup::BackupStore::FromEnvironment().MakeBeforeReplacing(path, backup::LocalTimeNow());
}

int RunImport(const CommandLine& command, const csv::CommandStreams& streams) {
    // Without --from the kind is null, and the reader tells the kind from the file's content.
    const importers::ImportKind* kind =
        command.from ? importers::ImportKindNamed(*command.from) : nullptr;
    const csv::PathReader reader =
        importers::ImportReader(LocaleSettings(), {kind, SeveralOf(command.several)});
    return csv::RunImportCommand(
        command.csvPath, *command.logPath,
        {UnitOf(command.unit), command.replace, command.fillLongGaps, importers::KnownPrograms()},
        reader, ProgramEngine, BackUpLog, streams);
}

}  // namespace

int RunCommand(const CommandLine& command, std::ostream& out, std::ostream& err) {
    const csv::CommandStreams streams{out, err};
    switch (command.kind) {
        case CommandKind::Help:
            out << CommandLineHelp();
            return 0;
        case CommandKind::Export:
            // logPath is always set for Export, Import and Chart, since the parser takes it with
            // TakePath in each.
            return csv::RunExportCommand(*command.logPath, command.csvPath, ProgramEngine, streams);
        case CommandKind::Import:
            return RunImport(command, streams);
        case CommandKind::Chart:
            return RunChartCommand({*command.logPath, command.picturePath, command.range,
                                    command.width, command.height},
                                   ProgramEngine, out, err);
        // main never sends Start here; it returns 0 having done nothing.
        case CommandKind::Start:
            break;
    }
    return 0;
}
