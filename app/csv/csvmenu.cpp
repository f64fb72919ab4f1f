/*
 * Drives the export and import menu commands. Export offers a file in the documents folder named
 * after the log's person, writes every entry and reports the count. Import asks for a file, may
 * widen a Fitbit file to its folder, and then ImportRun reads, plans and previews again whenever
 * the dialog's options change. Only after OK does it back up the log, when days are replaced, and
 * apply the plan.
 */
#include "csv/csvmenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRadioButton>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "core/getname.h"
#include "csv/csvexport.h"
#include "csv/importsession.h"
#include "csv/logcsv.h"
#include "csv/timportdlg.h"
#include "db/ttable.h"
#include "importers/fitbitweight.h"
#include "importers/importread.h"
#include "sysutils/numberformat.h"
#include "vcl/application.h"
#include "vcl/progressrun.h"

namespace {

constexpr const char* kExport = "Export";
constexpr const char* kImport = "Import";

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The settings the file is read with: the locale's and the log's today.
csv::ReadSettings LocaleSettings(std::chrono::sys_days today) {
    csv::ReadSettings settings;
    settings.decimalSeparator = sysutils::DecimalSeparator();
    settings.shortDatePattern = QLocale::system().dateFormat(QLocale::ShortFormat).toStdString();
    settings.today = today;
    return settings;
}

csv::WeightUnit ChosenUnit(const TImportDlg& dialog) {
    if (dialog.KilogramsButton->isChecked()) {
        return csv::WeightUnit::Kilograms;
    }
    // Pounds when neither the kilograms nor the stones button is checked.
    return dialog.StonesButton->isChecked() ? csv::WeightUnit::Stones : csv::WeightUnit::Pounds;
}

// The reader picked (nothing: the file's content tells) and the weighing
// of a day with several that counts.
importers::ReadChoice ChosenRead(const TImportDlg& dialog) {
    // ReaderBox index 0 leaves the choice to the file's content, so index i picks ImportKinds()[i
    // - 1]; an index past the list also leaves kind unset.
    const int picked = dialog.ReaderBox->currentIndex();
    const auto kinds = importers::ImportKinds();
    importers::ReadChoice choice;
    if (picked > 0 && static_cast<std::size_t>(picked) <= kinds.size()) {
        choice.kind = &kinds[static_cast<std::size_t>(picked) - 1];
    }
    constexpr std::array<csv::SeveralADay, 3> kSeveral{
        csv::SeveralADay::Latest, csv::SeveralADay::Earliest, csv::SeveralADay::Mean};
    // SeveralBox items map in the order Latest, Earliest, Mean; index -1, no selection, counts as
    // 0, and an index above 2 makes at() throw.
    choice.several =
        kSeveral.at(static_cast<std::size_t>(std::max(0, dialog.SeveralBox->currentIndex())));
    return choice;
}

// In ImportKinds' order, so the names line up with the picked - 1 mapping in ChosenRead.
QStringList ReaderNames() {
    QStringList names;
    for (const importers::ImportKind& kind : importers::ImportKinds()) {
        names << QString::fromUtf8(kind.program.data(),
                                   static_cast<qsizetype>(kind.program.size()));
    }
    return names;
}

// The import session driven by the dialog: the file read (again when the
// reader or the weighing of the day changes, or the unit of weights that
// take the one chosen) under a progress window, and the preview following
// the options chosen.
class ImportRun {
public:
    // Members are initialised in declaration order, and session_ is built from settings_ and
    // choice_, so those two must stay declared before it.
    ImportRun(db::TTable& log, std::chrono::sys_days today, QWidget* window, const QString& path,
              TImportDlg& dialog)
        : window_(window),
          path_(path),
          dialog_(dialog),
          settings_(LocaleSettings(today)),
          choice_(ChosenRead(dialog)),
          session_(log, path.toStdString(), importers::ImportReader(settings_, choice_)) {}

    void Update() {
        const importers::ReadChoice choice = ChosenRead(dialog_);
        // The reader is replaced only when the picked kind or the several-a-day choice changed.
        if (choice.kind != choice_.kind || choice.several != choice_.several) {
            choice_ = choice;
            session_.SetReader(importers::ImportReader(settings_, choice_));
        }
        const csv::WeightUnit unit = ChosenUnit(dialog_);
        // The session decides whether the chosen unit calls for a new read; only then does the
        // progress window appear.
        if (session_.NeedsReading(unit)) {
            Read(unit);
        }
        // Planned on every update, since the replace box may have changed; the preview gets only
        // the file's name, not its folder.
        session_.Plan(dialog_.ReplaceBox->isChecked());
        dialog_.ShowPreview(session_.Preview(QFileInfo(path_).fileName().toStdString(),
                                             settings_.shortDatePattern));
    }

    bool ReplacesDays() const { return session_.ReplacesDays(); }
    void Apply() { session_.Apply(); }

private:
    void Read(csv::WeightUnit unit) {
        // One kilobyte is added so a small or empty file still gives a nonzero total: 2500 bytes
        // gives 2 + 1 = 3.
        const auto kilobytes = static_cast<int>(QFileInfo(path_).size() / 1024 + 1);
        vcl::ProgressRun progress(
            {kImport, "Reading " + QFileInfo(path_).fileName() + ".", "kilobytes read", kilobytes},
            window_);
        // Bytes read are reported in whole kilobytes, and progress.Step's result is handed back to
        // Read.
        session_.Read(unit, [&progress](std::uint64_t bytes) {
            return progress.Step(static_cast<int>(bytes / 1024));
        });
    }

    QWidget* window_;
    QString path_;
    TImportDlg& dialog_;
    csv::ReadSettings settings_;
    importers::ReadChoice choice_;
    csv::ImportSession session_;
};

// Fitbit exports a month to a file: one of a folder of them chosen offers
// the whole folder, read as one.
QString FileOrFitbitFolder(const QString& chosen) {
    const std::filesystem::path file = chosen.toStdString();
    if (!importers::IsFitbitWeightFileName(file.filename().string())) {
        return chosen;
    }
    // The user is asked only when the folder holds at least two Fitbit weight files; Yes, the
    // default button, returns the folder, No the file chosen.
    const std::size_t files = importers::FitbitWeightFiles(file.parent_path()).size();
    if (files < 2) {
        return chosen;
    }
    const QString folder = QDir::toNativeSeparators(FromStd(file.parent_path().string()));
    const vcl::ModalResult answer = vcl::Application().MessageBox(
        {QString("%1 is one of %2 Fitbit weight files in %3. Import them all as one?")
             .arg(FromStd(file.filename().string()))
             .arg(files)
             .arg(folder),
         kImport, vcl::MessageButtons::YesNo, vcl::MessageIcon::Information,
         vcl::ModalResult::Yes});
    return answer == vcl::ModalResult::Yes ? FromStd(file.parent_path().string()) : chosen;
}

}  // namespace

void ExportLog(db::TTable& log, const std::string& currentFile, QWidget* window) {
    log.CheckActive();
    // The suggested path is the documents folder plus GetName(currentFile) plus ".csv"; a log path
    // with no dot suggests just ".csv".
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const std::optional<QString> chosen = vcl::Application().RunSaveDialog(
        {"Bodelog Export", "CSV file|*.csv", "csv",
         documents.filePath(FromStd(GetName(currentFile)) + ".csv")},
        window);
    if (!chosen) {
        return;
    }
    // The entries are read once, so the count in the message is the number written.
    const std::vector<csv::LogEntry> entries = csv::ReadLogEntries(log);
    csv::WriteExportFile(chosen->toStdString(), entries);
    vcl::Application().MessageBox({QString("%1 %2 exported to %3.")
                                       .arg(entries.size())
                                       .arg(entries.size() == 1 ? "day" : "days")
                                       .arg(QDir::toNativeSeparators(*chosen)),
                                   kExport, vcl::MessageButtons::OK, vcl::MessageIcon::Information,
                                   vcl::ModalResult::OK});
}

void ImportIntoLog(db::TTable& log, const std::function<std::chrono::sys_days()>& today,
                   units::UnitSystem unit, QWidget* window,
                   const std::function<void(const std::string& path)>& backUpLog) {
    log.CheckActive();
    const std::optional<QString> chosen = vcl::Application().RunOpenDialog(
        {"Bodelog Import", "Weight file|*.csv;*.txt;*.json;*.xml;*.zip|All files|*", "csv", true},
        window);
    if (!chosen) {
        return;
    }
    const QString path = FileOrFitbitFolder(*chosen);
    TImportDlg dialog(window);
    dialog.SetReaders(ReaderNames());
    // Kilograms are preselected when the display unit is metric.
    dialog.KilogramsButton->setChecked(unit == units::UnitSystem::Metric);
    ImportRun run(log, today(), window, path, dialog);
    // The first update runs before the dialog is shown, so it opens with a preview; the handler
    // captures run by reference, and run lives until this function returns.
    run.Update();
    dialog.OptionsChanged = [&run] { run.Update(); };
    if (vcl::Application().ShowModal(dialog) != vcl::ModalResult::OK) {
        return;
    }
    // The backup runs only after OK and only when days are replaced; cancelling leaves the log
    // untouched.
    if (run.ReplacesDays()) {
        backUpLog(log.TableName());
    }
    run.Apply();
}
