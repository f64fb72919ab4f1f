/*
 * Keeps the one application object and routes its modal interactions. Forms, message boxes, open
 * and save dialogs and help commands each go to the installed responder when there is one, else to
 * real Qt widgets. Constructing a second TApplication throws, and Instance throws before one
 * exists or after it is destroyed. The constructor installs a help-key event filter on the Qt
 * application. Results of Qt dialogs and message boxes are mapped back into ModalResult, and file
 * dialogs restore the working directory they found.
 */
#include "vcl/application.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <stdexcept>

#include "vcl/helpkeyfilter.h"
#include "vcl/namefilter.h"

namespace vcl {

namespace {

// Set by the constructor and cleared by the destructor; Instance reads it.
TApplication* instance = nullptr;

// A form closes with QDialog's Accepted or Rejected, or with a result of
// its own passed to done().
ModalResult FromDialogCode(int code) {
    switch (code) {
        case QDialog::Accepted:
            return ModalResult::OK;
        case QDialog::Rejected:
            return ModalResult::Cancel;
        // Codes passed to done() that equal Cancel, Yes or No come back as those results; any
        // other code gives None.
        case static_cast<int>(ModalResult::Cancel):
        case static_cast<int>(ModalResult::Yes):
        case static_cast<int>(ModalResult::No):
            return static_cast<ModalResult>(code);
        default:
            return ModalResult::None;
    }
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            // Information and any value outside the switch fall through to the Information icon.
            break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButton ToQtButton(ModalResult result) {
    switch (result) {
        case ModalResult::Yes:
            return QMessageBox::Yes;
        case ModalResult::No:
            return QMessageBox::No;
        case ModalResult::OK:
            return QMessageBox::Ok;
        // None and Cancel give NoButton, so the box gets no default button.
        case ModalResult::None:
        case ModalResult::Cancel:
            break;
    }
    return QMessageBox::NoButton;
}

ModalResult FromQtButton(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return ModalResult::OK;
        case QMessageBox::Yes:
            return ModalResult::Yes;
        case QMessageBox::No:
            return ModalResult::No;
        default:
            return ModalResult::None;
    }
}

ModalResult RunMessageBox(const MessageRequest& request) {
    // A Yes/No request gets both buttons; every other request gets OK alone.
    const QMessageBox::StandardButtons buttons = request.buttons == MessageButtons::YesNo
                                                     ? QMessageBox::Yes | QMessageBox::No
                                                     : QMessageBox::Ok;
    QMessageBox box(ToQtIcon(request.icon), request.caption, request.text, buttons,
                    QApplication::activeWindow());
    box.setDefaultButton(ToQtButton(request.defaultButton));
    // exec returns the standard button that was pressed, which FromQtButton maps back.
    return FromQtButton(box.exec());
}

// Runs a file dialog; the chosen file's full path, or nothing for Cancel.
// Bare file names are resolved against the working directory, so no dialog
// may leave it changed.
std::optional<QString> ChosenFile(QFileDialog& dialog) {
    const QString workingDirectory = QDir::currentPath();
    const int code = dialog.exec();
    if (QDir::currentPath() != workingDirectory) {
        QDir::setCurrent(workingDirectory);
    }
    if (code != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // Only the first selection counts; a relative name becomes an absolute path against the
    // working directory just restored.
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

std::optional<QString> RunFileDialog(const OpenDialogRequest& request, QWidget* owner) {
    QFileDialog dialog(owner, request.title);
    // Qt's own dialog everywhere: its pattern matching ignores case, so
    // "*.DB" also lists "name.db", and the default suffix works the same.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Without fileMustExist the user may also pick a name that does not exist yet.
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(QtNameFilter(request.filter));
    // The filter reads as its description alone.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(request.defaultExtension);
    // The dialog opens in the working directory, which ChosenFile keeps unchanged.
    dialog.setDirectory(QDir::currentPath());
    return ChosenFile(dialog);
}

std::optional<QString> RunSaveFileDialog(const SaveDialogRequest& request, QWidget* owner) {
    QFileDialog dialog(owner, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QtNameFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    // Preselects the initial path, so the dialog starts with that name already filled in.
    dialog.selectFile(request.initialPath);
    return ChosenFile(dialog);
}

}  // namespace

TApplication::TApplication() {
    // A second object throws before it touches instance, so the first stays registered.
    if (instance != nullptr) {
        throw std::logic_error("There is already an application object");
    }
    instance = this;
    helpKeys_ = new HelpKeyFilter(this);
    // Installed on the application object, the filter sees events for every widget before the
    // widget does.
    QCoreApplication::instance()->installEventFilter(helpKeys_);
}

TApplication::~TApplication() {
    // Clears the registration, so Instance throws again and a new object may be built.
    instance = nullptr;
}

TApplication& TApplication::Instance() {
    if (instance == nullptr) {
        throw std::logic_error("There is no application object");
    }
    return *instance;
}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
}

ModalResult TApplication::ShowModal(QDialog& form) {
    // With a responder set, the form's result comes from the responder and exec is never called.
    if (responder_ != nullptr) {
        return responder_->RunForm(form);
    }
    return FromDialogCode(form.exec());
}

ModalResult TApplication::MessageBox(const MessageRequest& request) {
    if (responder_ != nullptr) {
        return responder_->ShowMessage(request);
    }
    return RunMessageBox(request);
}

std::optional<QString> TApplication::RunOpenDialog(const OpenDialogRequest& request,
                                                   QWidget* owner) {
    if (responder_ != nullptr) {
        return responder_->ChooseFile(request);
    }
    return RunFileDialog(request, owner);
}

std::optional<QString> TApplication::RunSaveDialog(const SaveDialogRequest& request,
                                                   QWidget* owner) {
    if (responder_ != nullptr) {
        return responder_->ChooseSaveFile(request);
    }
    return RunSaveFileDialog(request, owner);
}

void TApplication::ShowException(const std::exception& error) {
    QString text = QString::fromUtf8(error.what());
    // A message that ends its own sentence gets no second full stop.
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    // Shown with a Stop icon and only an OK button, captioned with Title().
    MessageBox({text, Title(), MessageButtons::OK, MessageIcon::Stop, ModalResult::OK});
}

void TApplication::HelpCommand(int command, const QString& data, QWidget* owner) {
    if (responder_ != nullptr) {
        responder_->HelpCommand(HelpFile(), command, data);
    } else if (helpHandler_) {
        helpHandler_(HelpFile(), command, data, owner);
    }
}

}  // namespace vcl
