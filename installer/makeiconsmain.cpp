// makeicons <output folder>: draws the program's icon, as the program itself
// draws it, at each size the installation definition names, into
// "<application id>-<size>.png" files for the icon theme.
#include <QGuiApplication>
#include <QPixmap>

#include <filesystem>
#include <iostream>

#include "install1definition.h"
#include "shell/programicon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: makeicons <output folder>\n";
        return 2;
    }
    // A build machine has no display; drawing needs none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::filesystem::path output = argv[1];
    std::filesystem::create_directories(output);
    const installpack::ApplicationIdentity application = Install1Definition("", "").application;
    for (const int size : application.iconSizes) {
        const std::filesystem::path file = output / application.IconFileName(size);
        if (!ProgramIcon(size).save(QString::fromStdString(file.string()), "PNG")) {
            std::cerr << "makeicons: cannot write " << file.string() << '\n';
            return 1;
        }
    }
    return 0;
}
