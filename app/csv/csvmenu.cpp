#include "csv/csvmenu.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRadioButton>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "core/getname.h"
#include "csv/csvexport.h"
#include "csv/csvreader.h"
#include "csv/importplan.h"
#include "csv/logcsv.h"
#include "csv/timportdlg.h"
#include "db/ttable.h"
#include "sysutils/numberformat.h"
#include "vcl/application.h"
#include "vcl/progressrun.h"

namespace {

constexpr const char* kExport = "Export";
constexpr const char* kImport = "Import";

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

const char* KindText(csv::FileKind kind) {
    switch (kind) {
        case csv::FileKind::Export:
            return "a Bodelog export";
        case csv::FileKind::OpenScale:
            return "an openScale export";
        case csv::FileKind::Plain:
            break;
    }
    return "a plain file of dates and weights";
}

QString CountsText(const QString& fileName, const csv::FileDays& file,
                   const csv::ImportPlan& plan) {
    QString text = fileName + ": " + KindText(file.kind) + "\n\n";
    if (file.days.empty()) {
        text += "The file holds no entries: there is nothing to import.";
    } else {
        text += QString(
                    "New days: %1\nDays equal to the log's: %2\n"
                    "Days that differ from the log's: %3, %4\n"
                    "Days filled with the weight of the day before: %5")
                    .arg(plan.newDays)
                    .arg(plan.equalDays)
                    .arg(plan.differingDays)
                    .arg(plan.replaceDiffering ? "replaced by the file's" : "kept as they are")
                    .arg(plan.filledDays);
        if (file.repeatedDates > 0) {
            text += QString("\nLines whose date an earlier line had: %1 (the later one counts)")
                        .arg(file.repeatedDates);
        }
        if (plan.ChangesNothing()) {
            text += "\n\nThe log already holds everything in the file.";
        }
    }
    return text + QString("\nBad lines, skipped: %1").arg(file.badLineCount);
}

// One import from the file's choice to its change: the file read (again
// only when a plain file's unit changes), the plan for the options chosen,
// and the preview showing it.
class ImportRun {
public:
    ImportRun(db::TTable& table, const std::function<std::chrono::sys_days()>& today,
              QWidget* window, const QString& path, TImportDlg& dialog)
        : table_(table),
          today_(today),
          window_(window),
          path_(path),
          dialog_(dialog),
          log_(csv::ReadLogEntries(table)) {}

    void Update() {
        const csv::WeightUnit unit = dialog_.KilogramsButton->isChecked()
                                         ? csv::WeightUnit::Kilograms
                                         : csv::WeightUnit::Pounds;
        if (!file_ || (file_->kind == csv::FileKind::Plain && unit != readWith_)) {
            file_ = Read(unit);
            readWith_ = unit;
        }
        const QString name = QFileInfo(path_).fileName();
        if (!file_) {
            dialog_.ShowPreview(name + ": reading was cancelled; nothing will be imported.", {},
                                false);
            return;
        }
        dialog_.SetUnitChoice(file_->kind == csv::FileKind::Plain);
        plan_ = csv::PlanImport(file_->days, log_, dialog_.ReplaceBox->isChecked());
        dialog_.ShowPreview(CountsText(name, *file_, plan_), FromStd(csv::BadLineList(*file_)),
                            !plan_.ChangesNothing());
    }

    // Nothing when the file was not read or the log holds it all already.
    void Apply() {
        if (file_ && !plan_.ChangesNothing()) {
            csv::ApplyImportPlan(table_, plan_);
        }
    }

private:
    std::optional<csv::FileDays> Read(csv::WeightUnit unit) {
        std::ifstream in(path_.toStdString(), std::ios::binary);
        if (!in) {
            throw sysutils::Exception("Cannot read '" + path_.toStdString() +
                                      "': " + std::strerror(errno));
        }
        csv::ReadSettings settings;
        settings.decimalSeparator = sysutils::DecimalSeparator();
        settings.shortDatePattern =
            QLocale::system().dateFormat(QLocale::ShortFormat).toStdString();
        settings.unit = unit;
        settings.today = today_();
        const auto kilobytes = static_cast<int>(QFileInfo(path_).size() / 1024 + 1);
        vcl::ProgressRun progress(
            {kImport, "Reading " + QFileInfo(path_).fileName() + ".", "kilobytes read", kilobytes},
            window_);
        return csv::ReadCsv(in, settings, [&progress](std::uint64_t bytes) {
            return progress.Step(static_cast<int>(bytes / 1024));
        });
    }

    db::TTable& table_;
    const std::function<std::chrono::sys_days()>& today_;
    QWidget* window_;
    QString path_;
    TImportDlg& dialog_;
    std::vector<csv::LogEntry> log_;
    std::optional<csv::FileDays> file_;
    csv::WeightUnit readWith_ = csv::WeightUnit::Pounds;
    csv::ImportPlan plan_;
};

}  // namespace

void ExportLog(db::TTable& log, const std::string& currentFile, QWidget* window) {
    log.CheckActive();
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const std::optional<QString> chosen = vcl::Application().RunSaveDialog(
        {"Bodelog Export", "CSV file|*.csv", "csv",
         documents.filePath(FromStd(GetName(currentFile)) + ".csv")},
        window);
    if (!chosen) {
        return;
    }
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
                   units::UnitSystem unit, QWidget* window) {
    log.CheckActive();
    const std::optional<QString> chosen =
        vcl::Application().RunOpenDialog({"Bodelog Import", "CSV file|*.csv", "csv", true}, window);
    if (!chosen) {
        return;
    }
    TImportDlg dialog(window);
    dialog.KilogramsButton->setChecked(unit == units::UnitSystem::Metric);
    ImportRun run(log, today, window, *chosen, dialog);
    run.Update();
    dialog.OptionsChanged = [&run] { run.Update(); };
    if (vcl::Application().ShowModal(dialog) != vcl::ModalResult::OK) {
        return;
    }
    run.Apply();
}
