/*
 * Checks that fileio::ReplaceFile puts new bytes in place of a file's content. It covers the mode
 * of a new or replaced file, saving through symbolic links, refusing a link loop, the order of
 * disk calls, and that a failing step keeps the old content and leaves no extra file. Each test
 * works in its own TempFolder. The order and failure tests install a RecordingBackend through
 * fileio::ScopedBackend for their scope, which records each call the save makes and can make a
 * named step fail.
 */
#include "fileio/filereplace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "fileio/filebackend.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

void Replace(const fs::path& file, const std::string& text) {
    // std::as_bytes views the characters without the terminating null, so "new" saves exactly
    // three bytes.
    fileio::ReplaceFile(file, std::as_bytes(std::span(text)));
}

std::string ReadBack(const fs::path& file) {
    const std::vector<std::byte> bytes = fileio::ReadWholeFile(file);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Names in a folder, so a test can see that no temporary file stays.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted so that comparing with a fixed list does not depend on the order directory_iterator
    // yields, which is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits, so
    // an rw-r----- file reads as 0640.
    return info.st_mode & 07777;
}

class ReplaceFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Only a path: the file is not created here, so tests that need an existing file write it
    // themselves.
    fs::path file = folder.path() / "log.db";
};

// The umask is read once, on the first save: reading it means setting it,
// which would race with any other thread making a file. A process of its
// own makes this save its first.
TEST_F(ReplaceFileTest, NewFilesGetTheUmaskOfTheFirstSaveAndNothingElseStays) {
    // The threadsafe style runs the test afresh in a new process with its own fixture and folder,
    // so the save below is that process's first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path second = folder.path() / "second.db";
    const auto saveTwice = [&] {
        ::umask(027);
        // With umask 027, a new file's 0666 becomes 0640.
        Replace(file, "new");
        ::umask(077);
        // Umask 077 would give 0600, so expecting 0640 below shows the value read at the first
        // save is still in use.
        Replace(second, "second");
        const bool kept = ReadBack(file) == "new" && ModeOf(file) == 0640U &&
                          ModeOf(second) == 0640U &&
                          Names(folder.path()) == std::vector<std::string>{"log.db", "second.db"};
        // std::exit runs no destructors of local objects, so the child's TempFolder would never
        // remove its folder; it is removed here instead.
        fs::remove_all(folder.path());
        std::exit(kept ? 0 : 1);
    };
    EXPECT_EXIT(saveTwice(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ReplaceFileTest, ReplacedFileKeepsItsMode) {
    WriteTextFile(file, "old");
    // Owner read, owner write and group read make 0640, which the longer new content must keep.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Replace(file, "newer and longer");
    EXPECT_EQ(ReadBack(file), "newer and longer");
    EXPECT_EQ(ModeOf(file), 0640U);
}

// A link as the user may have made it, and where its chain ends.
struct LinkCase {
    const char* name;
    // Each link made in "links/", with what it points to ("/..." within the
    // temporary folder); the first is the path saved to.
    std::vector<std::pair<std::string, std::string>> links;
    std::string target;  // the file the save must replace, within the temporary folder

    friend void PrintTo(const LinkCase& link, std::ostream* out) { *out << link.name; }
};

class ReplaceThroughLinkTest : public ::testing::TestWithParam<LinkCase> {
protected:
    TempFolder folder;
};

TEST_P(ReplaceThroughLinkTest, ReplacesTheTargetAndKeepsEveryLink) {
    const LinkCase& link = GetParam();
    fs::create_directories(folder.path() / "links");
    fs::create_directories(folder.path() / "data");
    const fs::path target = folder.path() / link.target;
    // The missing-file case must not create its target, so its link dangles until the save makes
    // the file.
    if (link.target != "data/missing.db") {
        WriteTextFile(target, "old");
    }
    for (const auto& [name, pointsTo] : link.links) {
        const std::string resolved =
            pointsTo.starts_with("/") ? folder.path().string() + pointsTo : pointsTo;
        fs::create_symlink(resolved, folder.path() / "links" / name);
    }
    const fs::path opened = folder.path() / "links" / link.links.front().first;

    Replace(opened, "saved");

    EXPECT_EQ(ReadTextFile(target), "saved");
    for (const auto& [name, pointsTo] : link.links) {
        // A save that renamed over the link itself would turn it into a regular file and fail
        // here.
        EXPECT_TRUE(fs::is_symlink(folder.path() / "links" / name)) << name;
    }
    EXPECT_EQ(ReadBack(opened), "saved");
    EXPECT_THAT(Names(target.parent_path()), ::testing::Contains(target.filename().string()));
    for (const auto& name : Names(target.parent_path())) {
        // Any name starting with a dot in the target's folder counts as a leftover temporary file.
        EXPECT_FALSE(name.starts_with(".")) << name << " left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, ReplaceThroughLinkTest,
    ::testing::Values(
        LinkCase{"Absolute", {{"log.db", "/data/log.db"}}, "data/log.db"},
        LinkCase{"RelativeToTheLinksFolder", {{"log.db", "../data/log.db"}}, "data/log.db"},
        LinkCase{"ChainOfLinks",
                 {{"log.db", "middle.db"}, {"middle.db", "../data/log.db"}},
                 "data/log.db"},
        LinkCase{"ToAFileNotYetThere", {{"log.db", "../data/missing.db"}}, "data/missing.db"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReplaceFileTest, LinkLoopIsRefusedAndChangesNothing) {
    // The relative link "log.db" sits in the same folder, so it points to itself and resolving it
    // never ends.
    fs::create_symlink("log.db", file);
    try {
        Replace(file, "never");
        FAIL() << "a link loop was saved through";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::too_many_symbolic_link_levels);
        EXPECT_THAT(error.what(), ::testing::HasSubstr(file.string()));
    }
    EXPECT_THAT(Names(folder.path()), ::testing::ElementsAre("log.db"));
}

TEST_F(ReplaceFileTest, DataReachesTheDiskBeforeTheRenameAndTheRenameBeforeReturning) {
    RecordingBackend backend;
    const fileio::ScopedBackend installed(backend);
    Replace(file, "content");
    // Flushing the data before the rename keeps the new name from pointing at unwritten bytes. The
    // folder flush after it makes the rename durable before returning.
    EXPECT_THAT(backend.calls(), ::testing::ElementsAre("create", "chmod", "write", "fsync",
                                                        "close", "rename", "fsync folder"));
}

class FailingStepTest : public ReplaceFileTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(FailingStepTest, KeepsTheOldFileAndLeavesNoTemporaryFile) {
    WriteTextFile(file, "old");
    RecordingBackend backend;
    backend.Fail(GetParam());
    {
        const fileio::ScopedBackend installed(backend);
        try {
            Replace(file, "new");
            FAIL() << "a failed " << GetParam() << " went unreported";
        } catch (const std::system_error& error) {
            // Only the value is compared, so the error category used does not matter.
            EXPECT_EQ(error.code().value(), EIO);
            EXPECT_THAT(error.what(), ::testing::HasSubstr(file.string()));
        }
    }
    EXPECT_EQ(ReadTextFile(file), "old");
    // Only the original name remains, so any temporary file made before the failing step has been
    // removed.
    EXPECT_THAT(Names(folder.path()), ::testing::ElementsAre("log.db"));
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingStepTest,
                         ::testing::Values("create", "chmod", "write", "fsync", "close", "rename"));

TEST_F(ReplaceFileTest, FailedFolderFlushIsReported) {
    RecordingBackend backend;
    backend.Fail("fsync folder");
    const fileio::ScopedBackend installed(backend);
    EXPECT_THROW(Replace(file, "new"), std::system_error);
}

TEST_F(ReplaceFileTest, ScopedBackendPutsThePreviousOneBack) {
    RecordingBackend outer;
    RecordingBackend inner;
    const fileio::ScopedBackend installedOuter(outer);
    {
        const fileio::ScopedBackend installedInner(inner);
        Replace(file, "inner");
    }
    // The inner ScopedBackend is gone by now, so this save goes to outer again.
    Replace(file, "outer");
    EXPECT_FALSE(inner.calls().empty());
    EXPECT_FALSE(outer.calls().empty());
    // Reading back "outer" shows the recording backends still carry out each call on the real
    // file.
    EXPECT_EQ(ReadTextFile(file), "outer");
}

}  // namespace
