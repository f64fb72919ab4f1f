#pragma once

#include <QDialog>

#include "weightlog/logcontext.h"
#include "weightlog/newlogfolder.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "New File": asks for a person's name and creates that person's weight
// log, then makes it the current file, stored by its full path. The log goes
// to the working folder, unless the user cannot write there or it is the
// program's own folder: then to the documents folder. Label2 shows the
// folder. A name that cannot name a log is refused and typed again.
class TNewFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNewFileDlg(NewLogContext context, QWidget* parent = nullptr);

    // False when the name was refused and the dialog stays open.
    bool OKBtnClick();

    QLineEdit* Edit1;
    QLabel* Label2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    static NewLogFolder Folder();

    NewLogContext context_;
};

extern TNewFileDlg* NewFileDlg;
