// Starts Bodelog: the command-line forms that need no window, or the splash
// window, application object, the forms and the event loop.
#include <QApplication>
#include <QLocale>

#include <iostream>
#include <string>
#include <vector>

#include "help/showhelp.h"
#include "shell/commandline.h"
#include "shell/commandrun.h"
#include "shell/desktopidentity.h"
#include "shell/programforms.h"
#include "shell/tmainform.h"
#include "shell/tsplashform.h"
#include "sysutils/numberformat.h"
#include "vcl/application.h"

int main(int argc, char** argv) {
    CommandLine command;
    try {
        // argv[0], the program's name, is left out; the parser sets Qt's options aside itself.
        command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ECommandLineError& error) {
        std::cerr << "Bodelog: " << error.what() << "\n\n" << CommandLineHelp();
        return 2;
    }
    // Every form but Start runs here and returns before QApplication exists, which is why those
    // forms need no display.
    if (command.kind != CommandKind::Start) {
        return RunCommand(command, std::cout, std::cerr);
    }

    // Built from the full argc and argv, so Qt takes its own options from them.
    QApplication app(argc, argv);
    SetDesktopIdentity();
    vcl::TApplication application;
    try {
        TSplashForm splash;
        splash.show();
        splash.repaint();
        // Lets the splash paint before the slower setup below.
        QApplication::processEvents();

        // toLatin1 gives 0 for a decimal point outside Latin-1, and then '.' is used.
        const char separator = QLocale::system().decimalPoint().at(0).toLatin1();
        sysutils::SetDecimalSeparator(separator == 0 ? '.' : separator);
        application.SetTitle("Bodelog");
        application.SetHelpFile("Bodeloghlp.hlp");
        application.SetHelpHandler(help::ShowHelp);

        const ProgramForms forms;
        if (command.logPath) {
            forms.mainForm().OpenLog(*command.logPath);
        }

        splash.hide();
        splash.close();
        forms.mainForm().show();
        QApplication::exec();
    } catch (const std::exception& error) {
        // Errors from the whole start-up are shown by the application object, and the exit status
        // stays 0.
        application.ShowException(error);
    }
    return 0;
}
