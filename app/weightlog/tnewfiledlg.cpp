/*
 * Dialog that asks for a person's name and creates a new, empty weight log for it. The constructor
 * builds the controls and routes OK through OKBtnClick, whose result decides whether the dialog
 * closes. showEvent and OKBtnClick each ask Folder for the target folder afresh rather than
 * sharing a stored one. OKBtnClick checks the name, confirms and backs up a file that already
 * exists, closes the current log, creates the table, and reports the new path through the context.
 */
#include "weightlog/tnewfiledlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "db/engineloader.h"
#include "db/ttable.h"
#include "vcl/application.h"
#include "vcl/designlayout.h"
#include "weightlog/newlogname.h"

TNewFileDlg* NewFileDlg = nullptr;

namespace {

constexpr const char* kOverwriteQuestion =
    "     This file already exist.     \n     Do you wish to overwrite it?";

}  // namespace

TNewFileDlg::TNewFileDlg(NewLogContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    setObjectName("NewFileDlg");
    setWindowTitle("New File");
    setFixedSize(vcl::Scaled(QSize(313, 141)));
    vcl::SetHelpContext(this, 5);

    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(vcl::Scaled(QRect(8, 8, 297, 89)));

    Edit1 = new QLineEdit("John Doe", this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(vcl::Scaled(QRect(40, 48, 233, 21)));

    auto* label = new QLabel("&Enter the person's name for the new file.", this);
    label->setObjectName("Label1");
    label->move(vcl::Scaled(QPoint(40, 32)));
    label->setBuddy(Edit1);

    // Left empty here: showEvent fills it once the label has the width to elide against.
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(vcl::Scaled(QRect(40, 72, 233, 15)));

    OKBtn = new QPushButton("&OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(vcl::Scaled(QRect(80, 108, 74, 25)));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(vcl::Scaled(QRect(159, 108, 75, 25)));

    // The OK handler runs first; the dialog closes after it, whatever it did,
    // unless the name was refused and is to be typed again.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Only a refusal returned by OKBtnClick sets this false; any other way out of the guarded
        // call leaves it true.
        bool done = true;
        vcl::Application().Guard([this, &done] { done = OKBtnClick(); });
        if (done) {
            accept();
        }
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    Edit1->setFocus();
}

NewLogFolder TNewFileDlg::Folder() {
    // A working folder removed under the program counts as one it cannot
    // write to.
    std::error_code gone;
    const NewLogPlaces places{
        std::filesystem::current_path(gone), QCoreApplication::applicationDirPath().toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
        QDir::homePath().toStdString()};
    return ChooseNewLogFolder(places, FolderUser::Current());
}

void TNewFileDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The folder as the user knows it; a long one loses its middle.
    const QString folder =
        QDir::toNativeSeparators(QString::fromStdString(Folder().folder.string()));
    const QString text = "Folder: " + folder;
    Label2->setText(Label2->fontMetrics().elidedText(text, Qt::ElideMiddle, Label2->width()));
    Label2->setToolTip(folder);
}

bool TNewFileDlg::OKBtnClick() {
    const auto checked = CheckNewLogName(Edit1->text().toStdString());
    if (const auto* refusal = std::get_if<NewLogNameRefusal>(&checked)) {
        vcl::Application().MessageBox({QString::fromStdString(refusal->message), windowTitle(),
                                       vcl::MessageButtons::OK, vcl::MessageIcon::Information,
                                       vcl::ModalResult::OK});
        Edit1->setFocus(Qt::OtherFocusReason);
        Edit1->selectAll();
        return false;
    }
    const std::string& name = std::get<std::string>(checked);
    // The box shows the name as the check returned it, which is also the name the file gets.
    Edit1->setText(QString::fromStdString(name));
    // Kept by its full path, so that a start from another folder finds it.
    const QString fileName = QString::fromStdString((Folder().folder / (name + ".db")).string());
    // For example, a checked name Pat in the chosen folder gives that folder's Pat.db.
    if (QFileInfo::exists(fileName)) {
        const vcl::ModalResult answer = vcl::Application().MessageBox(
            {kOverwriteQuestion, "Existing File", vcl::MessageButtons::YesNo,
             vcl::MessageIcon::Warning, vcl::ModalResult::No});
        // No is the default, and any answer but Yes closes the dialog with nothing backed up or
        // created; the current log stays open.
        if (answer != vcl::ModalResult::Yes) {
            return true;
        }
        // The existing file is handed to the backup before anything is closed or overwritten.
        context_.backUp(fileName.toStdString());
    }

    // The current log is closed and unnamed before the new table is made, since the file being
    // replaced can be the one it has open.
    context_.log->Close();
    context_.log->SetTableName("");

    // A table of its own, on the program's database engine, only describes and creates the file;
    // the current log object is not reused for this.
    db::TTable table([]() -> db::Engine& { return db::DatabaseEngine(); });
    table.SetTableName(fileName.toStdString());
    table.SetTableType(db::TTableType::ttParadox);
    table.FieldDefs().Clear();
    table.FieldDefs().Add("DATE", db::FieldType::Date);
    table.FieldDefs().Add("WEIGHT", db::FieldType::Number);
    table.IndexDefs().Clear();
    // DATE is the unique primary key, so the log holds at most one weight per day.
    table.IndexDefs().Add("PRIMARY", "DATE", db::ixPrimary | db::ixUnique);
    table.CreateTable();

    // Runs only after CreateTable, so the context is told of a file that has been made.
    context_.created(fileName.toStdString());
    return true;
}
