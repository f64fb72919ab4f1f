/*
 * Checks reading, saving and backup-on-damage for .reg store files in a temporary folder. Saves go
 * through a temporary file and replace the target, so the folder listing is compared to show
 * nothing else is left behind. RegFilePermissionTest installs a RecordingBackend through a
 * ScopedBackend so that refusals come from the file layer rather than from real modes.
 */
#include "registry/regfileio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "fileio/filebackend.h"
#include "registry/regfile.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using registry::LoadRegFileKeepingBackup;
using registry::ReadRegFile;
using registry::RegTree;
using registry::SaveRegFile;

// One key holding one DWORD value, stored as four little-endian bytes, so the value is 1.
const RegTree kTree{{registry::RegKey{"HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog",
                                      {{"Pounds", registry::kRegDword, {1, 0, 0, 0}}}}}};

// Sorted so that comparisons do not depend on directory iteration order.
std::vector<fs::path> FolderContents(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class RegFileIoTest : public ::testing::Test {
protected:
    // The file sits one folder below the temporary root, so a first save has to create that
    // folder.
    fs::path File() const { return folder_.path() / "Halvane" / "Bodelog.reg"; }
    fs::path Folder() const { return File().parent_path(); }

private:
    TempFolder folder_;
};

// Reading a missing file gives an empty tree and creates nothing.
TEST_F(RegFileIoTest, MissingFileIsAnEmptyStore) {
    EXPECT_EQ(ReadRegFile(File()), RegTree{});
    EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(RegFileIoTest, SaveCreatesTheFolderAndLeavesOnlyTheFile) {
    SaveRegFile(File(), kTree);
    EXPECT_EQ(ReadRegFile(File()), kTree);
    EXPECT_EQ(ReadTextFile(File()), registry::SerializeRegFile(kTree));
    EXPECT_EQ(FolderContents(Folder()), std::vector<fs::path>{"Bodelog.reg"});
    // A fresh default save gets mode 0644: owner read and write, group and others read.
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(RegFileIoTest, SaveReplacesTheFileAndKeepsItsPermissions) {
    SaveRegFile(File(), RegTree{});
    // The mode is narrowed to 0600 before the second save, so the replaced file must carry 0600
    // rather than a fresh default.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    SaveRegFile(File(), kTree);
    EXPECT_EQ(ReadRegFile(File()), kTree);
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderContents(Folder()), std::vector<fs::path>{"Bodelog.reg"});
}

// The first unreadable file is renamed to .bak and loads as empty. The second gets .bak.1 because
// .bak is already taken, so no earlier backup is lost.
TEST_F(RegFileIoTest, UnparseableFileIsKeptAsBackupsWithoutOverwriting) {
    fs::create_directories(Folder());
    WriteTextFile(File(), "first garbage");
    EXPECT_EQ(LoadRegFileKeepingBackup(File()), RegTree{});
    EXPECT_FALSE(fs::exists(File()));
    WriteTextFile(File(), "second garbage");
    EXPECT_EQ(LoadRegFileKeepingBackup(File()), RegTree{});
    EXPECT_EQ(ReadTextFile(Folder() / "Bodelog.reg.bak"), "first garbage");
    EXPECT_EQ(ReadTextFile(Folder() / "Bodelog.reg.bak.1"), "second garbage");
}

// Records other programs share are never set aside: the error names the
// file and the line, and the file stays byte for byte.
TEST_F(RegFileIoTest, StrictReadOfAnUnparseableFileNamesTheLineAndChangesNothing) {
    const std::string damaged =
        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n"
        "\"DLLPATH\"=\"/opt/engine\"\nbroken line\n";
    WriteTextFile(File(), damaged);
    try {
        ReadRegFile(File());
        ADD_FAILURE() << "a damaged file was read";
    } catch (const registry::RegFileError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("'" + File().string() + "'"));
        EXPECT_THAT(error.what(), testing::HasSubstr("line 5"));
    }
    EXPECT_EQ(ReadTextFile(File()), damaged);
    EXPECT_EQ(FolderContents(Folder()), std::vector<fs::path>{"Bodelog.reg"});
}

// Whatever the umask, the modes asked for: readable by all, writable by
// the owner alone, with the folders made for it searchable by all.
TEST_F(RegFileIoTest, SaveWithModesGivesThemWhateverTheUmask) {
    // A 077 umask would strip every group and other bit, so matching kMachineRecordModes shows the
    // modes are set explicitly. The results are captured before the umask is restored.
    const mode_t saved = ::umask(077);
    registry::SaveRegFile(File(), kTree, registry::kMachineRecordModes);
    const fs::perms folderMode = fs::status(Folder()).permissions();
    const fs::perms newMode = fs::status(File()).permissions();
    // Write bits for group and others plus set-uid are put on the existing file. Unlike the
    // default save, a save with modes resets them to kMachineRecordModes.file.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_write | fs::perms::others_write |
                                fs::perms::set_uid);
    registry::SaveRegFile(File(), RegTree{}, registry::kMachineRecordModes);
    const fs::perms replacedMode = fs::status(File()).permissions();
    ::umask(saved);

    EXPECT_EQ(newMode, registry::kMachineRecordModes.file);
    EXPECT_EQ(replacedMode, registry::kMachineRecordModes.file);
    EXPECT_EQ(folderMode, registry::kMachineRecordModes.folder);
    // The folder made for the file is 0755.
    EXPECT_EQ(folderMode & fs::perms::all, fs::perms::owner_all | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec);
    EXPECT_EQ(ReadRegFile(File()), RegTree{});
    EXPECT_EQ(FolderContents(Folder()), std::vector<fs::path>{"Bodelog.reg"});
}

// A plain file where the folder should be reads as an empty store, but a save throws
// std::system_error and leaves that file untouched.
TEST_F(RegFileIoTest, FileInPlaceOfTheFolderMakesSaveFailAndLoadEmpty) {
    fs::create_directories(Folder().parent_path());
    WriteTextFile(Folder(), "not a folder");
    EXPECT_EQ(ReadRegFile(File()), RegTree{});
    EXPECT_THROW(SaveRegFile(File(), kTree), std::system_error);
    EXPECT_EQ(ReadTextFile(Folder()), "not a folder");
}

// Refusals as permissions give them, through the file layer so that they
// stop root too.
class RegFilePermissionTest : public RegFileIoTest {
protected:
    // Its read-only marks and failures act only while a ScopedBackend has it installed.
    RecordingBackend backend;
};

TEST_F(RegFilePermissionTest, ReadOnlyFolderMakesSaveFailAndKeepsTheFile) {
    SaveRegFile(File(), kTree);
    backend.MakeReadOnly(Folder());
    {
        // The scope closes before the checks below, so they read through the normal file layer.
        const fileio::ScopedBackend installed(backend);
        EXPECT_THROW(SaveRegFile(File(), RegTree{}), std::system_error);
        EXPECT_THROW(SaveRegFile(File(), RegTree{}, registry::kMachineRecordModes),
                     std::system_error);
    }
    EXPECT_EQ(ReadRegFile(File()), kTree);
    EXPECT_EQ(FolderContents(Folder()), std::vector<fs::path>{"Bodelog.reg"});
}

// With the parent read-only, the save fails before it creates the folder.
TEST_F(RegFilePermissionTest, ReadOnlyParentMakesSaveFailBeforeAnyFolder) {
    backend.MakeReadOnly(Folder().parent_path());
    {
        const fileio::ScopedBackend installed(backend);
        EXPECT_THROW(SaveRegFile(File(), kTree), std::system_error);
    }
    EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(RegFilePermissionTest, UnreadableFileIsAnError) {
    SaveRegFile(File(), kTree);
    // Unlike a missing file, a file that exists but cannot be opened throws instead of reading as
    // empty.
    backend.Fail("open", EACCES, File());
    const fileio::ScopedBackend installed(backend);
    EXPECT_THROW(ReadRegFile(File()), std::system_error);
}

}  // namespace
