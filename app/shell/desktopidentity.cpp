/*
 * Gives the application its name, organisation, desktop-entry id and window icon through Qt's
 * application-wide setters.
 */
#include "shell/desktopidentity.h"

#include <QApplication>

#include "shell/programicon.h"

void SetDesktopIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Bodelog"));
    QCoreApplication::setOrganizationName(QStringLiteral("Halvane"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    QApplication::setWindowIcon(ProgramWindowIcon());
}
