#pragma once

// The main window: a hall, not the house. How the pieces meet:
// - mainformlayout.cpp lays out the header, the seven pages and the status
//   bar; each room (app/analysis, app/calculators, app/weightlog) builds its
//   own controls there and keeps them in its widget struct. mainmenu.cpp
//   makes the menu bar.
// - The handlers below keep the design's names and do one thing: hand the
//   event to the room that owns it, with what the room needs (Table1, the
//   unit in force, today). No room includes this header or calls back.
// - FormActivate reads the settings store and lets activation.cpp show
//   them and open the current file in Table1; the File and Options menus
//   change the current file or the unit and run FormActivate again.
// - Table1's events carry the rooms' reactions: after post the analysis
//   pass, before save the backup copy, calculated fields and deletion the
//   weight log's. The History page follows Table1 itself and computes only
//   while it is shown, outside the pass.
// - The dialogs are given the log and what they change (EntryContext,
//   NewLogContext), never this window.

#include <QMainWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/units.h"
#include "db/ttable.h"
#include "shell/mainformlayout.h"
#include "shell/mainmenu.h"
#include "shell/settingsstore.h"
#include "vcl/application.h"
#include "vcl/schemepalette.h"
#include "weightlog/logcontext.h"

class AnalysisPages;
class CalculatorPages;
class EntriesPage;
class HistoryPage;
class LogBackups;
class LogItems;
class LogStateView;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(SettingsStore settings = SettingsStore());
    ~TMainForm() override;

    // The activation sequence; the window system runs it when the window is
    // first shown, the handlers below run it directly.
    void FormActivate();

    void New1Click();
    void Open1Click();
    // Makes the log at path the current file as File > Open does; a log
    // named on the command line. Before the window is first shown the
    // activation that the showing runs opens it.
    void OpenLog(const std::string& path);
    void Export1Click();
    void Import1Click();
    // Lists the current file's backups and puts the chosen one in its place.
    void RestoreBackup1Click();
    void Exit1Click();
    void Main1Click();
    void Week1Click();
    void Day1Click();
    void Future1Click();
    void Goal1Click();
    void Calculate1Click();
    void Entries1Click();
    // Shows the History page, which computes itself when shown.
    void History1Click();
    void Contents1Click();
    void Find1Click();
    void About1Click();

    void SetRegInfo(int selector, const std::string& text, bool flag, float number);
    void AutoEntryatStartup1Click();
    void Imperial1Click();
    void Metric1Click();
    void ColoursSystem1Click();
    void ColoursLight1Click();
    void ColoursDark1Click();

    void Table1CalcFields();
    void Table1BeforeDelete();
    // Backs up the log before its first change in this run.
    void Table1BeforeSave();
    // Delete, Ctrl+Delete or the grid's "Delete Entry": asks, backs the log
    // up and deletes the selected entry, then runs the pass.
    void DeleteEntry1Click();
    void AddTodayButtonClick();
    void EditWeightButtonClick();
    // The recalculation pass.
    void Table1AfterPost();

    void GoalButtonClick();
    void SpinButton1DownClick();
    void SpinButton1UpClick();
    void Edit2KeyUp(int Key, Qt::KeyboardModifiers Shift);

    void BMIResetButtonClick();
    void MaleButtonClick();
    void FemaleButtonClick();
    void ActivityBoxChange();

    // Today's date, read anew each time it is needed; the local calendar
    // date of the system clock unless a test fixes it.
    std::function<std::chrono::sys_days()> Today;

    // Imperial or metric, as the Options menu's check marks say.
    units::UnitSystem DisplayUnit() const;

    // The path of the weight log in use: as the settings store gave it until
    // the log opens, then its full path.
    const std::string& CurrentFile() const { return currentFile_; }

    // AddTodayButton's Tag: 1 lets the next today check that finds an entry
    // for today pass without a message.
    int AddTodayTag() const;
    void SetAddTodayTag(int tag);

    // What the entry dialogs and the new-file dialog are given.
    EntryContext LogEntryContext();
    NewLogContext LogCreationContext();

    db::TTable Table1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The design's size is the window's outside its frame, where the
    // platform reports a frame once the window is shown.
    void FitFrame();
    void SayTroubleWithTheSettings();
    void CreateTable();
    void BindEvents();
    void BindRoomEvents();
    void SwitchUnit(QAction* item, bool pounds);
    // Stores the open log's full path as the current file when the
    // settings named it otherwise.
    void StoreFullPath();
    void ChooseColours(vcl::ColourScheme scheme);

    SettingsStore settings_;
    vcl::ColourSchemes schemes_;
    std::string currentFile_;
    bool activated_ = false;
    float goal_ = 0.0f;  // in pounds, as the settings store holds it
    bool unitClickedWhileUnchecked_ = false;
    vcl::OpenDialogRequest OpenDialog1;
    MainFormLayout layout_;
    MainMenu menu_;
    std::unique_ptr<AnalysisPages> analysis_;
    std::unique_ptr<CalculatorPages> calculators_;
    std::unique_ptr<EntriesPage> entries_;
    std::unique_ptr<HistoryPage> history_;
    std::unique_ptr<LogBackups> backups_;
    std::unique_ptr<LogItems> logItems_;
    std::unique_ptr<LogStateView> logState_;
};

// The main window of the run.
extern TMainForm* MainForm;
