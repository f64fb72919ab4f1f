#pragma once

#include <QDialog>

#include <cstddef>
#include <optional>

#include "weightlog/logcontext.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vcl {
class TSpinButton;
}

// "Enter Today's Weight": offers a weight, lets the user type or step it in
// the display unit, and on OK adds today's entry to the log it is given.
// The dialog is made once and reused, so Edit1 keeps its last text. OK on
// text that is no weight, or on a weight far from the last one that the
// user does not keep, leaves the dialog open with the text to type again.
class TTodaysWeightDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTodaysWeightDlg(EntryContext context, QWidget* parent = nullptr);

    // False when the dialog stays open for the weight to be typed again.
    virtual bool OKBtnClick();
    // Puts a stored weight's text in Edit1: OK on that text, unchanged,
    // stores the weight itself, not the text read back.
    void Offer(const QString& text, double pounds);
    // Whether an OK added today's entry since the last call.
    bool TakeAdded();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    // Qt key code of a released key: Down steps down, Up steps up.
    void Edit1KeyUp(int key);

    QFrame* Bevel1;
    QLabel* Label1;
    QLineEdit* Edit1;
    vcl::TSpinButton* SpinButton1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Each showing starts with the weight box focused and its text
    // selected, so typing replaces it, however the last showing ended.
    void showEvent(QShowEvent* event) override;

    // The pounds OK is to store: the offered weight when Edit1 is as it was
    // offered, else the typed text read in the display unit. Nothing when
    // the text is no weight or the user would not keep a far one; the box
    // then has the focus and its text selected.
    std::optional<double> ChosenWeight();
    // The weight a new one is judged against, when it is far from it.
    virtual std::optional<double> FarFrom(double pounds) const;
    // The weight of the log's entry at index (0-based).
    double WeightAt(std::size_t index) const;

    EntryContext context_;

private:
    void TypeAgain();

    struct OfferedWeight {
        QString text;
        double pounds;
        units::UnitSystem unit;
    };
    std::optional<OfferedWeight> offered_;
    bool added_ = false;
};

extern TTodaysWeightDlg* TodaysWeightDlg;
