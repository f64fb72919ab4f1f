// The installer file the build makes, run as a user would run it (through
// the pack's unattended options), then the installation used and removed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "db/engine.h"
#include "db/engineloader.h"
#include "help/helpfilelocator.h"
#include "installpack/installplaces.h"
#include "installpack/machinerecords.h"
#include "registry/registry.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using namespace installpack;

// Returns the command's exit code, or -1 when the shell did not exit normally, for example when a
// signal killed it.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep the spaces in folder names from splitting the shell command.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The value of a key of a desktop entry, as written.
std::string EntryValue(const fs::path& entry, const std::string& key) {
    // Only the first line that begins with the key followed by "=" counts, so "Name=" does not
    // match a localized "Name[fr]=" line. A key that is missing gives an empty string.
    std::istringstream lines(ReadTextFile(entry));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with(key + "=")) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

// Whether a running program has the file open.
bool HoldsOpen(pid_t pid, const fs::path& file) {
    std::error_code error;
    // With the error_code overloads, a process that has ended gives an empty walk and an
    // unreadable link gives an empty path, so the result is false rather than an exception.
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (fs::read_symlink(fd.path(), error) == file) {
            return true;
        }
    }
    return false;
}

// The width and height a PNG file's header gives; zeros when it is none.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = ReadTextFile(file);
    // The width and height fields end at byte 24, so shorter files give zeros. Bytes 1 to 3 of a
    // PNG signature read "PNG".
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    // Reads four bytes as a big-endian number: the bytes 00 00 01 00 give 256.
    const auto number = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    // The header chunk follows the 8-byte signature, and its width and height sit at offsets 16
    // and 20.
    return {number(16), number(20)};
}

// Starts a program in a working folder, its output going to a file.
pid_t StartIn(const fs::path& program, const fs::path& workingFolder, const fs::path& output) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // In the child, stdout is truncated into the file and stderr is appended to the same file,
        // then the program replaces the child. If any step fails the child exits with 127 through
        // _exit, which skips atexit handlers and the flushing of stdio buffers copied by the fork.
        if (::chdir(workingFolder.c_str()) == 0 && std::freopen(output.c_str(), "w", stdout) &&
            std::freopen(output.c_str(), "a", stderr)) {
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        }
        ::_exit(127);
    }
    // The parent gets the child's pid, or -1 when fork fails.
    return pid;
}

// Every folder the installation and its programs use lies in a temporary
// home; the installer file unpacks below it too. It installs for the user
// even when the tests run as root.
class SetupFileTest : public TempHomeTest {
protected:
    // Qt runs offscreen for code in this process. Pointing TMPDIR under home makes the installer
    // file unpack there, which is the "tmp" folder that the uninstall listing skips.
    SetupFileTest() {
        ::setenv("XDG_DESKTOP_DIR", Desktop().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        fs::create_directories(home() / "tmp");
        ::setenv("TMPDIR", (home() / "tmp").c_str(), 1);
    }
    ~SetupFileTest() override {
        ::unsetenv("XDG_DESKTOP_DIR");
        ::unsetenv("TMPDIR");
    }

    fs::path Desktop() const { return home() / "Desktop"; }
    // The per-user destination that every check below expects.
    fs::path Destination() const { return home() / ".local" / "opt" / "Bodelog V1.0"; }
    fs::path Menu() const { return dataHome() / "applications" / "Bodelog V1.0"; }
    fs::path ProgramEntry() const {
        return dataHome() / "applications" / "com.halvane.Bodelog.desktop";
    }
    fs::path EngineFolder() const {
        return home() / ".local" / "opt" / "Common Files" / "Database Engine";
    }
    MachineRecords Records() const {
        return MachineRecords(dataHome() / "registry" / "machine.reg");
    }

    // Unattended runs need no display and no platform chosen for them.
    static std::string Headless(const std::string& command) {
        // env -u removes these variables for that one command only, so the unattended run sees
        // neither the offscreen platform set in the constructor nor a display.
        return "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY " + command;
    }

    // Both output streams go to setup.out in the current folder, which the tests read back as
    // home() / "setup.out". The result is the installer's own exit code.
    int Install() const {
        return Shell(Headless(Quoted(BODELOG_SETUP_FILE) +
                              " --quiet -- --unattended --per-user > setup.out 2>&1"));
    }
};

TEST_F(SetupFileTest, InstallsEverythingAndRegistersIt) {
    ASSERT_EQ(Install(), 0) << ReadTextFile(home() / "setup.out");

    for (const char* name :
         {"Bodelog", "Bodeloghlp.hlp", "Bodeloghlp.cnt", "Example Data.db", "Example Data.PX",
          "License.txt", "Readme.txt", "file_id.diz", "uninstall", "helpviewer"}) {
        // The program, its help files, the example log and its index, the texts, the uninstaller
        // and the help viewer must each be a regular file in the destination.
        EXPECT_TRUE(fs::is_regular_file(Destination() / name)) << name;
    }
    // The engine library goes to a shared folder outside the destination.
    EXPECT_TRUE(fs::is_regular_file(EngineFolder() / "libbodelog_paradox.so"));

    const MachineRecords records = Records();
    for (const char* help : {"Bodeloghlp.hlp", "Bodeloghlp.cnt"}) {
        // Each help file is recorded under its own name, with the destination folder as its value.
        EXPECT_EQ(records.ReadString(kHelpKey, help), Destination().string()) << help;
    }
    // After a first installation, the shared-library count for the engine is 1.
    EXPECT_EQ(
        records.ReadDword(kSharedDllsKey, (EngineFolder() / "libbodelog_paradox.so").string()), 1U);
    // This record names the engine's folder; the example-log test later loads the engine from it.
    EXPECT_EQ(records.ReadString(kEngineKey, kEngineFolderValue), EngineFolder().string());

    // Checked entries: the desktop one, the program's entry under applications, and four menu
    // entries.
    std::vector<fs::path> entries = {Desktop() / "Bodelog.desktop", ProgramEntry()};
    for (const char* name : {"uninstall", "Bodelog Help", "License", "Readme"}) {
        entries.push_back(Menu() / (std::string(name) + ".desktop"));
    }
    const fs::path directory =
        dataHome() / "desktop-directories" / "halvane-bodelog-v1.0.directory";
    for (const fs::path& entry : entries) {
        EXPECT_EQ(Shell("desktop-file-validate " + Quoted(entry) + " > validate.out 2>&1"), 0)
            << entry << ReadTextFile(home() / "validate.out");
        // The output must be empty as well as the exit code being 0, so any printed warning also
        // fails the check.
        EXPECT_EQ(ReadTextFile(home() / "validate.out"), "") << entry;
        // Each entry's icon is in the theme at every size, drawn at that size.
        const std::string icon = EntryValue(entry, "Icon");
        EXPECT_EQ(icon, "com.halvane.Bodelog") << entry;
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            // For example, size 48 looks for icons/hicolor/48x48/apps/<icon>.png, whose header
            // must say 48 by 48.
            EXPECT_EQ(PngSize(dataHome() / "icons" / "hicolor" / folder / "apps" / (icon + ".png")),
                      std::make_pair(size, size))
                << entry << " at " << size;
        }
    }
    // The menu directory file is validated, but its icon is not checked.
    EXPECT_EQ(Shell("desktop-file-validate " + Quoted(directory) + " > validate.out 2>&1"), 0)
        << ReadTextFile(home() / "validate.out");
    EXPECT_THAT(
        ReadTextFile(configHome() / "menus" / "applications-merged" / "halvane-bodelog-v1.0.menu"),
        testing::HasSubstr("<Filename>com.halvane.Bodelog.desktop</Filename>"));
    // The menu finds the program as it finds the package's, and both show
    // the hand-drawn scalable icon the package carries.
    const fs::path packageEntry = fs::path(BODELOG_PACKAGING_DIR) / "com.halvane.Bodelog.desktop";
    // These keys must match the packaging's own entry, so both routes show the same name, icon,
    // categories and keywords.
    for (const char* key : {"Name", "Icon", "Categories", "Keywords", "StartupWMClass"}) {
        EXPECT_EQ(EntryValue(ProgramEntry(), key), EntryValue(packageEntry, key)) << key;
    }
    // Fixed values are pinned so that a change made to both files at once is still caught.
    EXPECT_EQ(EntryValue(ProgramEntry(), "Categories"), "Utility;");
    EXPECT_THAT(EntryValue(ProgramEntry(), "Keywords"), testing::HasSubstr("weight;diet;BMI;"));
    // The scalable icon is compared byte for byte with the packaging's file.
    EXPECT_EQ(ReadTextFile(dataHome() / "icons/hicolor/scalable/apps/com.halvane.Bodelog.svg"),
              ReadTextFile(fs::path(BODELOG_PACKAGING_DIR) / "com.halvane.Bodelog.svg"));
}

TEST_F(SetupFileTest, ReinstallKeepsTheChangedExampleLogAndSaysWhere) {
    ASSERT_EQ(Install(), 0) << ReadTextFile(home() / "setup.out");
    const fs::path table = Destination() / "Example Data.db";
    // The appended text makes the table differ from the one the installer carries.
    const std::string changed = ReadTextFile(table) + "a day more";
    WriteTextFile(table, changed);
    const std::string index = ReadTextFile(Destination() / "Example Data.PX");

    ASSERT_EQ(Install(), 0) << ReadTextFile(home() / "setup.out");

    // The changed table and its untouched index are kept, the packaged files land beside them as
    // ".new" copies, and the log names the kept file with its copy.
    EXPECT_EQ(ReadTextFile(table), changed);
    EXPECT_EQ(ReadTextFile(Destination() / "Example Data.PX"), index);
    EXPECT_TRUE(fs::is_regular_file(Destination() / "Example Data.new.db"));
    EXPECT_TRUE(fs::is_regular_file(Destination() / "Example Data.new.PX"));
    EXPECT_THAT(ReadTextFile(home() / "setup.out"),
                testing::HasSubstr("Example Data.db: new copy Example Data.new.db"));
}

TEST_F(SetupFileTest, DamagedRecordsStopTheInstallationNamingTheFileAndLine) {
    const fs::path records = dataHome() / "registry" / "machine.reg";
    // Lines count as header 1, blank 2, key 3, "Kept" 4 and "not a value" 5. That fifth line is
    // neither a key nor a value, and it must stop the run.
    const std::string damaged =
        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
        "\"Kept\"=\"yes\"\nnot a value\n";
    WriteTextFile(records, damaged);

    EXPECT_NE(Install(), 0);

    EXPECT_THAT(ReadTextFile(home() / "setup.out"),
                testing::HasSubstr("'" + records.string() + "', line 5"));
    // A failed run leaves the records file exactly as written and installs nothing.
    EXPECT_EQ(ReadTextFile(records), damaged);
    EXPECT_FALSE(fs::exists(Destination()));
}

TEST_F(SetupFileTest, DesktopEntryStartsBodelogWhichOpensTheExampleLog) {
    ASSERT_EQ(Install(), 0) << ReadTextFile(home() / "setup.out");
    const fs::path entry = Desktop() / "Bodelog.desktop";

    // The program's path is quoted because its folder name holds a space, and %f passes on a file
    // the entry is asked to open.
    EXPECT_EQ(EntryValue(entry, "Exec"), "\"" + (Destination() / "Bodelog").string() + "\" %f");
    const fs::path workingFolder = EntryValue(entry, "Path");
    // Path is the folder the program starts in; the program is started there below.
    EXPECT_EQ(workingFolder, Destination());
    EXPECT_NE(fs::status(Destination() / "Bodelog").permissions() & fs::perms::owner_exec,
              fs::perms::none);

    // ldd prints "not found" for each shared library it can't resolve.
    ASSERT_EQ(Shell("ldd " + Quoted(Destination() / "Bodelog") + " > ldd.out 2>&1"), 0);
    EXPECT_THAT(ReadTextFile(home() / "ldd.out"), testing::Not(testing::HasSubstr("not found")));

    // The example log is the current file; Bodelog opens it by its bare
    // name in its working folder, with the driver the engine's record names.
    registry::TRegistry settings(registry::RootKey::CurrentUser,
                                 registry::RegistryLocations::FromEnvironment());
    ASSERT_TRUE(settings.OpenKey("\\Software\\Halvane\\Bodelog\\", true));
    // A bare file name, so it is resolved against the working folder.
    settings.WriteString("Current File", "Example Data.db");
    settings.WriteInteger("Auto Entry", 0);
    settings.WriteInteger("Pounds", 1);
    // The Exec line was checked above: it starts exactly this program.
    const fs::path program = Destination() / "Bodelog";
    // Started directly, but in the entry's working folder, just as the entry would start it.
    const pid_t pid = StartIn(program, workingFolder, home() / "bodelog.out");
    ASSERT_GT(pid, 0);
    // The program holding this lock file open is taken as the sign that it opened the log.
    const fs::path lock = Destination() / "Example Data.db.lck";
    int status = 0;
    bool opened = false;
    // Waits until the program holds the log open, or has ended; the bound
    // only keeps a hung start from hanging the suite.
    for (int i = 0; i < 3000 && !opened && ::waitpid(pid, &status, WNOHANG) == 0; ++i) {
        // The bound is 3000 polls of 20 ms, about 60 s. The loop also stops once waitpid reports
        // that the child has ended.
        opened = HoldsOpen(pid, lock);
        if (!opened) {
            ::usleep(20000);
        }
    }
    // The memory map is read while the process is still alive, before it is stopped.
    const std::string maps = ReadTextFile("/proc/" + std::to_string(pid) + "/maps");
    ::kill(pid, SIGTERM);
    ::waitpid(pid, &status, 0);
    // Asserted only after the kill and the reap, so a failure doesn't leave the program running.
    ASSERT_TRUE(opened) << ReadTextFile(home() / "bodelog.out");
    // The map shows that the engine was loaded from the folder the records name.
    EXPECT_THAT(maps, testing::HasSubstr((EngineFolder() / "libbodelog_paradox.so").string()));
}

TEST_F(SetupFileTest, ExampleLogHoldsMonthsOfDailyWeights) {
    ASSERT_EQ(Install(), 0) << ReadTextFile(home() / "setup.out");
    // The bare name opened below then resolves inside the destination.
    fs::current_path(Destination());
    // The installation succeeded, so the engine's record is expected to be there when the optional
    // is dereferenced.
    const fs::path recorded = *Records().ReadString(kEngineKey, kEngineFolderValue);
    db::Engine& engine = db::LoadEngine({recorded});
    const auto table = engine.open("Example Data.db");
    ASSERT_GT(table->recordCount(), 90u) << "a few months of entries";
    // The first field of each record is its date; the second is the weight in pounds.
    const auto first = std::get<db::Date>(table->record(0)[0]);
    const auto last = std::get<db::Date>(table->record(table->recordCount() - 1)[0]);
    // For example, a first day of 1000 and a last day of 1099 give 1099 - 1000 + 1 = 100, which
    // must equal a count of 100 records.
    EXPECT_EQ(static_cast<std::size_t>(last.days - first.days + 1), table->recordCount())
        << "one entry per day";
    for (std::size_t i = 0; i < table->recordCount(); ++i) {
        const double pounds = std::get<double>(table->record(i)[1]);
        EXPECT_TRUE(pounds > 100 && pounds < 300) << pounds;
    }
}

TEST_F(SetupFileTest, HelpIsFoundThroughTheHelpRegistry) {
    ASSERT_EQ(Install(), 0) << ReadTextFile(home() / "setup.out");
    fs::create_directories(home() / "elsewhere");

    // The search starts from an unrelated folder, so the file can only be found through the help
    // records.
    const QString found = help::LocateHelpFile(
        "Bodeloghlp.hlp", QString::fromStdString((home() / "elsewhere").string()),
        InstallPlaces::For({home(), dataHome(), configHome(), Desktop(), false}).records);

    EXPECT_EQ(found.toStdString(), (Destination() / "Bodeloghlp.hlp").string());
}

TEST_F(SetupFileTest, UninstallRemovesItAllButTheUsersLog) {
    // Lists paths relative to home, skipping the "tmp" tree and the .out logs these tests write.
    const auto listing = [&] {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(home())) {
            const fs::path relative = fs::relative(entry.path(), home());
            if (*relative.begin() != "tmp" && relative.extension() != ".out") {
                paths.push_back(relative.string());
            }
        }
        // Sorted because the order of directory iteration is unspecified.
        std::ranges::sort(paths);
        return paths;
    };
    // Taken before installing, so the comparison below sees only what the installation added and
    // left behind.
    const auto before = listing();
    ASSERT_EQ(Install(), 0) << ReadTextFile(home() / "setup.out");
    // A log of the user's own in the destination must survive the uninstall.
    WriteTextFile(Destination() / "Mine.db", "my own log");

    ASSERT_EQ(
        Shell(Headless(Quoted(Destination() / "uninstall") + " --unattended > uninstall.out 2>&1")),
        0)
        << ReadTextFile(home() / "uninstall.out");

    // The uninstaller reports the folder it had to leave in place.
    EXPECT_THAT(ReadTextFile(home() / "uninstall.out"),
                testing::HasSubstr("remain in " + Destination().string()));
    EXPECT_EQ(ReadTextFile(Destination() / "Mine.db"), "my own log");
    // Only the user's log and the folders that hold it are left.
    auto after = listing();
    // Paths starting with "data" are dropped from both listings; what remains there is checked one
    // by one below.
    std::erase_if(after, [](const std::string& path) { return path.starts_with("data"); });
    std::vector<std::string> expected = before;
    std::erase_if(expected, [](const std::string& path) { return path.starts_with("data"); });
    // The chain of folders down to the user's log, plus the log itself.
    for (const char* kept :
         {".local", ".local/opt", ".local/opt/Bodelog V1.0", ".local/opt/Bodelog V1.0/Mine.db"}) {
        expected.push_back(kept);
    }
    std::ranges::sort(expected);
    EXPECT_EQ(after, expected);
    const MachineRecords records = Records();
    // Both records are gone after the uninstall.
    EXPECT_FALSE(records.ReadString(kHelpKey, "Bodeloghlp.hlp"));
    EXPECT_FALSE(records.ReadString(kEngineKey, kEngineFolderValue));
    EXPECT_FALSE(fs::exists(EngineFolder() / "libbodelog_paradox.so"));
    EXPECT_FALSE(fs::exists(ProgramEntry()));
    EXPECT_FALSE(fs::exists(dataHome() / "icons"));
    EXPECT_FALSE(fs::exists(dataHome() / "applications"));
    // The records the installation began hold nothing more, and go.
    EXPECT_FALSE(fs::exists(dataHome() / "registry"));
}

}  // namespace
