/*
 * Assembles the installer's description: the product, two file groups (the program's files into a
 * subfolder of the program-files folder, the engine's driver library into the engine folder), the
 * links in the main folder and on the desktop, the desktop application entry, and the dialogs
 * shown before and after installing. The license and readme text passed in reach only their two
 * dialogs. Links and the application entry refer to files by their ids, such as File7, so a file's
 * id cannot change without changing every link that names it.
 */
#include "install1definition.h"

using installpack::DestDirType;
using installpack::DialogManager;
using installpack::FileGroup;
using installpack::InstallDefinition;
using installpack::InstallFile;
using installpack::InstallLink;
using installpack::ManagerType;
using installpack::WizardDialog;

namespace {

// The engine files are shared with other programs that use the engine.
InstallFile SharedFile(const char* component, int order, const char* fileName) {
    // Only shared files carry a version; the other helpers leave it empty.
    return {component, order, fileName, false, true, "1.0.0.0", false, false};
}

InstallFile MainFile(const char* component, int order, const char* fileName, bool help = false) {
    // Both help files, the .hlp and the .cnt, pass help as true.
    return {component, order, fileName, help, false, "", false, false};
}

// The example log's table, which opening it changes.
InstallFile ExampleTableFile(const char* component, int order, const char* fileName) {
    // Differs from MainFile only in its last flag.
    return {component, order, fileName, false, false, "", false, true};
}

FileGroup MainGroup() {
    // Files start empty and are filled in below; the subfolder is the same path the main folder
    // uses.
    FileGroup group{"Install1",
                    0,
                    "Main",
                    {"These are the main program files.  Required."},
                    DestDirType::ProgramFilesDir,
                    "\\Bodelog V1.0",
                    "main.tar.gz",
                    {}};
    // The uninstall entry is written out in full because it alone sets the seventh flag; the order
    // numbers skip 5.
    group.files = {{"UninstallEXE2", 0, "uninstall", false, false, "", true, false},
                   MainFile("File1", 1, "Bodeloghlp.hlp", true),
                   ExampleTableFile("File2", 2, "Example Data.PX"),
                   MainFile("File3", 3, "file_id.diz"),
                   MainFile("File4", 4, "License.txt"),
                   MainFile("File6", 6, "Readme.txt"),
                   MainFile("File7", 7, "Bodelog"),
                   MainFile("File8", 8, "Bodeloghlp.cnt", true),
                   ExampleTableFile("File9", 9, "Example Data.db")};
    return group;
}

// Our engine reads nothing but its Paradox driver, which takes the place
// of the driver library of the group (BDEFile11).
FileGroup EngineGroup() {
    // Unlike the main group it names no subfolder and packs into its own archive.
    FileGroup group{"InstallBDE1",
                    0,
                    "Database Engine",
                    {"This will install the Database Engine.",
                     "They are required if not already on your computer."},
                    DestDirType::BDEDLLDir,
                    "",
                    "engine.tar.gz",
                    {}};
    group.files = {SharedFile("BDEFile11", 9, "libbodelog_paradox.so")};
    return group;
}

std::vector<DialogManager> Managers(const std::string& licenseText, const std::string& readmeText) {
    // Only the license and readme dialogs are given text; the last three managers hold no dialogs.
    return {{"DialogManager1",
             ManagerType::BeforeInstall,
             {{"WelcomeDlg2", "TWelcomeDlg", 10, ""},
              {"LicenseDlg2", "TLicenseDlg", 20, licenseText},
              {"ReadmeDlg2", "TReadmeDlg", 30, readmeText},
              {"InstallFileGroupsDlg2", "TInstallFileGroupsDlg", 50, ""},
              {"SelectFolderDlg2", "TSelectFolderDlg", 60, ""}}},
            {"DialogManager2",
             ManagerType::AfterGoodInstall,
             {{"GoodInstallationDlg2", "TGoodInstallationDlg", 10, ""}}},
            {"DialogManager3",
             ManagerType::AfterBadInstall,
             {{"BadInstallationDlg2", "TBadInstallationDlg", 10, ""}}},
            {"DialogManager4", ManagerType::DuringCopyFiles, {}},
            {"DialogManager5", ManagerType::ChangeDisk, {}},
            {"DialogManager6", ManagerType::Reboot, {}}};
}

}  // namespace

InstallDefinition Install1Definition(const std::string& licenseText,
                                     const std::string& readmeText) {
    InstallDefinition definition;
    definition.productName = "Bodelog";
    definition.companyName = "Halvane";
    definition.version = "1.0";
    definition.groups = {MainGroup(), EngineGroup()};
    // Each link's last field is a file id from MainGroup; File2, File3, File8 and File9 get no
    // link.
    definition.mainFolder = {"MainFolder1",
                             "\\Bodelog V1.0",
                             {InstallLink{"InstallMainLink1", "uninstall.lnk", "UninstallEXE2"},
                              InstallLink{"InstallMainLink2", "Bodelog Help.LNK", "File1"},
                              InstallLink{"InstallMainLink3", "License.lnk", "File4"},
                              InstallLink{"InstallMainLink5", "Readme.lnk", "File6"},
                              InstallLink{"InstallMainLink6", "Bodelog.LNK", "File7"}}};
    // The desktop links only to the program itself, File7.
    definition.desktopLinks = {{"InstallShellLink1", "Bodelog.LNK", "File7"}};
    definition.packFiles = {"helpviewer"};
    // The same category and keywords as the package's desktop entry.
    definition.application = {"com.halvane.Bodelog",
                              "File7",
                              "Utility;",
                              "weight;diet;BMI;body mass index;health;log;scale;slimming;"
                              "calories;fitness;",
                              {16, 32, 48, 64, 128, 256},
                              true};
    definition.packageName = "bodelog";
    // The texts reach the license and readme dialogs unchanged.
    definition.managers = Managers(licenseText, readmeText);
    return definition;
}
