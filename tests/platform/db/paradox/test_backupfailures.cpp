// Each action that replaces a weight log whole, or changes it from the
// command line, first copies it to the backups. When that copy fails (a
// full disk, an I/O error, a file where the backups folder should be, a
// folder the user may not write) the log stays byte for byte as it was, no
// half copy stays behind, and the message says where and why. The driver's
// code is linked in, so that the failing backend reaches every file.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>

#include "backup/backupstore.h"
#include "csv/csvcommands.h"
#include "csv/importsession.h"
#include "db/paradox/paradoxengine.h"
#include "fileio/filebackend.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"
#include "weightlogfields.h"

namespace {

namespace fs = std::filesystem;

// The three actions that copy the log to the backups before changing it; Run turns each into the
// calls the program makes.
enum class Action { NewOverLog, CommandImport, Restore };

// Four ways the backup copy can fail. Break sets each one up, either through the recording backend
// or by placing something on disk.
enum class Failure { FullDisk, IOError, FileForFolder, UnwritableFolder };

// `name` becomes the suffix of the test's name. `reason` is text that the action's failure message
// must contain.
struct FailureCase {
    const char* name;
    Failure failure;
    const char* reason;  // as the system says it
};

// Every backup time falls on one fixed day and differs only in the hour. The chosen backup is
// taken at hour 0 and the actions run at hour 1, so the two never share a time.
backup::BackupTime At(int hour) {
    using namespace std::chrono;
    return {sys_days{year{2026} / 12 / 13}, hours{hour}};
}

class BackupFailureTest : public ::testing::TestWithParam<std::tuple<Action, FailureCase>> {
protected:
    // The order matters. The log is written with 2 entries and copied into a separate "chosen"
    // folder, not the store's, so the store's folder stays empty for the final count. Then it
    // grows to 3 entries, so a restore would really change it. Nothing is broken yet, so setup
    // uses the real backend.
    BackupFailureTest()
        : log_(folder_.path() / "logs" / "Jane.db"), store_(folder_.path() / "backups") {
        fs::create_directories(log_.parent_path());
        CreateWeightLog(engine_, log_.string());
        AddEntries(2);
        chosen_ = backup::BackupStore(folder_.path() / "chosen").Make(log_, At(0));
        AddEntries(3);
        WriteTextFile(csv_, "2024-01-01,140\n2024-01-05,141\n");
    }

    // Tops the table up to `count` entries, starting from its current record count. AddEntries(2)
    // then AddEntries(3) adds just one entry, for day 2 at 152 pounds. A count at or below the
    // current size only saves.
    void AddEntries(int count) {
        const auto table = engine_.open(log_.string());
        for (int i = static_cast<int>(table->recordCount()); i < count; ++i) {
            using namespace std::chrono;
            table->insert({db::ToEngineDate(sys_days{year{2024} / 1 / 1} + days{i}), 150.0 + i});
        }
        table->save();
    }

    // FullDisk and IOError make the backend fail a write or fsync under the store's root with that
    // errno. FileForFolder puts a regular file where the root folder should be. UnwritableFolder
    // creates the root, then makes it read-only.
    void Break(Failure failure) {
        const fs::path& root = store_.Root();
        switch (failure) {
            case Failure::FullDisk:
                backend_.Fail("write", ENOSPC, root);
                break;
            case Failure::IOError:
                backend_.Fail("fsync", EIO, root);
                break;
            case Failure::FileForFolder:
                WriteTextFile(root, "a file");
                break;
            case Failure::UnwritableFolder:
                fs::create_directories(root);
                backend_.MakeReadOnly(root);
                break;
        }
    }

    // Runs the action; what it says of its failure.
    std::string Run(Action action) {
        // Held only for this call, so the backend's failures bear on the action and not on the
        // checks that follow it.
        const fileio::ScopedBackend installed(backend_);
        try {
            switch (action) {
                case Action::NewOverLog:
                    // The copy comes first. If it throws, CreateWeightLog never runs, so the log
                    // must be untouched.
                    store_.MakeBeforeReplacing(log_, At(1));
                    CreateWeightLog(engine_, log_.string());
                    return "";
                case Action::CommandImport:
                    return CommandImport();
                case Action::Restore:
                    store_.Restore(log_, chosen_, At(1));
                    return "";
            }
        } catch (const backup::BackupError& error) {
            // Any action that returns "" instead fails the test, because none of the expected
            // parts are found in an empty string.
            return error.what();
        }
        return "";
    }

    // `Bodelog --import in.csv Jane.db --units lb --replace`.
    std::string CommandImport() {
        csv::ReadSettings settings;
        settings.unit = csv::WeightUnit::Pounds;
        settings.today = At(0).day;
        std::ostringstream out;
        std::ostringstream err;
        // The backup callback goes to store_, the broken store. A failed copy must end the command
        // with exit code 1, print nothing to standard output, and put the message on standard
        // error, which is returned for checking.
        const int exitCode = csv::RunImportCommand(
            csv_.string(), log_.string(), {settings.unit, true, false, ""},
            csv::FileReader(csv::CsvDayReader(settings)),
            [this]() -> db::Engine& { return engine_; },
            [this](const std::string& path) { store_.MakeBeforeReplacing(path, At(1)); },
            {out, err});
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(out.str(), "");
        return err.str();
    }

    // Joins the table and its .PX index, so a change to either file shows up in the comparison.
    std::string LogFiles() const {
        return ReadTextFile(log_) + "|" + ReadTextFile(fs::path(log_).replace_extension(".PX"));
    }

    TempFolder folder_;
    fs::path log_;
    fs::path csv_ = folder_.path() / "in.csv";
    backup::BackupStore store_;
    // Backup of the log with 2 entries; Restore targets it.
    backup::Backup chosen_;
    db::paradox::ParadoxEngine engine_;
    RecordingBackend backend_;
};

TEST_P(BackupFailureTest, LeavesTheLogAsItWasAndSaysWhereAndWhy) {
    const auto& [action, failure] = GetParam();
    // Taken before Break, so the snapshot is the log as setup left it.
    const std::string before = LogFiles();
    Break(failure.failure);
    const std::string said = Run(action);

    EXPECT_EQ(LogFiles(), before);
    // The message must name the log's backup folder, give the system's reason, and say the log was
    // kept.
    for (const std::string& part : {store_.FolderFor(log_).string(), std::string(failure.reason),
                                    std::string("The log was left as it is")}) {
        EXPECT_NE(said.find(part), std::string::npos) << said;
    }
    // With an error code, a backup folder that was never made reads as empty instead of throwing,
    // and counts as 0 entries.
    std::error_code none;
    EXPECT_EQ(std::distance(fs::directory_iterator(store_.FolderFor(log_), none),
                            fs::directory_iterator()),
              0)
        << "a copy cut short stayed";
}

// Joins the action and failure names, e.g. Restore with FullDisk gives "RestoreFullDisk". kActions
// must follow the order of Action.
std::string CaseName(const ::testing::TestParamInfo<BackupFailureTest::ParamType>& info) {
    static constexpr const char* kActions[] = {"NewOverLog", "CommandImport", "Restore"};
    return std::string(kActions[static_cast<int>(std::get<0>(info.param))]) +
           std::get<1>(info.param).name;
}

// Every action meets every failure: 3 × 4 = 12 cases.
INSTANTIATE_TEST_SUITE_P(
    Backups, BackupFailureTest,
    ::testing::Combine(
        ::testing::Values(Action::NewOverLog, Action::CommandImport, Action::Restore),
        ::testing::Values(FailureCase{"FullDisk", Failure::FullDisk, "No space left on device"},
                          FailureCase{"IOError", Failure::IOError, "Input/output error"},
                          FailureCase{"FileForFolder", Failure::FileForFolder, "Not a directory"},
                          FailureCase{"UnwritableFolder", Failure::UnwritableFolder,
                                      "Permission denied"})),
    CaseName);

}  // namespace
