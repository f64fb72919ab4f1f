#pragma once

#include <QDialog>

#include <functional>

#include "csv/importpreview.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Import": the unit of a plain file's weights, whether days that differ
// from the log's are replaced, and the preview of what the import would do.
// Nothing changes while it is open; Import closes it with OK, and the
// import session then makes the change.
class TImportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TImportDlg(QWidget* parent = nullptr);

    // Runs whenever the unit or the replace box changes, so that the
    // preview follows the choice.
    std::function<void()> OptionsChanged;

    // counts: what the import would do; badLines: one a line; canImport
    // enables the Import button.
    void ShowPreview(const QString& counts, const QString& badLines, bool canImport);
    // The unit matters only for a plain file of dates and weights.
    void SetUnitChoice(bool enabled);
    // Shows an import session's preview, the unit choice with it.
    void ShowPreview(const csv::ImportPreview& preview);

    QRadioButton* PoundsButton;
    QRadioButton* KilogramsButton;
    QCheckBox* ReplaceBox;
    QLabel* PreviewLabel;
    QPlainTextEdit* BadLinesMemo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
