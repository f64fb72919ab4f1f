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

// Folders of one temporary home: work, the program's, Documents, home.
class ChooseNewLogFolderTest : public ::testing::Test {
protected:
    ChooseNewLogFolderTest() {
        for (const fs::path& folder : {work(), program(), documents()}) {
            fs::create_directories(folder);
        }
    }
    fs::path work() const { return temp_.path() / "work"; }
    fs::path program() const { return temp_.path() / "opt" / "Bodelog V1.0"; }
    fs::path documents() const { return temp_.path() / "Documents"; }
    fs::path home() const { return temp_.path(); }
    NewLogPlaces Places(const fs::path& working) const {
        return {working, program(), documents(), home()};
    }
    const FolderUser user = FolderUser::Current();

private:
    TempFolder temp_;
};

TEST_F(ChooseNewLogFolderTest, AFolderTheUserChoseStays) {
    const NewLogFolder chosen = ChooseNewLogFolder(Places(work()), user);
    EXPECT_EQ(chosen.folder, work());
    EXPECT_FALSE(chosen.moved);
}

TEST_F(ChooseNewLogFolderTest, TheInstallationFolderSendsLogsToTheDocuments) {
    // Written as the same folder by another spelling.
    const NewLogFolder chosen = ChooseNewLogFolder(Places(program() / ".." / "Bodelog V1.0"), user);
    EXPECT_EQ(chosen.folder, documents());
    EXPECT_TRUE(chosen.moved);
}

TEST_F(ChooseNewLogFolderTest, AnUnwritableFolderSendsLogsToTheDocuments) {
    fs::permissions(work(), fs::perms::owner_read | fs::perms::owner_exec);
    const NewLogFolder chosen = ChooseNewLogFolder(Places(work()), user);
    EXPECT_EQ(chosen.folder, documents());
    EXPECT_TRUE(chosen.moved);
}

TEST_F(ChooseNewLogFolderTest, WithoutADocumentsFolderLogsGoHome) {
    fs::remove(documents());
    const NewLogFolder chosen = ChooseNewLogFolder(Places(program()), user);
    EXPECT_EQ(chosen.folder, home());
    EXPECT_TRUE(chosen.moved);
}

}  // namespace
