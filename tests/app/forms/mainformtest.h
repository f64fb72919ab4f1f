#pragma once

#include <QDialog>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/engine.h"
#include "shell/tmainform.h"
#include "support/tempfolder.h"
#include "vcl/application.h"
#include "vcl/designlayout.h"

class TAboutBox;
class TEditWeightDlg;
class TNewFileDlg;
class TTodaysWeightDlg;

// A control of the running main window, found by its design name as a user
// or a tool would; the test fails when there is none.
template <class Control = QWidget>
Control* Find(const char* name) {
    auto* control = MainForm->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The program's forms in a temporary home and working folder, with every
// modal run answered by the script a test sets up: forms by the queued
// actions (a form with none left is cancelled), message boxes by the queued
// answers (OK otherwise), the open and save dialogs by the queued choices.
// The forms are laid out at the design's own sizes unless a test asks for
// the running font's ratio (nullopt).
class MainFormTest : public TempHomeTest, public vcl::ModalResponder {
protected:
    MainFormTest() : MainFormTest(vcl::DesignRatio{}) {}
    explicit MainFormTest(std::optional<vcl::DesignRatio> ratio);
    ~MainFormTest() override;

    // Shows the main window and lets its first activation run.
    void Start();

    // Writes a weight log in the working folder with the given weights on
    // consecutive days from Day(0).
    void WriteLog(const std::string& fileName, const std::vector<double>& weights);
    // The day of the i-th entry WriteLog writes: 2026-01-01 + i.
    static std::chrono::sys_days Day(int i);
    // The main window's today from now on, instead of the clock's.
    void SetToday(std::chrono::sys_days day);
    // The settings store's four values: current file, automatic entry off,
    // the unit, and one person's goal.
    static void StoreSettings(const std::string& currentFile, bool pounds, float goalOfPerson,
                              const std::string& person);
    std::filesystem::path SettingsFile() const;
    std::string SettingsText() const;

    // Script for the new-file dialog: type the name and press OK.
    void CreateNewFileNamed(const QString& name);

    vcl::ModalResult RunForm(QDialog& form) override;
    vcl::ModalResult ShowMessage(const vcl::MessageRequest& request) override;
    std::optional<QString> ChooseFile(const vcl::OpenDialogRequest& request) override;
    std::optional<QString> ChooseSaveFile(const vcl::SaveDialogRequest& request) override;
    void HelpCommand(const QString& helpFile, int command, const QString& data) override;
    // Notes every step shown and answers with progressAnswer (go on without one).
    bool ShowProgress(const vcl::ProgressRequest& request, int done) override;

    struct HelpCall {
        QString helpFile;
        int command;
        QString data;
    };

    std::deque<std::function<vcl::ModalResult(QDialog&)>> formScript;
    std::deque<vcl::ModalResult> messageAnswers;
    std::deque<std::optional<QString>> fileChoices;
    std::deque<std::optional<QString>> saveChoices;  // the save dialog's, Cancel when none
    std::vector<QString> formsShown;                 // object names, in order
    std::vector<vcl::MessageRequest> messages;
    std::vector<vcl::OpenDialogRequest> openRequests;
    std::vector<vcl::SaveDialogRequest> saveRequests;
    std::vector<HelpCall> helpCalls;
    std::function<bool(int done)> progressAnswer;
    std::vector<vcl::ProgressRequest> progressShown;  // one per step shown

    // Set first, so the forms are made at this ratio; restored last.
    struct FixedRatio {
        explicit FixedRatio(std::optional<vcl::DesignRatio> ratio) { vcl::SetDesignRatio(ratio); }
        ~FixedRatio() { vcl::SetDesignRatio(std::nullopt); }
        FixedRatio(const FixedRatio&) = delete;
        FixedRatio& operator=(const FixedRatio&) = delete;
    } fixedRatio;
    std::unique_ptr<vcl::TApplication> application;
    std::chrono::sys_days today{};
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TTodaysWeightDlg> todaysWeightDlg;
    std::unique_ptr<TNewFileDlg> newFileDlg;
    std::unique_ptr<TEditWeightDlg> editWeightDlg;
    std::unique_ptr<TAboutBox> aboutBox;
};
