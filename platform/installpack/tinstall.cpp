/*
 * Runs a pack's installation for its main window. When the window is first shown, it parses the
 * command line, chooses the places and the default choices, and then either installs unattended,
 * reporting on the standard error stream, or checks the package manager, runs the before-install
 * wizard, copies under two progress dialogs and shows the end dialogs for success or failure.
 * Progress reaches the screen or the error stream through one of two CopyProgress adapters.
 * Installation errors arrive as EInstallError and end up as text in those end dialogs or on the
 * standard error stream.
 */
#include "installpack/tinstall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <iostream>

#include "installpack/einstallerror.h"
#include "installpack/packoptions.h"
#include "installpack/tbadinstallationdlg.h"
#include "installpack/tcopyfiledlg.h"
#include "installpack/tgoodinstallationdlg.h"
#include "installpack/tinstallfilegroupsdlg.h"
#include "installpack/tinstallstatusdlg.h"
#include "installpack/tlicensedlg.h"
#include "installpack/treadmedlg.h"
#include "installpack/tselectfolderdlg.h"
#include "installpack/ttranslator.h"
#include "installpack/twelcomedlg.h"
#include "vcl/application.h"

namespace installpack {

namespace {

// Shows the copying in the pack's two progress windows and lets their
// Cancel button be pressed between blocks.
class DialogProgress final : public CopyProgress {
public:
    DialogProgress(TCopyFileDlg& copy, TInstallStatusDlg& status) : copy_(copy), status_(status) {}

    void Status(const std::string& text) override {
        status_.ShowStatus(QString::fromStdString(text));
        // The copy runs on this thread, so handling events here lets the windows repaint and lets
        // a Cancel click get through.
        QCoreApplication::processEvents();
    }
    void FileStarted(const std::string& fileName, const std::filesystem::path& target) override {
        copy_.ShowFile(QString::fromStdString(fileName), QString::fromStdString(target.string()));
        QCoreApplication::processEvents();
    }
    bool Copied(std::uint64_t fileDone, std::uint64_t fileSize, std::uint64_t totalDone,
                std::uint64_t totalSize) override {
        copy_.ShowProgress(fileDone, fileSize, totalDone, totalSize);
        QCoreApplication::processEvents();
        // The flag is turned around: false tells the copier to stop.
        return !copy_.CancelRequested();
    }

private:
    TCopyFileDlg& copy_;
    TInstallStatusDlg& status_;
};

// Reports an unattended installation on the standard error stream.
class QuietProgress final : public CopyProgress {
public:
    void Status(const std::string& text) override { std::cerr << text << '\n'; }
    void FileStarted(const std::string&, const std::filesystem::path& target) override {
        std::cerr << "  " << target.string() << '\n';
    }
    bool Copied(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t) override {
        // Nothing can cancel an unattended run.
        return true;
    }
};

}  // namespace

TInstall::TInstall(QWidget* window, InstallDefinition definition)
    : QObject(window),
      window_(window),
      definition_(std::move(definition)),
      archiveFolder_(QCoreApplication::applicationDirPath().toStdString()),
      arguments_(QCoreApplication::arguments().mid(1)) {
    setObjectName(QStringLiteral("Install1"));
    window_->installEventFilter(this);
}

TInstall::~TInstall() = default;

bool TInstall::eventFilter(QObject* watched, QEvent* event) {
    // Starts only once and only when automatic running is on; queuing the call lets the show event
    // finish, so the window is up before the work begins.
    if (watched == window_ && event->type() == QEvent::Show && !started_ && runAutomatic_) {
        started_ = true;
        QMetaObject::invokeMethod(
            this, [this] { Start(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TInstall::Start() {
    if (autoMaximizeWindow_) {
        window_->showMaximized();
    }
    vcl::Application().Guard([this] { Execute(); });
    // The window is closed once Execute returns, whether the installation succeeded, failed or was
    // cancelled.
    window_->close();
}

QString TInstall::Title() const {
    return QString::fromStdString(definition_.Title());
}

InstallChoices TInstall::DefaultChoices(const Installation& installation,
                                        const PackOptions& options) const {
    InstallChoices choices;
    // A command-line option wins over the installation's default.
    choices.destination = options.destination.value_or(installation.DefaultDestination());
    choices.menuFolder = options.menuFolder.value_or(FolderName(definition_.mainFolder.destDir));
    for (const FileGroup& group : definition_.groups) {
        // Groups named as skipped are left out and every other group is chosen; skipped names that
        // match no group have no effect.
        if (std::ranges::find(options.skippedGroups, group.groupName) ==
            options.skippedGroups.end()) {
            choices.groups.insert(group.groupName);
        }
    }
    return choices;
}

InstallPlaces TInstall::PlacesFor(const PackOptions& options) const {
    // Places already chosen are used again, so every later step sees the same places.
    if (places_) {
        return *places_;
    }
    PlaceSources sources = PlaceSources::FromEnvironment();
    // Asking for a per-user installation turns off the system places even when the environment
    // allows them.
    sources.system = sources.system && !options.perUser;
    return InstallPlaces::For(sources);
}

void TInstall::Execute() {
    std::vector<std::string> words;
    for (const QString& argument : arguments_) {
        words.push_back(argument.toStdString());
    }
    const PackOptions options = PackOptions::Parse(words);
    // Kept in places_ because ShowEnd builds another Installation from it.
    places_ = PlacesFor(options);
    Installation installation(definition_, *places_, archiveFolder_);
    InstallChoices choices = DefaultChoices(installation, options);
    // An unattended run shows no dialogs at all, not even the end dialogs.
    if (options.unattended) {
        RunUnattended(installation, choices);
        return;
    }
    // Said before the wizard, not after the user has gone through it.
    try {
        installation.CheckPackageManager();
    } catch (const EInstallError& error) {
        // The error text goes to the after-failure dialogs, and the wizard is never shown.
        ShowEnd(ManagerType::AfterBadInstall, QString::fromStdString(error.what()));
        return;
    }
    if (!RunBeforeInstall(installation, choices)) {
        ShowEnd(ManagerType::AfterBadInstall, tr("The installation was cancelled."));
        return;
    }
    // CopyFiles returns text only on failure or cancellation; no value means the copy succeeded.
    if (const std::optional<QString> failure = CopyFiles(installation, choices)) {
        ShowEnd(ManagerType::AfterBadInstall, *failure);
    } else {
        ShowEnd(ManagerType::AfterGoodInstall, CompletionNotes(installation));
    }
}

void TInstall::RunUnattended(Installation& installation, const InstallChoices& choices) {
    QuietProgress progress;
    try {
        installation.Run(choices, progress);
        std::cerr << definition_.Title() << " has been installed in "
                  << choices.destination.string() << '\n';
        const QString notes = CompletionNotes(installation);
        if (!notes.isEmpty()) {
            std::cerr << notes.toStdString() << '\n';
        }
    } catch (const EInstallError& error) {
        std::cerr << definition_.Title() << " has not been installed: " << error.what() << '\n';
        // Only an EInstallError sets exit code 1; any other exception leaves this function.
        exitCode_ = 1;
    }
}

QString TInstall::CompletionNotes(const Installation& installation) const {
    QString notes;
    if (!definition_.desktopLinks.empty()) {
        // The desktop note appears only when the pack defines desktop links; an empty desktop
        // place gets the every-user wording.
        notes += installation.Places().desktop.empty()
                     ? tr("This installation is for every user of the computer, so no shortcut "
                          "was put on a desktop.")
                     : tr("There is also a shortcut on your desktop.");
    }
    if (!installation.KeptFiles().empty()) {
        // A blank line goes in only when the desktop note came first.
        notes += notes.isEmpty() ? QString() : QStringLiteral("\n\n");
        notes +=
            tr("You had changed these files since they were last installed, so they were "
               "kept as they are. The new copies were put beside them:");
        for (const KeptFile& kept : installation.KeptFiles()) {
            // Only file names are listed, not full paths.
            notes += tr("\n    %1: new copy %2")
                         .arg(QString::fromStdString(kept.file.filename().string()),
                              QString::fromStdString(kept.newCopy.filename().string()));
        }
    }
    return notes;
}

std::vector<WizardDialog> TInstall::DialogsOf(ManagerType manager) const {
    std::vector<WizardDialog> dialogs;
    for (const DialogManager& each : definition_.managers) {
        if (each.managerType == manager) {
            // The dialogs of every manager of this type are gathered together before sorting.
            dialogs.insert(dialogs.end(), each.dialogs.begin(), each.dialogs.end());
        }
    }
    // A stable sort keeps the definition's order between equal orders: orders 2, 1, 2 come out as
    // 1, then the first 2, then the second 2.
    std::ranges::stable_sort(dialogs, {}, &WizardDialog::order);
    return dialogs;
}

std::unique_ptr<TInstallDialog> TInstall::MakeDialog(const WizardDialog& dialog,
                                                     Installation& installation,
                                                     const InstallChoices& choices) {
    const QString name = QString::fromStdString(dialog.component);
    const QString text = QString::fromStdString(dialog.text);
    std::unique_ptr<TInstallDialog> made;
    if (dialog.className == "TWelcomeDlg") {
        made = std::make_unique<TWelcomeDlg>(window_, name, Title(), text);
    } else if (dialog.className == "TLicenseDlg") {
        made = std::make_unique<TLicenseDlg>(window_, name, Title(), text);
    } else if (dialog.className == "TReadmeDlg") {
        made = std::make_unique<TReadmeDlg>(window_, name, Title(), text);
    } else if (dialog.className == "TInstallFileGroupsDlg") {
        auto groups = std::make_unique<TInstallFileGroupsDlg>(window_, name, installation,
                                                              definition_.groups);
        // The page starts with the current destination.
        groups->SetDestination(QString::fromStdString(choices.destination.string()));
        made = std::move(groups);
    } else if (dialog.className == "TSelectFolderDlg") {
        made = std::make_unique<TSelectFolderDlg>(window_, name,
                                                  QString::fromStdString(choices.menuFolder));
    } else if (dialog.className == "TGoodInstallationDlg") {
        made = std::make_unique<TGoodInstallationDlg>(window_, name, Title(), text);
    } else if (dialog.className == "TBadInstallationDlg") {
        made = std::make_unique<TBadInstallationDlg>(window_, name, Title(), text);
    } else {
        // A class name not listed above throws EInstallError.
        throw EInstallError("The pack has no dialog of the kind " + dialog.className);
    }
    // Every dialog gets the pack title as its window title.
    made->setWindowTitle(Title());
    if (translator_ != nullptr) {
        translator_->Apply(*made);
    }
    return made;
}

bool TInstall::RunBeforeInstall(Installation& installation, InstallChoices& choices) {
    // All the pages are made before the first one is shown, so what the user entered on a page is
    // still there after going Back.
    std::vector<std::unique_ptr<TInstallDialog>> dialogs;
    for (const WizardDialog& dialog : DialogsOf(ManagerType::BeforeInstall)) {
        dialogs.push_back(MakeDialog(dialog, installation, choices));
    }
    std::size_t page = 0;
    while (page < dialogs.size()) {
        TInstallDialog& dialog = *dialogs[page];
        dialog.Reset();
        const TInstallDialog::Step step = dialog.StepAfter(vcl::Application().ShowModal(dialog));
        if (step == TInstallDialog::Step::Cancel) {
            return false;
        }
        if (step == TInstallDialog::Step::Back) {
            // Back on the first page stays on the first page.
            page = page == 0 ? 0 : page - 1;
        } else if (dialog.Validate()) {
            ++page;
        }
    }
    for (const auto& dialog : dialogs) {
        // The choices are read only after the whole wizard is done, and only from these two kinds
        // of dialog; when a pack has neither, the defaults stay, and when it has several of one
        // kind, the last one wins.
        if (const auto* groups = qobject_cast<TInstallFileGroupsDlg*>(dialog.get())) {
            choices.destination = groups->Destination().toStdString();
            choices.groups = groups->Groups();
        } else if (const auto* folder = qobject_cast<TSelectFolderDlg*>(dialog.get())) {
            choices.menuFolder = folder->FolderName().toStdString();
        }
    }
    return true;
}

std::optional<QString> TInstall::CopyFiles(Installation& installation,
                                           const InstallChoices& choices) {
    TCopyFileDlg copy(window_);
    TInstallStatusDlg status(window_);
    if (translator_ != nullptr) {
        translator_->Apply(copy);
        translator_->Apply(status);
    }
    copy.setWindowTitle(Title());
    status.show();
    copy.show();
    // The pointer points to a local dialog, so it is valid only until CopyFiles returns.
    emit CopyingStarted(&copy);
    DialogProgress progress(copy, status);
    try {
        // A cancelled run comes back as text, just as a failure does, so Execute shows the failure
        // dialogs for it.
        if (installation.Run(choices, progress) == InstallOutcome::Cancelled) {
            return tr("The installation was cancelled.");
        }
    } catch (const EInstallError& error) {
        return QString::fromStdString(error.what());
    }
    return std::nullopt;
}

void TInstall::ShowEnd(ManagerType manager, const QString& text) {
    // The end dialogs take empty choices, and this Installation exists only so that the dialogs
    // can be built.
    InstallChoices none;
    Installation installation(definition_, *places_, archiveFolder_);
    for (WizardDialog dialog : DialogsOf(manager)) {
        if (!text.isEmpty()) {
            // A non-empty text replaces the pack's own dialog text rather than being added to it;
            // an empty text leaves the pack's text as it is.
            dialog.text = "\n\n" + text.toStdString();
        }
        const std::unique_ptr<TInstallDialog> made = MakeDialog(dialog, installation, none);
        // Each end dialog is shown modally in turn, and what it returns is not used.
        vcl::Application().ShowModal(*made);
    }
}

}  // namespace installpack
