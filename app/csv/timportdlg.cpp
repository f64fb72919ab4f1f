#include "csv/timportdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "vcl/application.h"

TImportDlg::TImportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ImportDlg");
    setWindowTitle("Import");
    vcl::SetHelpContext(this, 25);
    auto* layout = new QVBoxLayout(this);

    auto* unitGroup = new QGroupBox("Weights in the file are in", this);
    unitGroup->setObjectName("UnitGroup");
    auto* unitLayout = new QHBoxLayout(unitGroup);
    PoundsButton = new QRadioButton("&Pounds", unitGroup);
    PoundsButton->setObjectName("PoundsButton");
    KilogramsButton = new QRadioButton("&Kilograms", unitGroup);
    KilogramsButton->setObjectName("KilogramsButton");
    PoundsButton->setChecked(true);
    unitLayout->addWidget(PoundsButton);
    unitLayout->addWidget(KilogramsButton);
    layout->addWidget(unitGroup);

    ReplaceBox = new QCheckBox("&Replace differing days", this);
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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton("&Import", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    const auto changed = [this] {
        if (OptionsChanged) {
            vcl::Application().Guard(OptionsChanged);
        }
    };
    // Checking one radio button unchecks the other: react to the one checked.
    for (QRadioButton* button : {PoundsButton, KilogramsButton}) {
        connect(button, &QRadioButton::toggled, this, [changed](bool on) {
            if (on) {
                changed();
            }
        });
    }
    connect(ReplaceBox, &QCheckBox::toggled, this, changed);
}

void TImportDlg::ShowPreview(const QString& counts, const QString& badLines, bool canImport) {
    PreviewLabel->setText(counts);
    BadLinesMemo->setPlainText(badLines);
    BadLinesMemo->setVisible(!badLines.isEmpty());
    OKBtn->setEnabled(canImport);
}

void TImportDlg::SetUnitChoice(bool enabled) {
    PoundsButton->parentWidget()->setEnabled(enabled);
}

void TImportDlg::ShowPreview(const csv::ImportPreview& preview) {
    SetUnitChoice(preview.unitMatters);
    ShowPreview(QString::fromStdString(preview.counts), QString::fromStdString(preview.badLines),
                preview.canImport);
}
