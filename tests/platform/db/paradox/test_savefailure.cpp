// A save the disk refuses: the message says which file, why, that it is
// unchanged and what helps, and the file is indeed unchanged.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "db/engine.h"
#include "db/paradox/paradoxtable.h"
#include "fileio/filebackend.h"
#include "paradoxtestdata.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"

namespace {

using db::paradox::ParadoxTable;

// `call` names the backend step to fail and `error` the errno it fails with. `reason` is the text
// the message must carry for that errno.
struct FailureCase {
    const char* name;
    const char* call;
    int error;
    const char* reason;
};

class SaveFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailureTest, SaysWhatHappenedToWhichFileAndWhatHelps) {
    const TempFolder folder;
    const std::filesystem::path log = folder.path() / "Ann.db";
    ParadoxTable::Create(log);
    // The bytes are taken right after Create and before the insert, so the final comparison shows
    // the unsaved record never reached the disk.
    const auto before = paradoxtest::LoadFile(log);
    ParadoxTable table(log);
    table.insert({paradoxtest::Day(2026, 1, 1), 150.0});
    RecordingBackend backend;
    backend.Fail(GetParam().call, GetParam().error);
    std::string message;
    {
        // The failing backend is in force only for the save; Create, the load and the final read
        // use the real file system.
        const fileio::ScopedBackend installed(backend);
        try {
            table.save();
        } catch (const db::EDBEngineError& error) {
            message = error.what();
        }
    }
    // The message names the file, its folder and the errno text, says the file is unchanged, and
    // gives the same advice for every failure.
    EXPECT_EQ(message, "Ann.db could not be written in " + folder.path().string() + ": " +
                           GetParam().reason +
                           ". The file is as it was before. Make room on the disk, or make sure "
                           "you may write to that folder, then try again.");
    EXPECT_EQ(paradoxtest::LoadFile(log), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailureTest,
    ::testing::Values(FailureCase{"DiskFull", "write", ENOSPC, "No space left on device"},
                      FailureCase{"NotAllowed", "create", EACCES, "Permission denied"},
                      FailureCase{"RenameRefused", "rename", EIO, "Input/output error"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
