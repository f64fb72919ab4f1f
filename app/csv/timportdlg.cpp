/*
 * Builds the Import dialog's widgets in code and connects their signals along two paths. A change
 * of reader, unit, several-a-day rule or replace box calls OptionsChanged through the
 * application's Guard, so the owner can work out a new preview. ShowPreview then shows the counts
 * and bad lines and records whether the import may go ahead. EnableImport combines canImport_,
 * asksLongFill_ and the long-fill box, so a change to any of the three passes through it. The
 * Import and Cancel buttons only accept or reject.
 */
#include "csv/timportdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "vcl/application.h"

TImportDlg::TImportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ImportDlg");
    setWindowTitle("Import");
    vcl::SetHelpContext(this, 25);
    auto* layout = new QVBoxLayout(this);

    auto* readerRow = new QHBoxLayout;
    auto* readerLabel = new QLabel("&Read as:", this);
    ReaderBox = new QComboBox(this);
    ReaderBox->setObjectName("ReaderBox");
    // Stays the first item; SetReaders appends the named readers after it.
    ReaderBox->addItem("Found by its content");
    vcl::SetHelpContext(ReaderBox, 29);
    readerLabel->setBuddy(ReaderBox);
    readerRow->addWidget(readerLabel);
    // Stretch factor 1 gives the combo box the row's spare width.
    readerRow->addWidget(ReaderBox, 1);
    layout->addLayout(readerRow);

    auto* unitGroup = new QGroupBox("Weights in the file are in", this);
    unitGroup->setObjectName("UnitGroup");
    auto* unitLayout = new QHBoxLayout(unitGroup);
    PoundsButton = new QRadioButton("&Pounds", unitGroup);
    PoundsButton->setObjectName("PoundsButton");
    KilogramsButton = new QRadioButton("&Kilograms", unitGroup);
    KilogramsButton->setObjectName("KilogramsButton");
    StonesButton = new QRadioButton("&Stones", unitGroup);
    StonesButton->setObjectName("StonesButton");
    // Checked before any signal is connected, so this default does not call OptionsChanged.
    PoundsButton->setChecked(true);
    unitLayout->addWidget(PoundsButton);
    unitLayout->addWidget(KilogramsButton);
    unitLayout->addWidget(StonesButton);
    layout->addWidget(unitGroup);

    auto* severalRow = new QHBoxLayout;
    auto* severalLabel = new QLabel("Several weighings a &day:", this);
    SeveralBox = new QComboBox(this);
    SeveralBox->setObjectName("SeveralBox");
    // SeveralBox's index follows this order: 0 latest, 1 earliest, 2 average.
    SeveralBox->addItems({"Latest of the day", "Earliest of the day", "Average of the day"});
    severalLabel->setBuddy(SeveralBox);
    severalRow->addWidget(severalLabel);
    severalRow->addWidget(SeveralBox, 1);
    layout->addLayout(severalRow);

    ReplaceBox = new QCheckBox("R&eplace differing days", this);
    ReplaceBox->setObjectName("ReplaceBox");
    layout->addWidget(ReplaceBox);

    PreviewLabel = new QLabel(this);
    PreviewLabel->setObjectName("PreviewLabel");
    layout->addWidget(PreviewLabel);
    BadLinesMemo = new QPlainTextEdit(this);
    BadLinesMemo->setObjectName("BadLinesMemo");
    BadLinesMemo->setReadOnly(true);
    BadLinesMemo->setMinimumSize(360, 100);
    layout->addWidget(BadLinesMemo);
    LongFillBox = new QCheckBox("&Fill more than a year of missing days in a row", this);
    LongFillBox->setObjectName("LongFillBox");
    // Hidden until an import session's preview asks for it.
    LongFillBox->setVisible(false);
    layout->addWidget(LongFillBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton("&Import", this);
    OKBtn->setObjectName("OKBtn");
    // Makes Enter press Import whenever the button is enabled.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // OptionsChanged may be empty until the owner sets it. Calling an empty std::function would
    // throw bad_function_call.
    const auto changed = [this] {
        if (OptionsChanged) {
            vcl::Application().Guard(OptionsChanged);
        }
    };
    // Checking one radio button unchecks the other: react to the one checked.
    for (QRadioButton* button : {PoundsButton, KilogramsButton, StonesButton}) {
        // Each change of unit calls OptionsChanged once, not once per button that toggled.
        connect(button, &QRadioButton::toggled, this, [changed](bool on) {
            if (on) {
                changed();
            }
        });
    }
    connect(ReplaceBox, &QCheckBox::toggled, this, changed);
    for (QComboBox* box : {ReaderBox, SeveralBox}) {
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    }
    // The long-fill box changes no import option, so it asks for no new preview; it only rechecks
    // whether Import may be pressed.
    connect(LongFillBox, &QCheckBox::toggled, this, [this] { EnableImport(); });
}

void TImportDlg::SetReaders(const QStringList& programs) {
    // Blocks ReaderBox's signals while items are added, so filling the list never starts a
    // preview.
    const QSignalBlocker quiet(ReaderBox);
    ReaderBox->addItems(programs);
}

void TImportDlg::EnableImport() {
    // With canImport_ true, asksLongFill_ true and the box unchecked, the button stays disabled;
    // checking the box enables it.
    OKBtn->setEnabled(canImport_ && (!asksLongFill_ || LongFillBox->isChecked()));
}

void TImportDlg::ShowPreview(const QString& counts, const QString& badLines, bool canImport) {
    PreviewLabel->setText(counts);
    BadLinesMemo->setPlainText(badLines);
    // The memo takes no room when no line was bad.
    BadLinesMemo->setVisible(!badLines.isEmpty());
    canImport_ = canImport;
    EnableImport();
}

void TImportDlg::SetUnitChoice(bool enabled) {
    // Enables or disables the group box that holds all three buttons, which covers each of them at
    // once.
    PoundsButton->parentWidget()->setEnabled(enabled);
}

void TImportDlg::ShowPreview(const csv::ImportPreview& preview) {
    SetUnitChoice(preview.unitMatters);
    // Set before the plain ShowPreview runs, because that calls EnableImport, which reads
    // asksLongFill_.
    asksLongFill_ = preview.asksLongFill;
    LongFillBox->setVisible(asksLongFill_);
    ShowPreview(QString::fromStdString(preview.counts), QString::fromStdString(preview.badLines),
                preview.canImport);
}
