/*
 * Tests InstallLog's text form: ToText followed by FromText must give back every kind of entry,
 * including paths and names with tabs, spaces, percent signs and newlines, which the line and tab
 * based text has to escape. An older log whose shared entry has no digest is read with an empty
 * digest, while text that is empty, has no header, lacks a file's digest, has an unknown kind or a
 * bad percent escape is refused with EInstallError.
 */
#include "installpack/installlog.h"

#include <gtest/gtest.h>

#include "installpack/einstallerror.h"

namespace {

using installpack::EInstallError;
using installpack::InstallLog;

TEST(InstallLogTest, RoundTripsEveryKindWithAwkwardCharacters) {
    InstallLog log;
    log.title = "Bodelog V1.0";
    log.machineRecords = "/h/registry/machine.reg";
    log.entries = {{InstallLog::Kind::File, "/a b/x\ty%z", "12:ab", {}, {}, {}},
                   {InstallLog::Kind::SharedFile, "/e/lib.so", "3:cd", {}, {}, {}},
                   {InstallLog::Kind::Folder, "/a b", {}, {}, {}, {}},
                   {InstallLog::Kind::Record, {}, {}, "SOFTWARE\\K", "Name\n2", "v"}};

    // The log is written to text and read back, with nothing else in between.
    const InstallLog back = InstallLog::FromText(log.ToText());

    EXPECT_EQ(back.title, log.title);
    EXPECT_EQ(back.machineRecords, log.machineRecords);
    ASSERT_EQ(back.entries.size(), 4u);
    EXPECT_EQ(back.entries[0].path, "/a b/x\ty%z");
    EXPECT_EQ(back.entries[0].digest, "12:ab");
    EXPECT_EQ(back.entries[1].kind, InstallLog::Kind::SharedFile);
    EXPECT_EQ(back.entries[1].digest, "3:cd");
    EXPECT_EQ(back.entries[3].name, "Name\n2");
}

// An earlier log names a shared file without the digest of its copy, so
// the uninstaller can never take that copy for its own.
TEST(InstallLogTest, SharedFileOfAnEarlierLogHasNoDigest) {
    // The shared entry has only a path after its tab, and this is read without an error.
    const InstallLog log = InstallLog::FromText("install log 1\nshared\t/e/lib.so\n");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].path, "/e/lib.so");
    EXPECT_EQ(log.entries[0].digest, "");
}

class DamagedLogTest : public testing::TestWithParam<std::string> {};

TEST_P(DamagedLogTest, IsRefused) {
    EXPECT_THROW(InstallLog::FromText(GetParam()), EInstallError);
}

// Empty text, a wrong header, a file entry without its digest, an unknown kind, an escape cut
// short and an escape that is not hex.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedLogTest,
                         testing::Values("", "not a log\n", "install log 1\nfile\t/x\n",
                                         "install log 1\nunknown\t/x\n",
                                         "install log 1\nfolder\t/x%4\n",
                                         "install log 1\nfolder\t/x%GG\n"));

}  // namespace
