/*
 * Builds the main window and routes its events. The constructor gives Table1 its fields, lays out
 * the pages and menu, applies the stored colour scheme, creates the page objects and binds the
 * menu actions and page controls to handlers. The first show queues the settings check and
 * FormActivate. FormActivate reads the settings, opens the current file through Activate and runs
 * the recalculation pass. The File and Options handlers change the stored file or unit, close
 * Table1 and run FormActivate again; the settings store, currentFile_, goal_ and the
 * AddTodayButton tag are the state these paths share.
 */
#include "shell/tmainform.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "analysis/analysispages.h"
#include "backup/logbackups.h"
#include "calculators/calculatorpages.h"
#include "csv/csvmenu.h"
#include "db/engineloader.h"
#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "db/views/tdbgrid.h"
#include "history/historypage.h"
#include "shell/activation.h"
#include "shell/logitems.h"
#include "shell/taboutbox.h"
#include "sysutils/localtime.h"
#include "vcl/designlayout.h"
#include "vcl/tedit.h"
#include "vcl/tspinbutton.h"
#include "weightlog/entriespage.h"
#include "weightlog/logstateview.h"
#include "weightlog/tnewfiledlg.h"

// The destructor clears this only while it still points at this window.
TMainForm* MainForm = nullptr;

namespace {

// The window's size at design scale; the constructor and FitFrame both pass it through
// vcl::Scaled.
constexpr QSize kDesignSize(618, 414);

// Bound to Today by the constructor, so each call reads the clock anew.
std::chrono::sys_days LocalDate() {
    return sysutils::LocalTimeNow().day;
}

}  // namespace

TMainForm::TMainForm(SettingsStore settings)
    : Today(LocalDate),
      Table1([]() -> db::Engine& { return db::DatabaseEngine(); }),
      settings_(std::move(settings)) {
    setObjectName("MainForm");
    setWindowTitle("Bodelog V1.0");
    resize(vcl::Scaled(kDesignSize));
    // Table1 gets its fields before LayOutMainForm is handed it. The pages are built after the
    // layout, as each takes its widget struct from layout_. BindEvents comes last, as it needs
    // menu_, layout_ and the pages.
    CreateTable();
    OpenDialog1 = {"Bodelog Open Data File", "Bodelog file|*.DB", "db", true};
    layout_ = LayOutMainForm(*this, Table1);
    menu_ = CreateMainMenu(*this);
    // The colours come before the window is first shown, and before the
    // activation sequence: they belong to no log.
    const vcl::ColourScheme colours = settings_.ReadColours();
    CheckColours(menu_, colours);
    schemes_.Apply(colours);
    analysis_ = std::make_unique<AnalysisPages>(layout_.analysis);
    calculators_ = std::make_unique<CalculatorPages>(layout_.calculators);
    entries_ = std::make_unique<EntriesPage>(layout_.entries, LogEntryContext());
    backups_ = std::make_unique<LogBackups>();
    // The History page reads the unit and the goal through callbacks, so a later unit switch or
    // goal change reaches it without rebuilding the page.
    history_ = std::make_unique<HistoryPage>(
        layout_.History, layout_.history,
        HistoryContext{&Table1, [this] { return DisplayUnit(); }, [this] { return goal_; }});
    BindEvents();
    // Centres the window in its screen's available area; nothing moves when the window has no
    // screen.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

TMainForm::~TMainForm() {
    // The grid, a child widget, outlives Table1 (a member): let go first.
    layout_.entries.DBGrid1->SetDataSet(nullptr);
    // Their handlers use members that go before Table1 does.
    Table1.BeforeSave = nullptr;
    Table1.AfterRevert = nullptr;
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

// WEIGHT holds pounds and is required. WEIGHTKG is calculated and filled by Table1CalcFields
// through OnCalcFields. Both show and edit one decimal and accept 0 to 999.5, the same range
// IsWeight checks.
void TMainForm::CreateTable() {
    Table1.AddDateField("DATE");
    db::TFloatField* weight = Table1.AddFloatField("WEIGHT");
    weight->SetRequired(true);
    db::TFloatField* kilograms = Table1.AddFloatField("WEIGHTKG", db::TFieldKind::fkCalculated);
    for (db::TFloatField* field : {weight, kilograms}) {
        field->SetDisplayFormat("####.0");
        field->SetEditFormat("####.0");
        field->SetMaxValue(999.5);
        field->SetMinValue(0);
    }
    Table1.SetAutoCalcFields(false);
}

void TMainForm::BindEvents() {
    using vcl::Bind;
    // The array size must equal the number of entries: a smaller size does not compile, and a
    // larger one leaves value-initialized pairs whose null actions the loop would still bind.
    const std::array<std::pair<QAction*, void (TMainForm::*)()>, 23> items{{
        {menu_.New1, &TMainForm::New1Click},
        {menu_.Open1, &TMainForm::Open1Click},
        {menu_.Export1, &TMainForm::Export1Click},
        {menu_.Import1, &TMainForm::Import1Click},
        {menu_.RestoreBackup1, &TMainForm::RestoreBackup1Click},
        {menu_.Exit1, &TMainForm::Exit1Click},
        {menu_.AutoEntryatStartup1, &TMainForm::AutoEntryatStartup1Click},
        {menu_.Imperial1, &TMainForm::Imperial1Click},
        {menu_.Metric1, &TMainForm::Metric1Click},
        {menu_.ColoursSystem1, &TMainForm::ColoursSystem1Click},
        {menu_.ColoursLight1, &TMainForm::ColoursLight1Click},
        {menu_.ColoursDark1, &TMainForm::ColoursDark1Click},
        {menu_.Main1, &TMainForm::Main1Click},
        {menu_.Week1, &TMainForm::Week1Click},
        {menu_.Day1, &TMainForm::Day1Click},
        {menu_.Future1, &TMainForm::Future1Click},
        {menu_.Goal1, &TMainForm::Goal1Click},
        {menu_.Calculate1, &TMainForm::Calculate1Click},
        {menu_.Entries1, &TMainForm::Entries1Click},
        {menu_.History1, &TMainForm::History1Click},
        {menu_.Contents1, &TMainForm::Contents1Click},
        {menu_.Find1, &TMainForm::Find1Click},
        {menu_.About1, &TMainForm::About1Click},
    }};
    for (const auto& [item, handler] : items) {
        // handler = handler copies the member pointer into the lambda, since a structured binding
        // cannot be captured before C++20.
        Bind(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    }
    // Qt checks a radio item before its handler runs; note that the click
    // found it unchecked, as the handlers must know.
    for (QAction* item : {menu_.Imperial1, menu_.Metric1}) {
        // Only a change to checked sets the flag; SwitchUnit reads it and clears it.
        connect(item, &QAction::toggled, this, [this](bool on) {
            if (on) {
                unitClickedWhileUnchecked_ = true;
            }
        });
    }
    BindRoomEvents();
    // After each saved entry the analysis pass recomputes the pages in the unit in force.
    Table1.AfterPost = [this](db::TTable&) { Table1AfterPost(); };
    // Changes that could not be saved were dropped: show the log as saved.
    Table1.AfterRevert = [this](db::TTable&) { Table1AfterPost(); };
    Table1.OnCalcFields = [this](db::TTable&) { Table1CalcFields(); };
    Table1.BeforeDelete = [this](db::TTable&) { Table1BeforeDelete(); };
    Table1.BeforeSave = [this](db::TTable&) { Table1BeforeSave(); };
    // LogItems is handed Export1. LogStateView is handed the bad-entry label, status panel 1, the
    // two entry buttons and Import1, all tied to Table1's state.
    logItems_ = std::make_unique<LogItems>(Table1, std::vector<QAction*>{menu_.Export1});
    logState_ = std::make_unique<LogStateView>(
        Table1, LogStateWidgets{layout_.entries.BadEntryLabel,
                                layout_.StatusBar1Panels[1],
                                {layout_.entries.AddTodayButton, layout_.entries.EditWeightButton},
                                {menu_.Import1}});
}

// Binds the page controls. A double-click on a grid row edits it as EditWeightButton does, and the
// grid's delete request takes the same path as the DeleteEntry1 action.
void TMainForm::BindRoomEvents() {
    using vcl::Bind;
    const EntriesWidgets& entries = layout_.entries;
    Bind(entries.AddTodayButton, &QPushButton::clicked, this, [this] { AddTodayButtonClick(); });
    Bind(entries.EditWeightButton, &QPushButton::clicked, this,
         [this] { EditWeightButtonClick(); });
    Bind(entries.DBGrid1, &db::views::TDBGrid::RowDoubleClicked, this,
         [this] { EditWeightButtonClick(); });
    Bind(entries.DBGrid1, &db::views::TDBGrid::DeleteRequested, this,
         [this] { DeleteEntry1Click(); });
    Bind(entries.DeleteEntry1, &QAction::triggered, this, [this] { DeleteEntry1Click(); });
    const AnalysisWidgets& goal = layout_.analysis;
    Bind(goal.GoalButton, &QPushButton::clicked, this, [this] { GoalButtonClick(); });
    Bind(goal.SpinButton1, &vcl::TSpinButton::DownClick, this, [this] { SpinButton1DownClick(); });
    Bind(goal.SpinButton1, &vcl::TSpinButton::UpClick, this, [this] { SpinButton1UpClick(); });
    Bind(goal.Edit2, &vcl::TEdit::KeyUp, this,
         [this](int key, Qt::KeyboardModifiers shift) { Edit2KeyUp(key, shift); });
    const CalculatorWidgets& calculators = layout_.calculators;
    Bind(calculators.MaleButton, &QPushButton::clicked, this, [this] { MaleButtonClick(); });
    Bind(calculators.FemaleButton, &QPushButton::clicked, this, [this] { FemaleButtonClick(); });
    Bind(calculators.BMIResetButton, &QPushButton::clicked, this,
         [this] { BMIResetButtonClick(); });
    Bind(calculators.ActivityBox, &QComboBox::currentIndexChanged, this,
         [this] { ActivityBoxChange(); });
}

EntryContext TMainForm::LogEntryContext() {
    // Today and the unit are passed as callbacks, so the dialogs read the date and the Options
    // menu when they use them, not when the context is made.
    return {&Table1, [this] { return Today(); }, [this] { return DisplayUnit(); }};
}

NewLogContext TMainForm::LogCreationContext() {
    // The first callback backs up a file about to be replaced. The second runs once a new log
    // exists: it stores its path as the current file, sets the tag to 1 and runs the activation
    // sequence to open it.
    return {&Table1, [this](const std::string& path) { backups_->BackUpBeforeReplacing(path); },
            [this](const std::string& path) {
                SetRegInfo(1, path, false, 0.0f);
                SetAddTodayTag(1);
                FormActivate();
            }};
}

int TMainForm::AddTodayTag() const {
    return entries_->AddTodayTag();
}

void TMainForm::SetAddTodayTag(int tag) {
    entries_->SetAddTodayTag(tag);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // activated_ turns true on the first show only, so later shows queue nothing; OpenLog reads it
    // to know whether activation has begun.
    if (!std::exchange(activated_, true)) {
        // After the show, as the window system activates a shown window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FitFrame();
                vcl::Application().Guard([this] {
                    SayTroubleWithTheSettings();
                    FormActivate();
                });
            },
            Qt::QueuedConnection);
    }
}

// Before any dialog, so that a start without settings is not taken for a
// first start, whose new log could replace one of the user's.
void TMainForm::SayTroubleWithTheSettings() {
    const std::string trouble = settings_.CheckSettingsFile();
    if (!trouble.empty()) {
        vcl::Application().MessageBox({QString::fromStdString(trouble), "Bodelog",
                                       vcl::MessageButtons::OK, vcl::MessageIcon::Warning,
                                       vcl::ModalResult::OK});
    }
}

void TMainForm::FitFrame() {
    // The frame is the outer size minus the inner one. With a 16x39 frame at scale 1, the inside
    // becomes 602x375, so the outside matches the 618x414 design. A null size means no frame is
    // reported yet, and nothing is resized.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isNull()) {
        resize(vcl::Scaled(kDesignSize) - frame);
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the event loop even while other top-level windows are open.
    QCoreApplication::quit();
}

units::UnitSystem TMainForm::DisplayUnit() const {
    // Any state other than Imperial checked counts as metric.
    return menu_.Imperial1->isChecked() ? units::UnitSystem::Imperial : units::UnitSystem::Metric;
}

void TMainForm::FormActivate() {
    // Every caller has closed the log: its numbers go, whether or not the
    // next one opens.
    Table1AfterPost();
    // goal_ is taken from the settings before Activate, so the History page's goal callback sees
    // the goal of the log being opened.
    const ActivationSettings settings = settings_.ReadActivationSettings(currentFile_);
    goal_ = settings.goal;
    const ActivationView view{
        menu_,
        layout_.StatusBar1Panels[0],
        layout_.Panel1,
        *calculators_,
        *analysis_,
        Table1,
        [this](const std::string& path) { backups_->BackUpBeforeReplacing(path); }};
    const Activated activated = Activate(settings, currentFile_, view);
    // A recovered log runs the whole sequence again with the settings read anew; the other results
    // go on below.
    if (activated == Activated::LogRecovered) {
        FormActivate();
        return;
    }
    // The pages show the log just opened, or no numbers when none is open,
    // whether or not the today check follows.
    Table1AfterPost();
    if (activated == Activated::NoCurrentFile) {
        // Settings that cannot be read name no log; that is no first start.
        if (!settings_.Unreadable()) {
            New1Click();
        }
        return;
    }
    if (activated == Activated::LogNotOpened) {
        return;
    }
    // Only a log that opened reaches here. Its path is stored in full, then the today check runs
    // if Auto Entry at Startup is checked.
    StoreFullPath();
    if (menu_.AutoEntryatStartup1->isChecked()) {
        AddTodayButtonClick();
    }
}

void TMainForm::StoreFullPath() {
    // A bare name of an earlier version is kept by the full path it opened
    // under: a later start may happen in another folder.
    if (Table1.TableName() != currentFile_) {
        currentFile_ = Table1.TableName();
        SetRegInfo(1, currentFile_, false, 0.0f);
    }
}

void TMainForm::New1Click() {
    vcl::Application().ShowModal(*NewFileDlg);
}

void TMainForm::Open1Click() {
    // OpenDialog1 is a member reused by each call, so its extension is set again before each
    // dialog.
    OpenDialog1.defaultExtension = "DB";
    const std::optional<QString> chosen = vcl::Application().RunOpenDialog(OpenDialog1, this);
    // A cancelled dialog changes nothing.
    if (!chosen) {
        return;
    }
    OpenLog(chosen->toStdString());
}

void TMainForm::OpenLog(const std::string& path) {
    // A bare name is stored by its full path: later starts may happen in
    // another folder.
    std::error_code noWorkingFolder;
    // The error_code overload does not throw; when the working folder cannot be read, the path is
    // stored as given.
    const std::filesystem::path fullPath = std::filesystem::absolute(path, noWorkingFolder);
    SetRegInfo(1, noWorkingFolder ? path : fullPath.string(), false, 0.0f);
    // Tag 1 lets the first today check of the new log pass quietly if the log already holds
    // today's entry.
    SetAddTodayTag(1);
    Table1.Close();
    if (activated_) {
        FormActivate();
    }
}

void TMainForm::Export1Click() {
    ExportLog(Table1, currentFile_, this);
}

void TMainForm::Import1Click() {
    ImportIntoLog(Table1, Today, DisplayUnit(), this,
                  [this](const std::string& path) { backups_->BackUpBeforeReplacing(path); });
}

void TMainForm::RestoreBackup1Click() {
    // closed records whether the restore's callback closed Table1. An error before that is
    // rethrown unchanged. An error after it is shown, and the log is activated again.
    bool closed = false;
    try {
        backups_->RestoreBackup1Click(currentFile_, this, [this, &closed] {
            Table1.Close();
            closed = true;
        });
    } catch (const std::exception& error) {
        if (!closed) {
            throw;
        }
        // Said first: showing the log anew may ask for today's weight.
        vcl::Application().ShowException(error);
    }
    // Whatever the restore did, the window shows what the files now hold.
    if (closed) {
        SetAddTodayTag(1);
        FormActivate();
    }
}

void TMainForm::Exit1Click() {
    QCoreApplication::quit();
}

void TMainForm::Main1Click() {
    layout_.PageControl1->setCurrentWidget(layout_.Main);
}
void TMainForm::Week1Click() {
    layout_.PageControl1->setCurrentWidget(layout_.Week);
}
void TMainForm::Day1Click() {
    layout_.PageControl1->setCurrentWidget(layout_.Day);
}
void TMainForm::Future1Click() {
    layout_.PageControl1->setCurrentWidget(layout_.Future);
}
void TMainForm::Goal1Click() {
    layout_.PageControl1->setCurrentWidget(layout_.Goal);
}
void TMainForm::Calculate1Click() {
    layout_.PageControl1->setCurrentWidget(layout_.Calculate);
}
void TMainForm::Entries1Click() {
    layout_.PageControl1->setCurrentWidget(layout_.Entries);
}
void TMainForm::History1Click() {
    layout_.PageControl1->setCurrentWidget(layout_.History);
}

void TMainForm::Contents1Click() {
    vcl::Application().HelpCommand(vcl::HELP_FINDER, {}, this);
}

void TMainForm::Find1Click() {
    vcl::Application().HelpCommand(vcl::HELP_KEY, {}, this);
}

void TMainForm::About1Click() {
    vcl::Application().ShowModal(*AboutBox);
}

// Forwards to the settings store. The selectors used in this window are 1 for the current file, 2
// for auto entry, 3 for imperial units and 4 for the goal.
void TMainForm::SetRegInfo(int selector, const std::string& text, bool flag, float number) {
    settings_.SetRegInfo(selector, text, flag, number);
}

void TMainForm::AutoEntryatStartup1Click() {
    // The menu item's click has flipped the check mark already.
    SetRegInfo(2, "", menu_.AutoEntryatStartup1->isChecked(), 0.0f);
}

void TMainForm::SwitchUnit(QAction* item, bool pounds) {
    // Example: with Metric checked, clicking Imperial makes Qt check it, toggled(true) sets the
    // flag, and the pounds flag is stored. Clicking the already checked Metric leaves the flag
    // false and the item checked, so only the reload below runs.
    const bool wasUnchecked =
        std::exchange(unitClickedWhileUnchecked_, false) || !item->isChecked();
    if (wasUnchecked) {
        CheckUnit(menu_, pounds);
        SetRegInfo(3, "", pounds, 0.0f);
    }
    // Either way the log is closed and opened again, so every page shows it in the unit in force.
    SetAddTodayTag(1);
    Table1.Close();
    FormActivate();
}

void TMainForm::Imperial1Click() {
    SwitchUnit(menu_.Imperial1, true);
}

void TMainForm::Metric1Click() {
    SwitchUnit(menu_.Metric1, false);
}

void TMainForm::ChooseColours(vcl::ColourScheme scheme) {
    // The check mark, the stored setting, then the palette applied to the window.
    CheckColours(menu_, scheme);
    settings_.WriteColours(scheme);
    schemes_.Apply(scheme);
}

void TMainForm::ColoursSystem1Click() {
    ChooseColours(vcl::ColourScheme::System);
}

void TMainForm::ColoursLight1Click() {
    ChooseColours(vcl::ColourScheme::Light);
}

void TMainForm::ColoursDark1Click() {
    ChooseColours(vcl::ColourScheme::Dark);
}
