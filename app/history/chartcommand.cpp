/*
 * Draws the History chart to a picture file without a window. It checks that the log exists and
 * reads each day's date and weight through a table on the given engine. It then passes them to a
 * DailyTrend and saves the scene with the application's palette and font. A GUI application is
 * made only when none exists, runs offscreen and lives until the command returns. Exceptions from
 * reading or drawing become a message on err and exit code 1.
 */
#include "history/chartcommand.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "db/ttable.h"
#include "history/historylog.h"
#include "history/historypicture.h"

namespace {

constexpr int kFailed = 1;

// The platform's notes about a desktop session that a command does not need
// (no runtime folder, no display): the command says what went wrong itself.
void OnlyFatalMessages(QtMsgType type, const QMessageLogContext& /*context*/,
                       const QString& message) {
    // Drops every message that is not fatal.
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(message), stderr);
    }
}

// Drawing text needs a GUI application; without a window it runs offscreen.
std::unique_ptr<QGuiApplication> OffscreenApplication() {
    // When an application already runs, it is used as it is and nothing is returned.
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    qInstallMessageHandler(OnlyFatalMessages);
    // Set before the application is built, because the platform is chosen when it starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication needs argc and argv to stay valid for its whole life, which
    // outlasts this function.
    static int argc = 1;
    static char name[] = "Bodelog";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

std::vector<history::DayWeight> ReadLog(const std::string& path,
                                        const std::function<db::Engine&()>& engine) {
    db::TTable table(engine);
    // Only the two fields the chart needs are declared before the table is opened.
    table.AddDateField("DATE");
    table.AddFloatField("WEIGHT");
    table.SetTableName(path);
    table.Open();
    return ReadDayWeights(table);
}

int Fail(std::ostream& err, const std::string& message) {
    err << "Bodelog: " << message << '\n';
    return kFailed;
}

}  // namespace

int RunChartCommand(const ChartRequest& request, const std::function<db::Engine&()>& engine,
                    std::ostream& out, std::ostream& err) {
    if (!std::filesystem::is_regular_file(request.logPath)) {
        return Fail(err, "the log '" + request.logPath + "' does not exist.");
    }
    try {
        const std::vector<history::DayWeight> entries = ReadLog(request.logPath, engine);
        // Made after the log is read and kept in scope until the picture is saved; a null pointer
        // means the running application is used.
        const auto application = OffscreenApplication();
        history::DailyTrend log;
        log.Update(entries);
        HistoryScene scene;
        scene.log = &log;
        // The preset is resolved against the log's first day and its number of days.
        scene.range = history::PresetRange(request.range, log.FirstDay(), log.Days());
        SaveHistoryPicture(QString::fromStdString(request.picturePath), scene,
                           QSize(request.width, request.height), QGuiApplication::palette(),
                           QGuiApplication::font());
        // Prints "charted 1 day" or, for example, "charted 40 days".
        out << "charted " << entries.size() << (entries.size() == 1 ? " day" : " days") << " to "
            << request.picturePath << '\n';
        return 0;
    } catch (const std::exception& error) {
        return Fail(err, error.what());
    }
}
