#include "shell/commandrun.h"

#include <QLocale>

#include "csv/csvcommands.h"
#include "db/engineloader.h"
#include "history/chartcommand.h"
#include "sysutils/localtime.h"

namespace {

csv::ReadSettings LocaleSettings(const CommandLine& command) {
    const QLocale locale = QLocale::system();
    csv::ReadSettings settings;
    const char separator = locale.decimalPoint().at(0).toLatin1();
    settings.decimalSeparator = separator == 0 ? '.' : separator;
    settings.shortDatePattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
    settings.today = sysutils::LocalTimeNow().day;
    if (command.unit) {
        settings.unit = *command.unit == CommandUnit::Kilograms ? csv::WeightUnit::Kilograms
                                                                : csv::WeightUnit::Pounds;
    }
    return settings;
}

db::Engine& ProgramEngine() {
    return db::DatabaseEngine();
}

}  // namespace

int RunCommand(const CommandLine& command, std::ostream& out, std::ostream& err) {
    const csv::CommandStreams streams{out, err};
    switch (command.kind) {
        case CommandKind::Help:
            out << CommandLineHelp();
            return 0;
        case CommandKind::Export:
            return csv::RunExportCommand(*command.logPath, command.csvPath, ProgramEngine, streams);
        case CommandKind::Import:
            return csv::RunImportCommand(command.csvPath, *command.logPath, LocaleSettings(command),
                                         command.replace, ProgramEngine, streams);
        case CommandKind::Chart:
            return RunChartCommand({*command.logPath, command.picturePath, command.range,
                                    command.width, command.height},
                                   ProgramEngine, out, err);
        case CommandKind::Start:
            break;
    }
    return 0;
}
