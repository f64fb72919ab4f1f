/*
 * Checks that uninstalling removes what an installation added and keeps everything else. Each test
 * installs through the fixture, asserts the result is Completed, then runs an Uninstallation on
 * the destination. The tests compare filesystem snapshots, the report's destination and kept
 * paths, and the MachineRecords file. Shared records are counted across two installations, so an
 * entry stays until the last installation that counts it is gone.
 */
#include "installpack/uninstallation.h"

#include <gtest/gtest.h>

#include "installfixture.h"
#include "installpack/einstallerror.h"
#include "installpack/machinerecords.h"

namespace {

namespace fs = std::filesystem;
using namespace installpack;

using UninstallationTest = InstallFixture;

// Another program's help record and desktop file are placed before the snapshot, so the snapshot
// comparing equal afterwards shows they survived and nothing the installation made remains.
TEST_F(UninstallationTest, RemovesExactlyWhatTheInstallationMade) {
    MachineRecords other(RecordsFile());
    other.WriteString(kHelpKey, "Other.hlp", "/elsewhere");
    other.Save();
    WriteTextFile(dataHome() / "applications" / "other.desktop", "[Desktop Entry]\n");
    const auto before = Snapshot();

    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);
    const UninstallReport report = Uninstallation(Destination()).Run();

    EXPECT_TRUE(report.kept.empty());
    EXPECT_FALSE(fs::exists(Destination()));
    EXPECT_EQ(Snapshot(), before);
}

// A package installed since has put the same icon where the installation's
// was; it is the package's now.
TEST_F(UninstallationTest, KeepsAFileThePackageManagerHasTakenOver) {
    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);
    const fs::path icon =
        dataHome() / "icons" / "hicolor" / "16x16" / "apps" / "com.maker.Product.png";
    // The package database claims the installed icon path for the installed package "product", so
    // the uninstallation built with Places() must leave the icon alone and report it.
    WritePackageDatabase("Package: product\nStatus: install ok installed\n",
                         {{"product", {icon.string()}}});

    const UninstallReport report = Uninstallation(Destination(), {Places()}).Run();

    EXPECT_EQ(ReadTextFile(icon), "icon 16");
    EXPECT_EQ(report.kept, std::vector<fs::path>{icon});
    EXPECT_FALSE(fs::exists(Destination() / "Product"));
}

TEST_F(UninstallationTest, KeepsTheUsersLogsAndChangedFilesAndSaysWhere) {
    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);
    WriteTextFile(Destination() / "Mine.db", "my weights");
    WriteTextFile(Destination() / "License.txt", "edited");

    const UninstallReport report = Uninstallation(Destination()).Run();

    EXPECT_EQ(report.destination, Destination());
    // Kept paths come back sorted: License.txt was installed but then edited, and Mine.db was
    // never installed, so both are reported.
    EXPECT_EQ(report.kept,
              (std::vector<fs::path>{Destination() / "License.txt", Destination() / "Mine.db"}));
    EXPECT_EQ(ReadTextFile(Destination() / "Mine.db"), "my weights");
    EXPECT_FALSE(fs::exists(Destination() / "Product"));
    // The installation's help record is removed even though user files keep the folder alive.
    EXPECT_FALSE(MachineRecords(RecordsFile()).ReadString(kHelpKey, "Product.hlp"));
}

// License.txt is unchanged here, so it is removed and its empty lock file goes with it;
// Mine.db.lck has no removed file beside it, so it stays.
TEST_F(UninstallationTest, EmptyLockFileOfARemovedTableGoesWithIt) {
    ASSERT_EQ(Install(Destination()), InstallOutcome::Completed);
    WriteTextFile(Destination() / "License.txt.lck", "");
    WriteTextFile(Destination() / "Mine.db.lck", "");

    const UninstallReport report = Uninstallation(Destination()).Run();

    EXPECT_EQ(report.kept, std::vector<fs::path>{Destination() / "Mine.db.lck"});
}

// Both installations share EngineFile. After the first uninstall the shared count falls to 1 and
// the file and engine-folder record stay. After the second uninstall the count, the record and the
// file are all gone.
TEST_F(UninstallationTest, SharedFileStaysWhileAnotherInstallationCountsIt) {
    ASSERT_EQ(Install(Destination("First")), InstallOutcome::Completed);
    ASSERT_EQ(Install(Destination("Second")), InstallOutcome::Completed);

    Uninstallation(Destination("First")).Run();
    EXPECT_TRUE(fs::exists(EngineFile()));
    const MachineRecords middle(RecordsFile());
    EXPECT_EQ(middle.ReadDword(kSharedDllsKey, EngineFile().string()), 1U);
    EXPECT_EQ(middle.ReadString(kEngineKey, kEngineFolderValue), Places().engineFolder.string());

    Uninstallation(Destination("Second")).Run();
    EXPECT_FALSE(fs::exists(EngineFile()));
    const MachineRecords after(RecordsFile());
    EXPECT_FALSE(after.ReadDword(kSharedDllsKey, EngineFile().string()));
    EXPECT_FALSE(after.ReadString(kEngineKey, kEngineFolderValue));
}

TEST_F(UninstallationTest, RecordRewrittenByAnotherInstallationStays) {
    ASSERT_EQ(Install(Destination("First")), InstallOutcome::Completed);
    ASSERT_EQ(Install(Destination("Second")), InstallOutcome::Completed);

    Uninstallation(Destination("First")).Run();

    // The second installation rewrote the help record with its own destination, so the first
    // uninstall leaves a value that no longer points at it.
    EXPECT_EQ(MachineRecords(RecordsFile()).ReadString(kHelpKey, "Product.hlp"),
              Destination("Second").string());
}

// Construction already fails on a folder that has no installation log, before Run is ever reached.
TEST_F(UninstallationTest, FolderWithoutALogIsRefused) {
    fs::create_directories(Destination());
    EXPECT_THROW(Uninstallation{Destination()}, EInstallError);
}

}  // namespace
