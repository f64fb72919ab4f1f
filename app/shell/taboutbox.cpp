/*
 * Builds the fixed-size about dialog from design coordinates passed through vcl::Scaled. It holds
 * a sunken panel with the drawn icon, the product name, the version and two lines of text, plus an
 * OK button that accepts the dialog.
 */
#include "shell/taboutbox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "shell/programicon.h"
#include "vcl/application.h"
#include "vcl/designlayout.h"

// Stays null until ProgramForms creates the dialog, and ProgramForms resets it to null in its
// destructor.
TAboutBox* AboutBox = nullptr;

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(vcl::Scaled(geometry));
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("About Bodelog Version 1.0");
    setFixedSize(vcl::Scaled(QSize(298, 213)));
    vcl::SetHelpContext(this, 1);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(vcl::Scaled(QRect(8, 8, 281, 161)));

    QLabel* icon = AddLabel(panel, "ProgramIcon", {}, {8, 8, 32, 32});
    // The icon is drawn to fit the label's scaled square, taking the smaller side if scaling makes
    // them differ, at the dialog's device pixel ratio.
    icon->setPixmap(ProgramIcon(std::min(icon->width(), icon->height()), devicePixelRatioF()));
    QLabel* product = AddLabel(panel, "ProductName", "Bodelog", {88, 16, 150, 24});
    QFont big = vcl::DesignPointSize(product->font(), 14);
    big.setBold(true);
    product->setFont(big);
    AddLabel(panel, "Version", "Version 1.0", {88, 48, 150, 16});
    AddLabel(panel, "Copyright", "Halvane", {8, 104, 265, 16});
    AddLabel(panel, "Comments", "Your weight, one day at a time.", {8, 124, 265, 16});

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setGeometry(vcl::Scaled(QRect(111, 180, 75, 25)));
    // As the default button, OK responds to Enter, and its click closes the dialog through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
