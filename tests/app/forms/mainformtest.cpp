/*
 * Fixture that runs the program's forms against a scripted ModalResponder. The constructor makes
 * the application, the main window and its dialogs and fills the program's global form pointers;
 * the destructor frees them in reverse and clears the dialog globals. Every modal call the program
 * makes comes to an override here, which records the request and takes the front of its queue, or
 * a default when the queue is empty. WriteLog and StoreSettings prepare the files on disk before
 * Start shows the window.
 */
#include "mainformtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <sstream>

#include "db/engineloader.h"
#include "shell/settingsstore.h"
#include "shell/taboutbox.h"
#include "shell/tmainform.h"
#include "weightlog/teditweightdlg.h"
#include "weightlog/tnewfiledlg.h"
#include "weightlog/ttodaysweightdlg.h"

// The forms are made in the program's order; the dialogs after the main
// window, as they are given its log.
MainFormTest::MainFormTest(std::optional<vcl::DesignRatio> ratio)
    : fixedRatio(ratio),
      application(std::make_unique<vcl::TApplication>()),
      form(std::make_unique<TMainForm>()) {
    application->SetTitle("Bodelog");
    application->SetHelpFile("Bodeloghlp.hlp");
    // Routes every modal run, message, file dialog, help call and progress step of the program to
    // this fixture.
    application->SetResponder(this);
    // Find and the helpers reach the window through this global.
    MainForm = form.get();
    // Each dialog gets a context from the main window, so the window must be made first.
    todaysWeightDlg = std::make_unique<TTodaysWeightDlg>(form->LogEntryContext(), form.get());
    TodaysWeightDlg = todaysWeightDlg.get();
    newFileDlg = std::make_unique<TNewFileDlg>(form->LogCreationContext(), form.get());
    NewFileDlg = newFileDlg.get();
    editWeightDlg = std::make_unique<TEditWeightDlg>(form->LogEntryContext(), form.get());
    EditWeightDlg = editWeightDlg.get();
    aboutBox = std::make_unique<TAboutBox>(form.get());
    AboutBox = aboutBox.get();
}

MainFormTest::~MainFormTest() {
    // Dialogs go before the main window they were given; their globals are cleared after, so none
    // points at a freed form.
    aboutBox.reset();
    editWeightDlg.reset();
    newFileDlg.reset();
    todaysWeightDlg.reset();
    form.reset();
    TodaysWeightDlg = nullptr;
    NewFileDlg = nullptr;
    EditWeightDlg = nullptr;
    AboutBox = nullptr;
}

void MainFormTest::Start() {
    form->show();
    QApplication::processEvents();
}

void MainFormTest::WriteLog(const std::string& fileName, const std::vector<double>& weights) {
    db::Engine& engine = db::DatabaseEngine();
    // Two fields, DATE and WEIGHT, with an index on DATE.
    engine.create(fileName,
                  {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Number, 0}},
                  {{"PRIMARY", {"DATE"}, true, true}});
    auto table = engine.open(fileName);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Weight i goes on Day(i), so {150, 151} lands on 2026-01-01 and 2026-01-02.
        table->insert({db::ToEngineDate(Day(static_cast<int>(i))), weights[i]});
    }
    // Saved so the file holds the entries when the window opens it.
    table->save();
}

std::chrono::sys_days MainFormTest::Day(int i) {
    // Day(3) is 2026-01-04.
    return std::chrono::sys_days{std::chrono::year{2026} / 1 / 1} + std::chrono::days{i};
}

void MainFormTest::SetToday(std::chrono::sys_days day) {
    today = day;
    // The lambda reads the member at each call, so a later SetToday takes effect without setting
    // Today again.
    form->Today = [this] { return today; };
}

void MainFormTest::StoreSettings(const std::string& currentFile, bool pounds, float goalOfPerson,
                                 const std::string& person) {
    const SettingsStore store;
    // Slot 1 holds the current file; slots 2 and 3 pass false for the flag, except that slot 3
    // carries the unit.
    store.SetRegInfo(1, currentFile, false, 0.0f);
    store.SetRegInfo(2, "", false, 0.0f);
    store.SetRegInfo(3, "", pounds, 0.0f);
    // Slot 4 pairs the person's name with the goal.
    store.SetRegInfo(4, person, false, goalOfPerson);
}

std::filesystem::path MainFormTest::SettingsFile() const {
    return configHome() / "Halvane" / "Bodelog.reg";
}

std::string MainFormTest::SettingsText() const {
    return ReadTextFile(SettingsFile());
}

void MainFormTest::CreateNewFileNamed(const QString& name) {
    formScript.push_back([name](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Edit1")->setText(name);
        dialog.findChild<QPushButton*>("OKBtn")->click();
        return vcl::ModalResult::OK;
    });
}

vcl::ModalResult MainFormTest::RunForm(QDialog& dialog) {
    // Recorded even when no step is queued, so formsShown lists cancelled forms too.
    formsShown.push_back(dialog.objectName());
    if (formScript.empty()) {
        // No step left: the form is cancelled.
        return vcl::ModalResult::Cancel;
    }
    // Steps are used first in, first out, one for each form shown.
    auto step = std::move(formScript.front());
    formScript.pop_front();
    return step(dialog);
}

vcl::ModalResult MainFormTest::ShowMessage(const vcl::MessageRequest& request) {
    messages.push_back(request);
    if (messageAnswers.empty()) {
        // No queued answer: the message box answers OK.
        return vcl::ModalResult::OK;
    }
    const vcl::ModalResult answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

bool MainFormTest::ShowProgress(const vcl::ProgressRequest& request, int done) {
    progressShown.push_back(request);
    // Without progressAnswer every step goes on; with one, its result for done decides.
    return !progressAnswer || progressAnswer(done);
}

std::optional<QString> MainFormTest::ChooseFile(const vcl::OpenDialogRequest& request) {
    openRequests.push_back(request);
    if (fileChoices.empty()) {
        // An empty queue answers like Cancel; a queued nullopt does the same.
        return std::nullopt;
    }
    auto choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
}

std::optional<QString> MainFormTest::ChooseSaveFile(const vcl::SaveDialogRequest& request) {
    saveRequests.push_back(request);
    if (saveChoices.empty()) {
        return std::nullopt;
    }
    auto choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
}

void MainFormTest::HelpCommand(const QString& helpFile, int command, const QString& data) {
    helpCalls.push_back({helpFile, command, data});
}
