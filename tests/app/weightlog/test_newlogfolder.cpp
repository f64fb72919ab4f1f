#include "weightlog/newlogfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

struct ModeCase {
    const char* name;
    fs::perms mode;
    bool owner;    // the folder's owner is the user
    bool inGroup;  // the folder's group is one of the user's
    bool writable;
};

class FolderWritableTest : public ::testing::TestWithParam<ModeCase> {};

// Judged as another uid and gid than the folder's when the case says so,
// so the bits decide even for root, who may write anywhere.
TEST_P(FolderWritableTest, JudgedFromTheBitsOfTheUsersClass) {
    const ModeCase& c = GetParam();
    const TempFolder temp;
    const fs::path folder = temp.path() / "logs";
    fs::create_directory(folder);
    fs::permissions(folder, c.mode);
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    const FolderUser user{c.owner ? status.st_uid : status.st_uid + 1,
                          {c.inGroup ? status.st_gid : status.st_gid + 1}};
    EXPECT_EQ(FolderWritable(folder, user), c.writable);
}

using P = fs::perms;
INSTANTIATE_TEST_SUITE_P(
    Modes, FolderWritableTest,
    ::testing::Values(
        ModeCase{"OwnerMayWrite", P::owner_all, true, false, true},
        ModeCase{"OwnerReadOnly", P::owner_read | P::owner_exec, true, true, false},
        ModeCase{"OwnerWithoutSearch", P::owner_read | P::owner_write, true, false, false},
        // The owner's bits count for the owner, whatever the others'.
        ModeCase{"OwnerDeniedOthersAllowed", P::owner_read | P::owner_exec | P::others_all, true,
                 false, false},
        ModeCase{"GroupMayWrite", P::owner_all | P::group_all, false, true, true},
        ModeCase{"GroupReadOnly", P::owner_all | P::group_read | P::group_exec, false, true, false},
        ModeCase{"OthersMayWrite", P::owner_all | P::others_all, false, false, true},
        // A system-wide installation: the superuser's folder.
        ModeCase{"SystemFolder",
                 P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec,
                 false, false, false}),
    [](const ::testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

TEST(FolderWritable, AMissingFolderOrAFileIsNot) {
    const TempFolder temp;
    const FolderUser user = FolderUser::Current();
    EXPECT_FALSE(FolderWritable(temp.path() / "missing", user));
    WriteTextFile(temp.path() / "file", "x");
    EXPECT_FALSE(FolderWritable(temp.path() / "file", user));
    EXPECT_FALSE(FolderWritable({}, user));
}

enum class Access { Writable, ReadOnly, Missing, Unnamed };
enum class Goes { ToWorkingFolder, ToDocuments, Home };

struct PlaceCase {
    const char* name;
    bool installationFolder;  // the working folder is the program's own
    Access working;
    Access documents;
    Goes expected;
};

// Folders of one temporary home: work, the program's, Documents, home. Each
// case sets the mode of every folder it uses and judges them for their
// owner, so neither the umask nor the user running the tests, root
// included, changes which way the choice goes; the test checks that the
// folders are as the case says before it looks at the choice.
class ChooseNewLogFolderTest : public ::testing::TestWithParam<PlaceCase> {
protected:
    ChooseNewLogFolderTest() {
        const PlaceCase& c = GetParam();
        Make(working(), c.installationFolder ? Access::Writable : c.working);
        Make(program(), c.installationFolder ? c.working : Access::Writable);
        Make(documents(), c.documents);
        struct stat status {};
        EXPECT_EQ(::stat(home().c_str(), &status), 0);
        owner_ = {status.st_uid, {status.st_gid}};
    }
    fs::path working() const { return temp_.path() / "work"; }
    fs::path program() const { return temp_.path() / "opt" / "Bodelog V1.0"; }
    fs::path documents() const { return temp_.path() / "Documents"; }
    fs::path home() const { return temp_.path(); }
    NewLogPlaces Places() const {
        const PlaceCase& c = GetParam();
        // The program's folder by another spelling.
        const fs::path workingFolder =
            c.installationFolder ? program() / ".." / "Bodelog V1.0" : working();
        return {workingFolder, program(), c.documents == Access::Unnamed ? fs::path{} : documents(),
                home()};
    }
    const FolderUser& owner() const { return owner_; }

private:
    static void Make(const fs::path& folder, Access access) {
        if (access != Access::Writable && access != Access::ReadOnly) {
            return;
        }
        fs::create_directories(folder);
        fs::permissions(folder, access == Access::Writable
                                    ? fs::perms::owner_all
                                    : fs::perms::owner_read | fs::perms::owner_exec);
    }

    TempFolder temp_;
    FolderUser owner_{};
};

TEST_P(ChooseNewLogFolderTest, TakesTheWorkingFolderElseTheDocumentsElseHome) {
    const PlaceCase& c = GetParam();
    const NewLogPlaces places = Places();
    ASSERT_EQ(FolderWritable(places.workingFolder, owner()), c.working == Access::Writable);
    ASSERT_EQ(FolderWritable(places.documentsFolder, owner()), c.documents == Access::Writable);

    const NewLogFolder chosen = ChooseNewLogFolder(places, owner());
    const fs::path expected = c.expected == Goes::ToWorkingFolder ? working()
                              : c.expected == Goes::ToDocuments   ? documents()
                                                                  : home();
    EXPECT_EQ(chosen.folder, expected);
}

using A = Access;
INSTANTIATE_TEST_SUITE_P(
    Places, ChooseNewLogFolderTest,
    ::testing::Values(
        PlaceCase{"AFolderTheUserChoseStays", false, A::Writable, A::Writable,
                  Goes::ToWorkingFolder},
        PlaceCase{"AChosenFolderNeedsNoDocuments", false, A::Writable, A::Missing,
                  Goes::ToWorkingFolder},
        // Writable, but the program's own folder is never filled.
        PlaceCase{"TheInstallationFolder", true, A::Writable, A::Writable, Goes::ToDocuments},
        PlaceCase{"AnUnwritableFolder", false, A::ReadOnly, A::Writable, Goes::ToDocuments},
        PlaceCase{"AWorkingFolderRemoved", false, A::Missing, A::Writable, Goes::ToDocuments},
        PlaceCase{"TheInstallationFolderWithoutDocuments", true, A::Writable, A::Missing,
                  Goes::Home},
        PlaceCase{"ReadOnlyDocuments", false, A::ReadOnly, A::ReadOnly, Goes::Home},
        PlaceCase{"NoDocumentsFolderNamed", false, A::ReadOnly, A::Unnamed, Goes::Home}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) { return std::string(param.param.name); });

}  // namespace
