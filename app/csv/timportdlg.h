#pragma once

#include <QDialog>

#include <functional>

#include "csv/importpreview.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Import": which reader reads the file (the one its content shows, or
// another), the unit of weights the file does not name, which weighing of a
// day with several counts, whether days that differ from the log's are
// replaced, and the preview of what the import would do; a plan that fills
// more than a year of days in a row waits for a box to be checked.
// Nothing changes while it is open; Import closes it with OK, and the
// import session then makes the change.
class TImportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TImportDlg(QWidget* parent = nullptr);

    // Runs whenever a choice changes, so that the preview follows it.
    std::function<void()> OptionsChanged;

    // counts: what the import would do; badLines: one a line; canImport
    // enables the Import button.
    void ShowPreview(const QString& counts, const QString& badLines, bool canImport);
    // The unit matters only for weights the file does not name one for.
    void SetUnitChoice(bool enabled);
    // The readers to pick from, after the first item, which leaves the
    // choice to the file's content.
    void SetReaders(const QStringList& programs);
    // Shows an import session's preview, the unit choice with it.
    void ShowPreview(const csv::ImportPreview& preview);

    QComboBox* ReaderBox;
    QRadioButton* PoundsButton;
    QRadioButton* KilogramsButton;
    QRadioButton* StonesButton;
    QComboBox* SeveralBox;  // latest, earliest, average of the day
    QCheckBox* ReplaceBox;
    QCheckBox* LongFillBox;
    QLabel* PreviewLabel;
    QPlainTextEdit* BadLinesMemo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void EnableImport();

    bool canImport_ = false;
    bool asksLongFill_ = false;
};
