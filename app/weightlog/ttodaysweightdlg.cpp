/*
 * Dialog that adds one entry for today to the log in its context. OK runs OKBtnClick, which takes
 * a weight from ChosenWeight, inserts and posts a DATE and WEIGHT record, sets the flag that
 * TakeAdded reads and clears, and selects the new day. ChosenWeight prefers the weight given to
 * Offer while Edit1 and the display unit are unchanged; otherwise it reads the text and may ask
 * about a weight far from the newest entry. The spin button and Up/Down key releases step Edit1 by
 * half a unit.
 */
#include "weightlog/ttodaysweightdlg.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <string>
#include <utility>

#include "core/givenweight.h"
#include "core/units.h"
#include "db/tfield.h"
#include "db/ttable.h"
#include "sysutils/numberformat.h"
#include "vcl/application.h"
#include "vcl/designlayout.h"
#include "vcl/tspinbutton.h"
#include "weightlog/postorcancel.h"
#include "weightlog/selectday.h"
#include "weightlog/typedweight.h"

TTodaysWeightDlg* TodaysWeightDlg = nullptr;

namespace {

// Stepping up from this value or above first resets to it, so the spin button stops at 999.5, the
// heaviest weight the typed-weight check takes.
constexpr double kHighestStart = 999;
constexpr double kStep = 0.5;

double Number(const QLineEdit& edit) {
    return sysutils::StrToFloat(edit.text().toStdString());
}

void SetNumber(QLineEdit& edit, double value) {
    edit.setText(QString::fromStdString(sysutils::FloatToStr(value)));
}

}  // namespace

TTodaysWeightDlg::TTodaysWeightDlg(EntryContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    setObjectName("TodaysWeightDlg");
    setWindowTitle("Enter Today's Weight");
    setFixedSize(vcl::Scaled(QSize(266, 141)));
    vcl::SetHelpContext(this, 19);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(vcl::Scaled(QRect(8, 8, 249, 89)));

    Edit1 = new QLineEdit("150.0", this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(vcl::Scaled(QRect(56, 48, 137, 21)));
    // Lets eventFilter see Edit1's key releases for the Up and Down steps.
    Edit1->installEventFilter(this);

    Label1 = new QLabel("&Enter your weight for today:", this);
    Label1->setObjectName("Label1");
    Label1->move(vcl::Scaled(QPoint(56, 32)));
    Label1->setBuddy(Edit1);

    SpinButton1 = new vcl::TSpinButton(this);
    SpinButton1->setObjectName("SpinButton1");
    SpinButton1->setGeometry(vcl::Scaled(QRect(192, 49, 17, 19)));

    OKBtn = new QPushButton("&OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(vcl::Scaled(QRect(55, 108, 75, 25)));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(vcl::Scaled(QRect(135, 108, 75, 25)));

    // The OK handler runs first; the dialog closes after it, whatever it did,
    // unless it asks for the weight again. The handlers are virtual: a
    // derived dialog's own ones are reached.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        bool done = true;
        vcl::Application().Guard([this, &done] { done = OKBtnClick(); });
        if (done) {
            accept();
        }
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    vcl::Bind(SpinButton1, &vcl::TSpinButton::UpClick, this, [this] { SpinButton1UpClick(); });
    vcl::Bind(SpinButton1, &vcl::TSpinButton::DownClick, this, [this] { SpinButton1DownClick(); });
}

void TTodaysWeightDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

bool TTodaysWeightDlg::OKBtnClick() {
    const std::optional<double> pounds = ChosenWeight();
    if (!pounds) {
        return false;
    }
    // The date is read once, so the stored DATE and the selected day agree even if midnight passes
    // between them.
    db::TTable& table = *context_.log;
    const std::chrono::sys_days today = context_.today();
    // Insert opens the new record; the field writes and Post run inside PostOrCancel.
    table.Insert();
    PostOrCancel(table, [&table, today, &pounds] {
        table.FieldByName("DATE").SetAsDateTime(today);
        table.FieldByName("WEIGHT").SetAsFloat(*pounds);
        table.Post();
    });
    // Set only after the post step has run, so TakeAdded reports an entry that went through it.
    added_ = true;
    SelectDay(table, today);
    return true;
}

// The unit is recorded too, so after a switch of display unit OK reads the text in the new unit
// instead. For example, if 150.23 lb is offered as 150.2, an unchanged OK stores 150.23.
void TTodaysWeightDlg::Offer(const QString& text, double pounds) {
    Edit1->setText(text);
    offered_ = OfferedWeight{text, pounds, context_.unit()};
}

std::optional<double> TTodaysWeightDlg::ChosenWeight() {
    const units::UnitSystem unit = context_.unit();
    if (offered_ && offered_->unit == unit && offered_->text == Edit1->text()) {
        return offered_->pounds;
    }
    const std::string text = Edit1->text().toStdString();
    const std::optional<double> pounds = PoundsOfTyped(text, unit);
    if (!pounds) {
        vcl::Application().MessageBox({QString::fromStdString(NotAWeightMessage(text, unit)),
                                       windowTitle(), vcl::MessageButtons::OK,
                                       vcl::MessageIcon::Information, vcl::ModalResult::OK});
        TypeAgain();
        return std::nullopt;
    }
    // Only a far weight gets a value back: the newest weight, which the question names.
    if (const std::optional<double> last = FarFrom(*pounds)) {
        const vcl::ModalResult keep = vcl::Application().MessageBox(
            {QString::fromStdString(FarWeightQuestion(*pounds, *last, unit)), windowTitle(),
             vcl::MessageButtons::YesNo, vcl::MessageIcon::Warning, vcl::ModalResult::No});
        // No is the default; any answer but Yes sends the user back to the box.
        if (keep != vcl::ModalResult::Yes) {
            TypeAgain();
            return std::nullopt;
        }
    }
    return pounds;
}

// With a closed or empty log there is nothing to compare with, so no weight counts as far.
std::optional<double> TTodaysWeightDlg::FarFrom(double pounds) const {
    const db::TTable& table = *context_.log;
    if (!table.Active() || table.IsEmpty()) {
        return std::nullopt;
    }
    // The record at the last index is taken as the newest entry.
    const double newest = WeightAt(table.RecordCount() - 1);
    return weights::FarFrom(pounds, newest) ? std::optional<double>(newest) : std::nullopt;
}

double TTodaysWeightDlg::WeightAt(std::size_t index) const {
    db::TTable& table = *context_.log;
    double weight = 0;
    table.ReadRecord(index, [&table, &weight] { weight = table.FieldByName("WEIGHT").AsFloat(); });
    return weight;
}

void TTodaysWeightDlg::TypeAgain() {
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

// Returns the flag and clears it, so a second call gives false until another OK adds an entry.
bool TTodaysWeightDlg::TakeAdded() {
    return std::exchange(added_, false);
}

// From 150.0 a click gives 150.5; from 999.3 it resets to 999, then gives 999.5.
void TTodaysWeightDlg::SpinButton1UpClick() {
    if (Number(*Edit1) >= kHighestStart) {
        SetNumber(*Edit1, kHighestStart);
    }
    SetNumber(*Edit1, Number(*Edit1) + kStep);
}

// At zero or below it resets to 0.5 first, so -1 gives 0; from 150.0 a click gives 149.5.
void TTodaysWeightDlg::SpinButton1DownClick() {
    if (Number(*Edit1) <= 0) {
        SetNumber(*Edit1, kStep);
    }
    SetNumber(*Edit1, Number(*Edit1) - kStep);
}

// Any other key does nothing.
void TTodaysWeightDlg::Edit1KeyUp(int key) {
    if (key == Qt::Key_Down) {
        SpinButton1DownClick();
    } else if (key == Qt::Key_Up) {
        SpinButton1UpClick();
    }
}

bool TTodaysWeightDlg::eventFilter(QObject* watched, QEvent* event) {
    // One step per release, however long the key was held.
    if (watched == Edit1 && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            vcl::Application().Guard([this, key] { Edit1KeyUp(key->key()); });
        }
    }
    return QDialog::eventFilter(watched, event);
}
