/*
 * Builds a small installable product inside a temporary home for the installer tests. The
 * constructor fills an installation definition with a main group and an engine group, a start-menu
 * folder, a desktop link, an application entry and three dialog managers. It then writes the
 * source files and packs them into one gzip tar archive per group. Places() derives the per-user
 * places from the home, and Install runs an Installation over those archives with a progress
 * object that records each file begun. Snapshot digests what lies below home, so tests can compare
 * states. A test that edits sources must call PackArchives again before installing.
 */
#include "installfixture.h"

#include <cstdlib>

#include "installpack/archivewriter.h"
#include "installpack/filedigest.h"

namespace fs = std::filesystem;
using namespace installpack;

namespace {

// Records the files begun and cancels at the one the test chose.
class ScriptedProgress final : public CopyProgress {
public:
    // Keeps a reference to the fixture's started list, so that list must outlive this object;
    // Install keeps both alive for the whole run.
    ScriptedProgress(std::vector<std::string>& started, int cancelAtFile)
        : started_(started), cancelAtFile_(cancelAtFile) {}

    void Status(const std::string&) override {}
    // Appends the name before the file's chunks are reported, so started_.size() counts the files
    // begun, the current one included.
    void FileStarted(const std::string& fileName, const fs::path&) override {
        started_.push_back(fileName);
    }
    // Returning false asks the copy to stop. A negative cancelAtFile never cancels. With
    // cancelAtFile 3, the first chunk reported after the third file starts sees 3 < 3 fail and
    // cancels inside that file. A value of 0 cancels at the first chunk.
    bool Copied(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t) override {
        return cancelAtFile_ < 0 || static_cast<int>(started_.size()) < cancelAtFile_;
    }

private:
    std::vector<std::string>& started_;
    int cancelAtFile_;
};

// Adds execute bits for owner, group and others to whatever mode the write left, so the packed
// scripts stay runnable.
void WriteExecutable(const fs::path& file, const std::string& text) {
    WriteTextFile(file, text);
    fs::permissions(file, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
}

}  // namespace

// The desktop folder is pointed below the temporary home before anything reads it, so desktop
// links never reach the real desktop; the destructor unsets it.
InstallFixture::InstallFixture() : sources(home() / "sources") {
    ::setenv("XDG_DESKTOP_DIR", Desktop().c_str(), 1);
    definition.productName = "Product";
    definition.companyName = "Maker";
    definition.version = "1.0";
    FileGroup main{
        "Install1",    0, "Main", {"The program."}, DestDirType::ProgramFilesDir, "\\Product V1.0",
        "main.tar.gz", {}};
    // Links and the application entry name files by these ids; for example, File7 is the program
    // and File4 the licence.
    main.files = {{"UninstallEXE2", 0, "uninstall", false, false, "", true, false},
                  {"File1", 1, "Product.hlp", true, false, "", false, false},
                  {"File2", 2, "Example.PX", false, false, "", false, true},
                  {"File4", 4, "License.txt", false, false, "", false, false},
                  {"File7", 7, "Product", false, false, "", false, false},
                  {"File9", 9, "Example.db", false, false, "", false, true}};
    FileGroup engine{"InstallBDE1",          0,  "Engine",        {"The engine.", "Needed."},
                     DestDirType::BDEDLLDir, "", "engine.tar.gz", {}};
    // EngineFile() expects this single file in Places().engineFolder.
    engine.files = {{"BDEFile11", 9, "libengine.so", false, true, "1.0.0.0", false, false}};
    definition.groups = {main, engine};
    // Each link names its target by file id: uninstall.lnk goes to UninstallEXE2, Product.LNK goes
    // to File7.
    definition.mainFolder = {"MainFolder1",
                             "\\Product V1.0",
                             {{"InstallMainLink1", "uninstall.lnk", "UninstallEXE2"},
                              {"InstallMainLink2", "Product Help.LNK", "File1"},
                              {"InstallMainLink3", "License.lnk", "File4"},
                              {"InstallMainLink6", "Product.LNK", "File7"}}};
    definition.desktopLinks = {{"InstallShellLink1", "Product.LNK", "File7"}};
    // helpviewer is in no group's file list, yet PackArchives still puts it into main.tar.gz.
    definition.packFiles = {"helpviewer"};
    // The icon sizes 16 and 32 match the com.maker.Product-16.png and -32.png sources packed with
    // the main group.
    definition.application = {"com.maker.Product", "File7",  "Utility;",
                              "make;product;",     {16, 32}, true};
    definition.packageName = "product";
    definition.managers = {{"DialogManager1",
                            ManagerType::BeforeInstall,
                            {{"SelectFolderDlg2", "TSelectFolderDlg", 60, ""},
                             {"WelcomeDlg2", "TWelcomeDlg", 10, ""},
                             {"LicenseDlg2", "TLicenseDlg", 20, "the licence"},
                             {"ReadmeDlg2", "TReadmeDlg", 30, "the readme"},
                             {"InstallFileGroupsDlg2", "TInstallFileGroupsDlg", 50, ""}}},
                           {"DialogManager2",
                            ManagerType::AfterGoodInstall,
                            {{"GoodInstallationDlg2", "TGoodInstallationDlg", 10, ""}}},
                           {"DialogManager3",
                            ManagerType::AfterBadInstall,
                            {{"BadInstallationDlg2", "TBadInstallationDlg", 10, ""}}}};

    WriteExecutable(sources / "uninstall", "#!/bin/sh\n");
    WriteExecutable(sources / "helpviewer", "#!/bin/sh\n");
    WriteExecutable(sources / "Product", "#!/bin/sh\necho product\n");
    WriteTextFile(sources / "Product.hlp", "help");
    WriteTextFile(sources / "License.txt", "licence text");
    WriteTextFile(sources / "Example.db", "example table");
    WriteTextFile(sources / "Example.PX", "example index");
    WriteTextFile(sources / "com.maker.Product-16.png", "icon 16");
    WriteTextFile(sources / "com.maker.Product-32.png", "icon 32");
    WriteTextFile(sources / "com.maker.Product.svg", "<svg/>");
    WriteTextFile(sources / "libengine.so", "engine 1");
    // Packing last means the archives hold exactly these first contents.
    PackArchives();
}

InstallFixture::~InstallFixture() {
    ::unsetenv("XDG_DESKTOP_DIR");
}

// With the default name this is ~/.local/opt/Product V1.0 below the temporary home.
fs::path InstallFixture::Destination(const std::string& name) const {
    return home() / ".local" / "opt" / name;
}

// Follows Places(), so the path moves with whatever engine folder InstallPlaces::For derives for
// this home.
fs::path InstallFixture::EngineFile() const {
    return Places().engineFolder / "libengine.so";
}

fs::path InstallFixture::RecordsFile() const {
    return dataHome() / "registry" / "machine.reg";
}

// packageDatabase is applied after For, so it overrides; it stays empty until WritePackageDatabase
// sets it.
InstallPlaces InstallFixture::Places() const {
    InstallPlaces places = InstallPlaces::For({home(), dataHome(), configHome(), Desktop(), false});
    places.packageDatabase = packageDatabase;
    return places;
}

// The status text is written as given. Each package gets info/<package>.list with one path per
// line; {"p", {"/a", "/b"}} gives info/p.list containing "/a\n/b\n", and an empty list gives an
// empty file.
void InstallFixture::WritePackageDatabase(
    const std::string& status, const std::map<std::string, std::vector<std::string>>& lists) {
    packageDatabase = home() / "dpkg";
    WriteTextFile(packageDatabase / "status", status);
    for (const auto& [package, files] : lists) {
        std::string text;
        for (const std::string& file : files) {
            text += file + "\n";
        }
        WriteTextFile(packageDatabase / "info" / (package + ".list"), text);
    }
}

// Entry names are bare file names, so each archive unpacks flat. main.tar.gz also carries
// helpviewer and the icons, which no group file lists.
void InstallFixture::PackArchives() const {
    fs::create_directories(Archives());
    WriteArchive(Archives() / "main.tar.gz",
                 {{"uninstall", sources / "uninstall"},
                  {"helpviewer", sources / "helpviewer"},
                  {"Product.hlp", sources / "Product.hlp"},
                  {"Example.PX", sources / "Example.PX"},
                  {"License.txt", sources / "License.txt"},
                  {"Product", sources / "Product"},
                  {"Example.db", sources / "Example.db"},
                  {"com.maker.Product-16.png", sources / "com.maker.Product-16.png"},
                  {"com.maker.Product-32.png", sources / "com.maker.Product-32.png"},
                  {"com.maker.Product.svg", sources / "com.maker.Product.svg"}});
    WriteArchive(Archives() / "engine.tar.gz", {{"libengine.so", sources / "libengine.so"}});
}

InstallOutcome InstallFixture::Install(const fs::path& destination, int cancelAtFile,
                                       std::set<std::string> groups) {
    // Cleared so started reflects only this run.
    started.clear();
    ScriptedProgress progress(started, cancelAtFile);
    Installation installation(definition, Places(), Archives());
    return installation.Run({destination, "Product V1.0", std::move(groups)}, progress);
}

// Keys are paths relative to home. Regular files map to their digest, and every other entry,
// folders and links alike, maps to "folder". Entries under archives and sources are skipped by
// their first path element, though the iterator still walks into them.
std::map<std::string, std::string> InstallFixture::Snapshot() const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home())) {
        const fs::path relative = fs::relative(entry.path(), home());
        if (*relative.begin() == "archives" || *relative.begin() == "sources") {
            continue;
        }
        files[relative.string()] = entry.is_regular_file() ? FileDigest(entry.path()) : "folder";
    }
    return files;
}
