/*
 * Tests PackageDatabase::Read on a package database written by the fixture: a package counts as
 * present while its files are on the machine, and a file's owner is the package whose list names
 * it. A missing or unnamed folder gives a database that knows nothing rather than an error. The
 * installation is then checked against it: a system-wide installation beside its own package stops
 * before writing anything, and a file that another package owns is never written, whichever step
 * reaches it.
 */
#include "installpack/packagedatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "installfixture.h"
#include "installpack/einstallerror.h"

namespace {

namespace fs = std::filesystem;
using namespace installpack;
using testing::HasSubstr;

// One package status line and whether that status must count as present.
struct StatusCase {
    const char* status;
    bool present;
};

class PackageStatusTest : public InstallFixture, public testing::WithParamInterface<StatusCase> {};

// Files are on the machine from unpacking to removal; what a removed
// package leaves, its configuration files, is not the package.
TEST_P(PackageStatusTest, FilesOnTheMachineMakeThePackagePresent) {
    // Two stanzas, separated by a blank line, so the product is found even when it is not the
    // first package listed.
    WritePackageDatabase(std::string("Package: other\nStatus: install ok installed\n\n"
                                     "Package: product\nStatus: ") +
                             GetParam().status + "\nVersion: 1.0\n",
                         {});
    const PackageDatabase database = PackageDatabase::Read(packageDatabase);
    EXPECT_EQ(database.HasPackage("product"), GetParam().present);
    EXPECT_TRUE(database.HasPackage("other"));
    // Names are matched whole: "prod" is not "product".
    EXPECT_FALSE(database.HasPackage("prod"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageStatusTest,
                         testing::Values(StatusCase{"install ok installed", true},
                                         StatusCase{"hold ok installed", true},
                                         StatusCase{"install ok unpacked", true},
                                         StatusCase{"install ok half-configured", true},
                                         StatusCase{"deinstall ok config-files", false},
                                         StatusCase{"purge ok not-installed", false}));

using PackageDatabaseTest = InstallFixture;

TEST_F(PackageDatabaseTest, OwnerIsThePackageWhoseListNamesTheFile) {
    // The list is written under "product:amd64", yet the owner is reported as "product", so the
    // architecture after the colon is dropped.
    WritePackageDatabase("", {{"product:amd64", {"/.", "/usr", "/usr/bin/product"}},
                              {"other", {"/usr/share/applications/other.desktop"}}});
    const PackageDatabase database = PackageDatabase::Read(packageDatabase);
    EXPECT_EQ(database.OwnerOf("/usr/bin/product"), "product");
    // The path with ".." must still match the listed file, so paths are normalised before
    // comparing.
    EXPECT_EQ(database.OwnerOf("/usr/share/applications/../applications/other.desktop"), "other");
    // Neither a prefix of a listed file nor a path below one is owned.
    EXPECT_EQ(database.OwnerOf("/usr/bin/prod"), "");
    EXPECT_EQ(database.OwnerOf("/usr/bin/product/x"), "");
}

TEST_F(PackageDatabaseTest, MissingOrUnnamedDatabaseKnowsNothing) {
    // An empty path and a folder that does not exist are both read without throwing.
    for (const fs::path& folder : {fs::path(), home() / "no such folder"}) {
        const PackageDatabase database = PackageDatabase::Read(folder);
        EXPECT_FALSE(database.HasPackage("product")) << folder;
        EXPECT_EQ(database.OwnerOf("/usr/bin/product"), "") << folder;
    }
}

// A system-wide installation beside its own package: stopped before
// anything is written, with what to do instead.
TEST_F(PackageDatabaseTest, InstallationStopsBesideItsOwnPackageWritingNothing) {
    WritePackageDatabase("Package: product\nStatus: install ok installed\n", {});
    const auto before = Snapshot();
    try {
        Install(Destination());
        FAIL() << "installed beside the package";
    } catch (const EInstallError& error) {
        // The message must name the package, the command that removes it and the option for
        // installing per user.
        EXPECT_THAT(error.what(), HasSubstr("as the package 'product'"));
        EXPECT_THAT(error.what(), HasSubstr("sudo apt remove product"));
        EXPECT_THAT(error.what(), HasSubstr("--per-user"));
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PackageDatabaseTest, InstallationGoesOnOnceThePackageIsRemoved) {
    // Only configuration files are left, which is not the package, so the installation goes on.
    WritePackageDatabase("Package: product\nStatus: deinstall ok config-files\n", {});
    EXPECT_EQ(Install(Destination()), InstallOutcome::Completed);
}

// A file of another package in the way: the installation stops and undoes
// itself, and that file keeps its content, whichever step meets it (the
// content is an empty records file, which the records step can read).
TEST_F(PackageDatabaseTest, FileAnotherPackageOwnsIsNeverWritten) {
    const std::string theirs = "Windows Registry Editor Version 5.00\n\n";
    const fs::path entry = dataHome() / "applications" / "com.maker.Product.desktop";
    const fs::path icon =
        dataHome() / "icons" / "hicolor" / "scalable" / "apps" / "com.maker.Product.svg";
    // Four places owned in turn: a file in the destination, the program's menu entry, the scalable
    // icon and the records file.
    for (const fs::path& owned : {Destination() / "Product", entry, icon, RecordsFile()}) {
        // The database is rebuilt each round, so only the current file is listed as the other
        // package's.
        fs::remove_all(home() / "dpkg");
        WritePackageDatabase("Package: other\nStatus: install ok installed\n",
                             {{"other", {owned.string()}}});
        WriteTextFile(owned, theirs);
        const auto before = Snapshot();
        try {
            Install(Destination());
            ADD_FAILURE() << "wrote " << owned;
        } catch (const EInstallError& error) {
            EXPECT_THAT(error.what(), HasSubstr("'" + owned.string() +
                                                "' belongs to the package "
                                                "'other'"));
        }
        EXPECT_EQ(ReadTextFile(owned), theirs);
        EXPECT_EQ(Snapshot(), before) << owned;
        // The owned file is removed so the next round starts without it.
        fs::remove(owned);
    }
}

}  // namespace
