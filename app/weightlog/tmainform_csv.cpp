// The main window's CSV handlers: File > Export... writes the open log as a
// CSV file, File > Import... reads one into it after a preview. Both items
// are enabled only while a log is open.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRadioButton>
#include <QStandardPaths>

#include <optional>

#include "csv/csvexport.h"
#include "csv/importsession.h"
#include "csv/logcsv.h"
#include "db/datasetobserver.h"
#include "shell/tmainform.h"
#include "sysutils/numberformat.h"
#include "vcl/progressrun.h"
#include "weightlog/getname.h"
#include "weightlog/timportdlg.h"

namespace {

constexpr const char* kExport = "Export";
constexpr const char* kImport = "Import";

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Enables the menu items that need an open log whenever it opens or closes.
class LogItems : public db::DataSetObserver {
public:
    LogItems(db::TTable& table, std::vector<QAction*> items)
        : table_(table), items_(std::move(items)) {
        table_.AttachObserver(*this);
        ActiveChanged();
    }
    ~LogItems() override { table_.DetachObserver(*this); }
    LogItems(const LogItems&) = delete;
    LogItems& operator=(const LogItems&) = delete;

    void ActiveChanged() override {
        for (QAction* item : items_) {
            item->setEnabled(table_.Active());
        }
    }

private:
    db::TTable& table_;
    std::vector<QAction*> items_;
};

// The settings the file is read with: the locale's and the log's today.
csv::ReadSettings LocaleSettings(const TMainForm& form) {
    csv::ReadSettings settings;
    settings.decimalSeparator = sysutils::DecimalSeparator();
    settings.shortDatePattern = QLocale::system().dateFormat(QLocale::ShortFormat).toStdString();
    settings.today = form.Today();
    return settings;
}

// The import session driven by the dialog: the file read (again only when
// a plain file's unit changes) under a progress window, and the preview
// following the options chosen.
class ImportRun {
public:
    ImportRun(TMainForm& form, const QString& path, TImportDlg& dialog)
        : form_(form),
          path_(path),
          dialog_(dialog),
          session_(form.Table1, path.toStdString(), csv::CsvDayReader(LocaleSettings(form))) {}

    void Update() {
        const csv::WeightUnit unit = dialog_.KilogramsButton->isChecked()
                                         ? csv::WeightUnit::Kilograms
                                         : csv::WeightUnit::Pounds;
        if (session_.NeedsReading(unit)) {
            Read(unit);
        }
        session_.Plan(dialog_.ReplaceBox->isChecked());
        dialog_.ShowPreview(session_.Preview(QFileInfo(path_).fileName().toStdString()));
    }

    void Apply() { session_.Apply(); }

private:
    void Read(csv::WeightUnit unit) {
        const auto kilobytes = static_cast<int>(QFileInfo(path_).size() / 1024 + 1);
        vcl::ProgressRun progress(
            {kImport, "Reading " + QFileInfo(path_).fileName() + ".", "kilobytes read", kilobytes},
            &form_);
        session_.Read(unit, [&progress](std::uint64_t bytes) {
            return progress.Step(static_cast<int>(bytes / 1024));
        });
    }

    TMainForm& form_;
    QString path_;
    TImportDlg& dialog_;
    csv::ImportSession session_;
};

}  // namespace

void TMainForm::BindLogItems() {
    logItems_ = std::make_unique<LogItems>(Table1, std::vector<QAction*>{Export1, Import1});
}

void TMainForm::Export1Click() {
    Table1.CheckActive();
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const std::optional<QString> chosen = vcl::Application().RunSaveDialog(
        {"Bodelog Export", "CSV file|*.csv", "csv",
         documents.filePath(FromStd(GetName(CurrentFile())) + ".csv")},
        this);
    if (!chosen) {
        return;
    }
    const std::vector<csv::LogEntry> entries = csv::ReadLogEntries(Table1);
    csv::WriteExportFile(chosen->toStdString(), entries);
    vcl::Application().MessageBox({QString("%1 %2 exported to %3.")
                                       .arg(entries.size())
                                       .arg(entries.size() == 1 ? "day" : "days")
                                       .arg(QDir::toNativeSeparators(*chosen)),
                                   kExport, vcl::MessageButtons::OK, vcl::MessageIcon::Information,
                                   vcl::ModalResult::OK});
}

void TMainForm::Import1Click() {
    Table1.CheckActive();
    const std::optional<QString> chosen =
        vcl::Application().RunOpenDialog({"Bodelog Import", "CSV file|*.csv", "csv", true}, this);
    if (!chosen) {
        return;
    }
    TImportDlg dialog(this);
    dialog.KilogramsButton->setChecked(DisplayUnit() == units::UnitSystem::Metric);
    ImportRun run(*this, *chosen, dialog);
    run.Update();
    dialog.OptionsChanged = [&run] { run.Update(); };
    if (vcl::Application().ShowModal(dialog) != vcl::ModalResult::OK) {
        return;
    }
    run.Apply();
}
