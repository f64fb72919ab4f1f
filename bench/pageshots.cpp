// Takes a picture of each page of the main window showing a realistic
// 400-day log (and of the History page over six years), and of each dialog
// as the program shows it, for the README and for looking the forms over:
//   pageshots <output folder> [metric]
// It works in a temporary home, so no real settings or logs are touched.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "backup/backupstore.h"
#include "benchhome.h"
#include "shell/programforms.h"
#include "shell/settingsstore.h"
#include "shell/taboutbox.h"
#include "shell/tmainform.h"
#include "vcl/application.h"
#include "weightlog/tnewfiledlg.h"
#include "weightlog/ttodaysweightdlg.h"
#include "weightloggenerator.h"

namespace {

bool Save(QWidget& window, const QString& file) {
    if (!window.grab().save(file)) {
        std::cerr << "cannot write " << file.toStdString() << "\n";
        return false;
    }
    return true;
}

// Photographs each modal window the program opens, once it has settled,
// and then closes it as Cancel would, so the action that opened it goes on
// to its end. The pictures are named in the order the windows come.
class ModalShots {
public:
    explicit ModalShots(QString folder) : folder_(std::move(folder)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(20);
    }

    // Runs the action; names the modal windows it opens, in their order.
    bool Take(const std::vector<QString>& names, const std::function<void()>& action) {
        names_.assign(names.begin(), names.end());
        action();
        return names_.empty() && ok_;
    }

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || names_.empty()) {
            return;
        }
        // A few looks at the same window before its picture: laid out,
        // painted, and a progress well under way.
        settled_ = modal == last_ ? settled_ + 1 : 0;
        last_ = modal;
        if (settled_ < 5) {
            return;
        }
        ok_ = Save(*modal, folder_ + "/" + names_.front() + ".png") && ok_;
        names_.pop_front();
        last_ = nullptr;
        if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
            progress->cancel();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    }

    QString folder_;
    QTimer timer_;
    std::deque<QString> names_;
    QWidget* last_ = nullptr;
    int settled_ = 0;
    bool ok_ = true;
};

// Chooses one file to import and photographs the import dialog it leads
// to, then cancels it.
class ImportShot : public vcl::ModalResponder {
public:
    ImportShot(QString file, QString picture)
        : file_(std::move(file)), picture_(std::move(picture)) {}

    vcl::ModalResult RunForm(QDialog& form) override {
        form.show();
        QApplication::processEvents();
        ok = Save(form, picture_);
        form.hide();
        return vcl::ModalResult::Cancel;
    }
    vcl::ModalResult ShowMessage(const vcl::MessageRequest&) override {
        return vcl::ModalResult::OK;
    }
    std::optional<QString> ChooseFile(const vcl::OpenDialogRequest&) override { return file_; }
    void HelpCommand(const QString&, int, const QString&) override {}

    bool ok = false;

private:
    QString file_;
    QString picture_;
};

// A file to import: a few days after the log's, one of them twice, and two
// lines that are no entries.
QString WriteImportSample(const std::filesystem::path& folder, std::chrono::sys_days newest) {
    const std::filesystem::path file = folder / "Pat from the scales.csv";
    std::ofstream out(file);
    out << "date,weight_lb,weight_kg\n";
    for (int day = 1; day <= 5; ++day) {
        const std::chrono::year_month_day date{newest - std::chrono::days{10 - day}};
        out << static_cast<int>(date.year()) << '-' << std::setw(2) << std::setfill('0')
            << static_cast<unsigned>(date.month()) << '-' << std::setw(2)
            << static_cast<unsigned>(date.day()) << ',' << 160 + day << ",0\n";
    }
    out << "yesterday,161.0,73.0\n2026-01-02,heavy,0\n";
    return QString::fromStdString(file.string());
}

// A copy of the log cut short, as a failed copy leaves one.
std::filesystem::path WriteDamagedCopy(const std::filesystem::path& log) {
    const std::filesystem::path damaged = log.parent_path() / "Pat damaged.db";
    std::filesystem::copy_file(log, damaged);
    std::filesystem::resize_file(damaged, std::filesystem::file_size(log) * 2 / 3);
    return damaged;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: pageshots <output folder> [metric]\n";
        return 2;
    }
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const bool pounds = argc < 3 || std::string(argv[2]) != "metric";
    const bench::BenchHome home;
    const std::filesystem::path log =
        bench::WriteWeightLog(home.path(), "Pat", 400, bench::LastEntry::Today);
    const SettingsStore settings;
    settings.SetRegInfo(1, log.string(), false, 0.0F);
    settings.SetRegInfo(2, "", false, 0.0F);
    settings.SetRegInfo(3, "", pounds, 0.0F);
    settings.SetRegInfo(4, "Pat", false, 165.0F);

    vcl::TApplication application;
    application.SetTitle("Bodelog");
    application.SetProgressDelay(std::chrono::milliseconds{0});
    const ProgramForms forms;
    TMainForm& form = forms.mainForm();
    form.show();
    QApplication::processEvents();
    form.Table1AfterPost();

    QDir().mkpath(output);
    auto* pages = form.findChild<QTabWidget*>("PageControl1");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        if (!Save(form, output + "/" + pages->widget(page)->objectName() + ".png")) {
            return 1;
        }
    }

    // The History page over six years of another log, as the README shows
    // it; then back to the first log for the dialogs.
    const std::filesystem::path years =
        bench::WriteWeightLog(home.path(), "Sam", 6 * 365 + 2, bench::LastEntry::Today);
    settings.SetRegInfo(4, "Sam", false, 165.0F);
    form.OpenLog(years.string());
    pages->setCurrentWidget(form.findChild<QWidget*>("History"));
    QApplication::processEvents();
    form.findChild<QAbstractButton*>("RangeAll")->click();
    QApplication::processEvents();
    if (!Save(form, output + "/HistoryYears.png")) {
        return 1;
    }
    form.OpenLog(log.string());
    pages->setCurrentIndex(0);
    QApplication::processEvents();

    // Each dialog as an action of the program opens it. Dialogs that other
    // parts of the program add get their line here.
    const auto today = form.Today;
    const std::vector<std::pair<std::vector<QString>, std::function<void()>>> dialogs{
        {{"TodaysWeightDlg"}, [] { vcl::Application().ShowModal(*TodaysWeightDlg); }},
        {{"EditWeightDlg"}, [&form] { form.EditWeightButtonClick(); }},
        {{"NewFileDlg"}, [&form] { form.New1Click(); }},
        {{"AboutBox"}, [&form] { form.About1Click(); }},
        // The marker passes today's entry once quietly; the second press
        // tells the user there is one.
        {{"MessageBox"},
         [&form] {
             form.AddTodayButtonClick();
             form.AddTodayButtonClick();
         }},
        // Three years away, the gap fill shows its progress; cancelled, it
        // says what was not done.
        {{"ProgressDlg", "FillCancelledBox"},
         [&form, &today] {
             form.Today = [&today] { return today() + std::chrono::days{3 * 365}; };
             form.AddTodayButtonClick();
             form.Today = today;
         }},
    };
    ModalShots shots(output);
    for (const auto& [names, action] : dialogs) {
        if (!shots.Take(names, action)) {
            std::cerr << "no picture of " << names.front().toStdString() << "\n";
            return 1;
        }
    }

    // The import's preview of a file chosen.
    ImportShot importShot(WriteImportSample(home.path(), today()), output + "/ImportDlg.png");
    application.SetResponder(&importShot);
    form.Import1Click();
    application.SetResponder(nullptr);
    if (!importShot.ok) {
        std::cerr << "no picture of the import\n";
        return 1;
    }

    // Two copies made a day apart, listed for restoring.
    const backup::BackupStore store = backup::BackupStore::FromEnvironment();
    backup::BackupTime made = backup::LocalTimeNow();
    store.Make(log, made);
    made.day -= std::chrono::days{1};
    store.Make(log, made);

    // Last, as it leaves the damaged copy the current file: its error box,
    // then the offer to recover what it still holds.
    const std::filesystem::path damaged = WriteDamagedCopy(log);
    const std::vector<std::pair<std::vector<QString>, std::function<void()>>> lastDialogs{
        {{"RestoreBackupDlg"}, [&form] { form.RestoreBackup1Click(); }},
        {{"DamagedLogBox", "RecoverFileBox"},
         [&form, &damaged] {
             form.SetRegInfo(1, damaged.string(), false, 0.0F);
             form.Table1.Close();
             vcl::Application().Guard([&form] { form.FormActivate(); });
         }},
    };
    for (const auto& [names, action] : lastDialogs) {
        if (!shots.Take(names, action)) {
            std::cerr << "no picture of " << names.front().toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
