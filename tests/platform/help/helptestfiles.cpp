/*
 * Builds help files for tests. PackHelpFile writes alias and text pairs into a sources folder,
 * lists them in a Qt resource collection file, and runs rcc to compile them into one binary
 * resource file, whose path it returns. WriteHelpFile turns TestTopic entries into one HTML page
 * each, adds a topic index formatted from a help::HelpManifest, and packs the result. Every
 * failure throws std::runtime_error.
 */
#include "helptestfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

#include "help/helpmanifest.h"
#include "help/helpsources.h"

namespace {

void WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    // Throws if the file cannot be opened or write reports an error; the text is stored as UTF-8.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace

QString PackHelpFile(const std::filesystem::path& folder, const QString& name,
                     const QList<std::pair<QString, QString>>& files) {
    const QDir sources(
        QString::fromStdString((folder / ("sources-" + name.toStdString())).string()));
    QDir().mkpath(sources.path());
    // The "/" prefix puts each file at the resource root under its alias.
    QString list = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    for (const auto& [alias, text] : files) {
        WriteFile(sources.filePath(alias), text);
        list += QStringLiteral("<file>%1</file>\n").arg(alias);
    }
    WriteFile(sources.filePath(QStringLiteral("help.qrc")),
              list + QStringLiteral("</qresource></RCC>\n"));
    const QString output = QDir(QString::fromStdString(folder.string())).filePath(name);
    // QProcess::execute returns the exit code, or -2 if the program cannot start and -1 if it
    // crashes, so each of these cases reaches the throw below.
    const int exitCode = QProcess::execute(QStringLiteral(BODELOG_RCC),
                                           {QStringLiteral("--binary"), QStringLiteral("--output"),
                                            output, sources.filePath(QStringLiteral("help.qrc"))});
    if (exitCode != 0) {
        throw std::runtime_error("rcc failed for " + name.toStdString());
    }
    return output;
}

QString WriteHelpFile(const std::filesystem::path& folder, const QString& name,
                      const QList<TestTopic>& topics) {
    help::HelpManifest manifest{QStringLiteral("Test Help"), {}, {}};
    QList<std::pair<QString, QString>> files;
    for (const TestTopic& topic : topics) {
        manifest.topics.push_back({topic.file, topic.title, topic.contexts, topic.keywords});
        // The title fills both %1 places, the page title and the heading.
        files.push_back({topic.file, QStringLiteral("<html><head><title>%1</title></head>"
                                                    "<body><h1>%1</h1>%2</body></html>")
                                         .arg(topic.title, topic.body)});
    }
    // Added after the loop, so the index is formatted from the manifest with every topic in it.
    files.push_back({help::kTopicIndexName, help::FormatTopicIndex(manifest)});
    return PackHelpFile(folder, name, files);
}

QString RealHelpFile() {
    return QStringLiteral(BODELOG_HELP_DIR "/Bodeloghlp.hlp");
}

QList<int> ProgramContexts() {
    // 2 and 3 are left out; with 4 to 29 added, the list holds 27 numbers.
    QList<int> contexts{1};
    // 27 the History page, 28 Options > Colours, 29 the import dialog's
    // "Read as": the other programs' exports.
    for (int context = 4; context <= 29; ++context) {
        contexts.push_back(context);
    }
    return contexts;
}
