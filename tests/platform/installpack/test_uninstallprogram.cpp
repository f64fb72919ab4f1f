/*
 * Checks the interactive uninstaller. Run asks a Yes/No question, which the fixture records in
 * messages and answers with messageAnswer. It returns 0 when the user declines or the removal
 * completes, and 1 on an error reported with a Stop icon.
 */
#include "installpack/uninstallprogram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "installpack/uninstallation.h"
#include "tinstalltest.h"

namespace {

namespace fs = std::filesystem;
using installpack::UninstallProgram;
using testing::HasSubstr;

using UninstallProgramTest = TInstallTest;

TEST_F(UninstallProgramTest, NoKeepsEverything) {
    ASSERT_EQ(Install(Destination()), installpack::InstallOutcome::Completed);
    const auto before = Snapshot();
    messageAnswer = vcl::ModalResult::No;

    EXPECT_EQ(UninstallProgram(Destination(), false).Run(), 0);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].buttons, vcl::MessageButtons::YesNo);
    // The question defaults to No, and answering No leaves the snapshot identical.
    EXPECT_EQ(messages[0].defaultButton, vcl::ModalResult::No);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(UninstallProgramTest, YesRemovesAndSaysWhereTheUsersFilesStay) {
    ASSERT_EQ(Install(Destination()), installpack::InstallOutcome::Completed);
    WriteTextFile(Destination() / "Mine.db", "my weights");
    messageAnswer = vcl::ModalResult::Yes;

    EXPECT_EQ(UninstallProgram(Destination(), false).Run(), 0);

    // The second message is the closing report: it names the product and the destination where
    // user files remain, and lists each kept file indented by four spaces.
    ASSERT_EQ(messages.size(), 2u);
    const std::string report = messages[1].text.toStdString();
    EXPECT_THAT(report, HasSubstr("Product V1.0 was removed"));
    EXPECT_THAT(report, HasSubstr("remain in " + Destination().string()));
    EXPECT_THAT(report, HasSubstr("    Mine.db"));
    EXPECT_FALSE(fs::exists(Destination() / "Product"));
}

TEST_F(UninstallProgramTest, DamagedRecordsStopItNamingTheFileAndLineWithNothingRemoved) {
    ASSERT_EQ(Install(Destination()), installpack::InstallOutcome::Completed);
    // Appending a line that is not a value makes the records file unparseable. The snapshot
    // staying equal shows the failure is found before anything is removed, and the error names the
    // file and the line.
    WriteTextFile(RecordsFile(), ReadTextFile(RecordsFile()) + "not a value\n");
    const auto before = Snapshot();
    messageAnswer = vcl::ModalResult::Yes;

    EXPECT_EQ(UninstallProgram(Destination(), false).Run(), 1);

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, vcl::MessageIcon::Stop);
    EXPECT_THAT(messages[1].text.toStdString(),
                HasSubstr("'" + RecordsFile().string() + "', line "));
    EXPECT_EQ(Snapshot(), before);
}

// With no installation there is no question: the only message is the Stop error.
TEST_F(UninstallProgramTest, FolderWithoutAnInstallationIsAnError) {
    fs::create_directories(Destination());
    EXPECT_EQ(UninstallProgram(Destination(), false).Run(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Stop);
}

}  // namespace
