/*
 * Tests the installer through the fixture's Install helper, from the files, records, menu entries
 * and icons a finished installation leaves to the counts it keeps for the shared engine. Failures
 * are brought about by swapping in a RecordingBackend with fileio::ScopedBackend, which makes
 * chosen file operations fail below a chosen folder for as long as it is in scope. Each failing or
 * cancelled case takes a Snapshot before the installation and requires the same snapshot
 * afterwards, so any file, folder or record left behind or missing fails the test. Entries for the
 * desktop are also checked by the external desktop-file-validate tool.
 */
#include "installpack/installation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "fileio/filebackend.h"
#include "installfixture.h"
#include "installpack/einstallerror.h"
#include "installpack/installlog.h"
#include "installpack/machinerecords.h"
#include "installpack/uninstallation.h"
#include "support/recordingbackend.h"

namespace {

namespace fs = std::filesystem;
using namespace installpack;

using InstallationTest = InstallFixture;

// Runs desktop-file-validate through the shell with all output thrown away and passes only on exit
// status zero, so a missing tool also fails. The single quotes keep a path with spaces, such as
// one below "Product V1.0", as one argument.
bool ValidatesClean(const fs::path& entry) {
    const std::string command = "desktop-file-validate '" + entry.string() + "' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Runs the validator a second time to get its messages for the failure text; the exit status is
// ignored because only the text is wanted. The output goes to a hidden file beside the entry,
// which is read and then removed.
std::string ValidatorOutput(const fs::path& entry) {
    const fs::path out = entry.parent_path() / ".validator.out";
    const std::string command =
        "desktop-file-validate '" + entry.string() + "' > '" + out.string() + "' 2>&1";
    (void)std::system(command.c_str());
    std::string text = ReadTextFile(out);
    fs::remove(out);
    return text;
}

// A plain installation of every group into the default destination, with no cancelling and no
// failing backend.
TEST_F(InstallationTest, PutsEveryFileInPlaceAndRecordsIt) {
    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);

    // Besides the product's own files, the uninstaller, the help viewer and the install log must
    // be in the destination folder.
    for (const char* name : {"uninstall", "helpviewer", "Product.hlp", "License.txt", "Product",
                             InstallLog::kFileName}) {
        EXPECT_TRUE(fs::is_regular_file(Destination() / name)) << name;
    }
    EXPECT_EQ(ReadTextFile(EngineFile()), "engine 1");
    // The program must be executable by its owner, or its menu entry could not start it.
    EXPECT_NE(fs::status(Destination() / "Product").permissions() & fs::perms::owner_exec,
              fs::perms::none);

    // The records file is read back after the installation, so these checks see what was saved and
    // not only what was held in memory.
    const MachineRecords records(RecordsFile());
    EXPECT_EQ(records.ReadString(kHelpKey, "Product.hlp"), Destination().string());
    EXPECT_EQ(records.ReadString(kEngineKey, kEngineFolderValue), Places().engineFolder.string());
    // One installation gives the shared engine a count of 1; the later tests build on this number.
    EXPECT_EQ(records.ReadDword(kSharedDllsKey, EngineFile().string()), 1U);
    // The uninstall entry's key is the uninstall key, a backslash, then the product title.
    EXPECT_EQ(records.ReadString(std::string(kUninstallKey) + "\\Product V1.0", "InstallLocation"),
              Destination().string());
}

TEST_F(InstallationTest, ShortcutsStartTheirTargetsInTheInstalledFolder) {
    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);
    const fs::path applications = dataHome() / "applications";
    const fs::path menu = applications / "Product V1.0";
    const std::string dest = Destination().string();

    // The program's entry is named by its id, whatever folder the menu shows.
    const std::string program = ReadTextFile(applications / "com.maker.Product.desktop");
    // The program path is quoted because the destination contains a space; %f lets a file be
    // passed to the program.
    EXPECT_THAT(program, testing::HasSubstr("Exec=\"" + dest + "/Product\" %f\n"));
    EXPECT_THAT(program, testing::HasSubstr("Path=" + dest + "\n"));
    EXPECT_THAT(program, testing::HasSubstr("Categories=Utility;\n"));
    EXPECT_THAT(program, testing::HasSubstr("Keywords=make;product;\n"));
    EXPECT_THAT(program, testing::HasSubstr("StartupWMClass=com.maker.Product\n"));
    EXPECT_THAT(ReadTextFile(menu / "License.desktop"),
                testing::HasSubstr("Exec=xdg-open \"" + dest + "/License.txt\"\n"));
    // Only the program is found by its keywords.
    EXPECT_THAT(ReadTextFile(menu / "License.desktop"),
                testing::Not(testing::HasSubstr("Keywords")));
    EXPECT_THAT(
        ReadTextFile(menu / "Product Help.desktop"),
        testing::HasSubstr("Exec=\"" + dest + "/helpviewer\" \"" + dest + "/Product.hlp\"\n"));
    // The desktop shortcut must be the very same text as the program's menu entry, and it is made
    // executable too.
    EXPECT_EQ(ReadTextFile(Desktop() / "Product.desktop"), program);
    EXPECT_NE(fs::status(Desktop() / "Product.desktop").permissions() & fs::perms::owner_exec,
              fs::perms::none);

    // The directory file and the merge file are named from the title in lowercase, with hyphens
    // for the spaces.
    const fs::path directory = dataHome() / "desktop-directories" / "maker-product-v1.0.directory";
    const fs::path merge =
        configHome() / "menus" / "applications-merged" / "maker-product-v1.0.menu";
    EXPECT_THAT(ReadTextFile(merge),
                testing::HasSubstr("<Filename>com.maker.Product.desktop</Filename>"));
    // Inside the merge file, the License entry, which lies in the "Product V1.0" subfolder of
    // applications, is named by its desktop file id: the subfolder and the file name joined with a
    // hyphen.
    EXPECT_THAT(ReadTextFile(merge),
                testing::HasSubstr("<Filename>Product V1.0-License.desktop</Filename>"));
    // Every entry written, and the directory file, must pass the validator; the directory file
    // alone is left out of the Icon check below.
    for (const fs::path& entry :
         {applications / "com.maker.Product.desktop", menu / "License.desktop",
          menu / "Product Help.desktop", menu / "uninstall.desktop", Desktop() / "Product.desktop",
          directory}) {
        EXPECT_TRUE(ValidatesClean(entry)) << entry << ValidatorOutput(entry);
        if (entry != directory) {
            EXPECT_THAT(ReadTextFile(entry), testing::HasSubstr("Icon=com.maker.Product\n"))
                << entry;
        }
    }
    // One PNG icon per size, in folders named like 16x16 and 32x32, each named by the program's
    // id.
    for (const int size : {16, 32}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(ReadTextFile(dataHome() / "icons" / "hicolor" / folder / "apps" /
                               "com.maker.Product.png"),
                  "icon " + std::to_string(size));
    }
    EXPECT_EQ(ReadTextFile(dataHome() / "icons" / "hicolor" / "scalable" / "apps" /
                           "com.maker.Product.svg"),
              "<svg/>");
}

// Desktops that read an icon theme's cache see the icons only once it is
// brought up to date; a theme without a cache gets none.
TEST_F(InstallationTest, IconCacheIsRefreshedWhereThereIsOne) {
    // A cache with known text stands in for an out-of-date one; any change to it shows that it was
    // rebuilt.
    const fs::path cache = dataHome() / "icons" / "hicolor" / "icon-theme.cache";
    WriteTextFile(cache, "stale");
    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);
    EXPECT_NE(ReadTextFile(cache), "stale");

    // The cache is set stale again before uninstalling, so that the uninstaller's own refresh is
    // checked separately.
    WriteTextFile(cache, "stale");
    Uninstallation(Destination()).Run();
    EXPECT_NE(ReadTextFile(cache), "stale");
    // Removing the icons also removes the size folder that installing created.
    EXPECT_FALSE(fs::exists(cache.parent_path() / "16x16"));
}

// Two installations into two folders each count the shared engine once, giving 2.
TEST_F(InstallationTest, SharedFileIsCountedOncePerInstallation) {
    ASSERT_EQ(Install(Destination("First")), InstallOutcome::Completed);
    ASSERT_EQ(Install(Destination("Second")), InstallOutcome::Completed);
    EXPECT_EQ(MachineRecords(RecordsFile()).ReadDword(kSharedDllsKey, EngineFile().string()), 2U);

    // A third installation into "Second" again must leave the count at 2, not raise it to 3.
    ASSERT_EQ(Install(Destination("Second")), InstallOutcome::Completed);
    EXPECT_EQ(MachineRecords(RecordsFile()).ReadDword(kSharedDllsKey, EngineFile().string()), 2U)
        << "installing over the same folder counts it once";
}

TEST_F(InstallationTest, OlderSharedFileNeverReplacesANewerOne) {
    fs::create_directories(EngineFile().parent_path());
    WriteTextFile(EngineFile(), "engine 2");
    MachineRecords before(RecordsFile());
    before.WriteString(kFileVersionsKey, EngineFile().string(), "2.0.0.0");
    before.WriteDword(kSharedDllsKey, EngineFile().string(), 1);
    before.Save();

    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);

    // The older copy from the archive is not written, yet the installation still counts itself as
    // a user of the file, raising the count from 1 to 2.
    EXPECT_EQ(ReadTextFile(EngineFile()), "engine 2");
    const MachineRecords after(RecordsFile());
    EXPECT_EQ(after.ReadString(kFileVersionsKey, EngineFile().string()), "2.0.0.0");
    EXPECT_EQ(after.ReadDword(kSharedDllsKey, EngineFile().string()), 2U);
}

// An engine with no count and no recorded version, dated 400 days back, belongs to someone who
// never counted it.
TEST_F(InstallationTest, UncountedSharedFileOfSomeoneElseKeepsACountForThem) {
    fs::create_directories(EngineFile().parent_path());
    WriteTextFile(EngineFile(), "someone's engine");
    fs::last_write_time(EngineFile(),
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));

    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);

    EXPECT_EQ(ReadTextFile(EngineFile()), "engine 1") << "a newer copy replaces an older one";
    // The count is 2: one kept for the earlier, uncounted owner and one for this installation.
    EXPECT_EQ(MachineRecords(RecordsFile()).ReadDword(kSharedDllsKey, EngineFile().string()), 2U);
}

// Cancelling at any file, the first one of the engine group to the last one
// of the main group, leaves the home exactly as it was.
class CancelledInstallationTest : public InstallFixture, public testing::WithParamInterface<int> {};

// An earlier installation into another folder comes first, so the shared engine and the records
// already exist and cancelling must restore them as they were, not simply delete them.
TEST_P(CancelledInstallationTest, LeavesNothingBehind) {
    ASSERT_EQ(Install(Destination("Earlier")), InstallOutcome::Completed);
    const auto before = Snapshot();

    EXPECT_EQ(Install(Destination(), GetParam()), InstallOutcome::Cancelled);

    // The number of files begun must equal the parameter, which shows that the cancel came at that
    // file and not before it.
    EXPECT_EQ(static_cast<int>(started.size()), GetParam());
    EXPECT_EQ(Snapshot(), before);
}

// Cancelling at file 1, file 2 and file 10.
INSTANTIATE_TEST_SUITE_P(AtEachFile, CancelledInstallationTest, testing::Values(1, 2, 10));

// An archive cut to half its size cannot be unpacked completely, so the installation must throw
// after it may have started writing.
TEST_F(InstallationTest, BrokenArchiveFailsAndLeavesNothingBehind) {
    const fs::path archive = Archives() / "main.tar.gz";
    const auto size = fs::file_size(archive);
    fs::resize_file(archive, size / 2);
    const auto before = Snapshot();

    EXPECT_THROW(Install(Destination()), EInstallError);

    EXPECT_EQ(Snapshot(), before);
}

// Writes below the destination fail with ENOSPC; the error has to name a full disk as a likely
// cause.
TEST_F(InstallationTest, DiskFullWhileCopyingFailsAndLeavesNothingBehind) {
    const auto before = Snapshot();
    RecordingBackend backend;
    backend.Fail("write", ENOSPC, Destination());
    const fileio::ScopedBackend installed(backend);

    EXPECT_THAT([&] { Install(Destination()); },
                testing::ThrowsMessage<EInstallError>(testing::HasSubstr("the disk may be full")));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(InstallationTest, MissingArchiveFailsAndLeavesNothingBehind) {
    fs::remove(Archives() / "main.tar.gz");
    const auto before = Snapshot();
    EXPECT_THROW(Install(Destination()), EInstallError);
    EXPECT_EQ(Snapshot(), before);
}

// The locked folder is read-only only through the backend, so the destination below it cannot be
// created.
TEST_F(InstallationTest, UnwritableDestinationFailsAndLeavesNothingBehind) {
    const fs::path locked = home() / "locked";
    fs::create_directories(locked);
    const auto before = Snapshot();
    RecordingBackend backend;
    backend.MakeReadOnly(locked);
    const fileio::ScopedBackend installed(backend);

    EXPECT_THAT([&] { Install(locked / "Product V1.0"); },
                testing::ThrowsMessage<EInstallError>(testing::HasSubstr("cannot be created")));
    EXPECT_EQ(Snapshot(), before);
}

// A file that cannot be written at any step of its way (made, written,
// flushed, renamed into place) stops the installation, which then undoes
// all it did: the folders it made, the files it placed and the ones it set
// aside to replace.
class FailingWriteTest : public InstallFixture, public testing::WithParamInterface<const char*> {};

// A first installation, then a new edition of the license packed into the archives, so that the
// second installation must replace files already in place.
TEST_P(FailingWriteTest, FailsAndPutsBackWhatWasThere) {
    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);
    WriteTextFile(sources / "License.txt", "licence text, second edition");
    PackArchives();
    const auto before = Snapshot();
    RecordingBackend backend;
    // The chosen step fails for files below the applications folder, which the installation
    // reaches after it has replaced files in the destination; the snapshot must then show the
    // first installation put back.
    backend.Fail(GetParam(), EIO, Places().applications);
    const fileio::ScopedBackend installed(backend);

    EXPECT_THROW(Install(Destination()), EInstallError);
    EXPECT_EQ(Snapshot(), before);
}

// One case for each step a file passes through, from its creation to the flush of its folder.
INSTANTIATE_TEST_SUITE_P(Steps, FailingWriteTest,
                         testing::Values("create", "write", "fsync", "rename", "fsync folder"));

// Where links are refused, a replaced file is moved aside instead of linked,
// and put back all the same.
TEST_F(InstallationTest, WithoutHardLinksAFailedReinstallPutsBackWhatWasThere) {
    // Link fails everywhere, since no folder is named, and the flush of the applications folder
    // then fails, so the installation undoes itself after files were moved aside.
    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);
    const auto before = Snapshot();
    RecordingBackend backend;
    backend.Fail("link", EPERM);
    backend.Fail("fsync folder", EIO, Places().applications);
    const fileio::ScopedBackend installed(backend);

    EXPECT_THROW(Install(Destination()), EInstallError);
    EXPECT_EQ(Snapshot(), before);
}

// A regular file where the destination needs a folder, so the folders cannot be made.
TEST_F(InstallationTest, DestinationBelowAFileFailsAndLeavesNothingBehind) {
    WriteTextFile(home() / "a file", "in the way");
    const auto before = Snapshot();
    EXPECT_THROW(Install(home() / "a file" / "Product V1.0"), EInstallError);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(InstallationTest, RelativeDestinationIsRefused) {
    EXPECT_THROW(Install("Product V1.0"), EInstallError);
}

// The engine group alone needs exactly the size of libengine.so; adding the engine to the main
// group must need more than the main group alone.
TEST_F(InstallationTest, SpaceRequiredCountsTheChosenGroups) {
    const Installation installation(definition, Places(), Archives());
    EXPECT_EQ(installation.SpaceRequired({"Engine"}), fs::file_size(sources / "libengine.so"));
    EXPECT_GT(installation.SpaceRequired({"Main", "Engine"}), installation.SpaceRequired({"Main"}));
    // With no folder chosen, the destination is the title below .local/opt in the home.
    EXPECT_EQ(installation.DefaultDestination(), home() / ".local" / "opt" / "Product V1.0");
}

// Choosing groups without the main group is refused before any file is written, so the engine file
// never appears.
TEST_F(InstallationTest, MainGroupCannotBeLeftOut) {
    EXPECT_THROW(Install(Destination(), -1, {"Engine"}), EInstallError);
    EXPECT_FALSE(fs::exists(EngineFile()));
}

TEST_F(InstallationTest, GroupLeftOutIsNotInstalled) {
    ASSERT_EQ(Install(Destination(), -1, {"Main"}), InstallOutcome::Completed);
    EXPECT_FALSE(fs::exists(EngineFile()));
    // ReadString gives no value at all here: with the engine group left out, no engine folder is
    // recorded.
    EXPECT_FALSE(MachineRecords(RecordsFile()).ReadString(kEngineKey, kEngineFolderValue));
}

}  // namespace
