/*
 * Builds the installer's main window: a gradient backdrop, a product label, a translator and the
 * install component, each created with the form as parent. The install component gets its
 * definition at construction, with the license and readme texts read from the program's resources.
 * The constructor body then sets every component's properties and hands the translator to the
 * install component.
 */
#include "tform1.h"

#include <QFile>

#include "install1definition.h"
#include "installpack/tbackdrop.h"
#include "installpack/tinstall.h"
#include "installpack/trotate3dlabel.h"
#include "installpack/ttranslator.h"
#include "vcl/designlayout.h"

namespace {

// Reads a text file from the Qt resource folder ":/installer/". A missing or unreadable resource
// gives an empty string, so the definition is still built, just without that text.
std::string ResourceText(const QString& name) {
    QFile file(QStringLiteral(":/installer/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

}  // namespace

// The form description: every setting of the window and its components.
TForm1::TForm1()
    : BackDrop1(new installpack::TBackdrop(this)),
      ProductLabel1(
          new installpack::TRotate3DLabel(QStringLiteral("Bodelog V1.0 Installation"), this)),
      MainTranslator(new installpack::TTranslator(this)),
      Install1(new installpack::TInstall(
          this, Install1Definition(ResourceText(QStringLiteral("License.txt")),
                                   ResourceText(QStringLiteral("Readme.txt"))))) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Bodelog V1.0 Installation"));
    setGeometry(vcl::Scaled(QRect(200, 108, 435, 300)));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    BackDrop1->setObjectName(QStringLiteral("BackDrop1"));
    BackDrop1->setGeometry(vcl::Scaled(QRect(0, 0, 427, 273)));
    BackDrop1->SetStartColor(QColor(0, 128, 128));
    BackDrop1->SetEndColor(QColor(0, 128, 0));

    ProductLabel1->setObjectName(QStringLiteral("ProductLabel1"));
    ProductLabel1->setGeometry(vcl::Scaled(QRect(10, 10, 367, 30)));
    QFont arial(QStringLiteral("Arial"), 18);
    arial.setBold(true);
    ProductLabel1->setFont(arial);
    ProductLabel1->SetAShadeLTSet(false);
    // The backdrop's rectangle covers the label's, so the label is raised to stay drawn on top of
    // it.
    ProductLabel1->raise();

    MainTranslator->setObjectName(QStringLiteral("MainTranslator"));
    MainTranslator->SetFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    MainTranslator->SetFontOverride(false);
    Install1->SetTranslator(MainTranslator);
}

TForm1::~TForm1() = default;
