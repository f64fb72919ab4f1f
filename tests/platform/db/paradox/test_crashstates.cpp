// Every disk state a power cut may leave while a weight log is used, saved,
// backed up, restored, imported into from the command line, recovered and
// replaced by File > New, built from the file operations of a scripted run
// and opened with the driver's own code. The driver is linked
// in, not loaded, so that the recording backend reaches its file
// operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backup/backupstore.h"
#include "csv/csvcommands.h"
#include "csv/importplan.h"
#include "csv/importsession.h"
#include "csv/logcsv.h"
#include "db/engine.h"
#include "db/paradox/paradoxengine.h"
#include "db/paradox/tablereader.h"
#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "db/ttable.h"
#include "fileio/filebackend.h"
#include "fileio/filereplace.h"
#include "paradoxtestdata.h"
#include "support/crashstates.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"
#include "weightlogfields.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "log.db";
constexpr const char* kBackups = "backups";

using Log = std::vector<db::Record>;
using Bytes = std::vector<std::byte>;

struct Recording {
    std::vector<FileOperation> operations;
    std::vector<crashstates::Step> steps;
    std::vector<Log> logs;  // the log each step leaves
    Bytes damaged;          // the log that recovery was given
};

std::chrono::sys_days Day(int n) {
    using namespace std::chrono;
    return sys_days{year{2024} / January / 1} + days{n};
}

// The user's actions on a new log through the dataset, as the program takes
// them, with the log that each must leave.
class ScriptedUser {
public:
    explicit ScriptedUser(const fs::path& folder)
        : log_(folder / kLog), backups_(folder / kBackups), backend_(folder), installed_(backend_) {
        fields_ = AddWeightLogFields(table_);
    }

    Recording Run() {
        CreateWeightLog(engine_, log_.string());
        table_.SetTableName(log_.string());
        table_.Open();
        Done("CreateLog");
        for (int day = 0; day < 30; ++day) {
            Post(day, 150.0 + 0.5 * day);
            Done("Post");
        }
        table_.DisableControls();
        for (int day = 30; day < 30 + 365; ++day) {
            Post(day, 164.5);
        }
        table_.EnableControls();
        Done("GapFill");
        table_.SetRecNo(11);
        table_.Edit();
        fields_.weight->SetAsFloat(123.5);
        table_.Post();
        expected_[Day(10)] = 123.5;
        Done("Correction");
        const backup::Backup first = backups_.Make(log_, At(1));
        const auto corrected = expected_;
        Done("Backup");
        table_.SetRecNo(6);
        table_.Delete();
        expected_.erase(Day(5));
        Done("Delete");
        Import();
        Done("Import");
        table_.Close();
        backups_.Restore(log_, first, At(2));
        expected_ = corrected;
        Done("Restore");
        CommandImport();
        Done("CommandImport");
        Recover();
        // File > New over the log: its copy, then the new, empty log.
        backups_.MakeBeforeReplacing(log_, At(4));
        CreateWeightLog(engine_, log_.string());
        expected_.clear();
        Done("NewOverLog");
        return {backend_.operations(), steps_, logs_, damaged_};
    }

private:
    // An import as File > Import makes it: three days the log has, with
    // other weights that replace its own, and 100 new days after its
    // newest. The day the delete took out is filled from the day before.
    void Import() {
        std::vector<csv::LogEntry> file;
        for (int day = 0; day < 3; ++day) {
            file.push_back({Day(day), 140.0});
        }
        for (int day = 395; day < 495; ++day) {
            file.push_back({Day(day), 170.5});
        }
        const std::vector<csv::LogEntry> log = csv::ReadLogEntries(table_);
        csv::ApplyImportPlan(table_, csv::PlanImport(file, log, true));
        for (const csv::LogEntry& entry : file) {
            expected_[entry.date] = entry.pounds;
        }
        expected_[Day(5)] = expected_[Day(4)];
    }

    // `Bodelog --import in.csv log.db --units lb --replace`: two days
    // replaced, two added. The file lies outside the watched folder.
    void CommandImport() {
        const TempFolder elsewhere;
        const fs::path csv = elsewhere.path() / "in.csv";
        WriteTextFile(csv, "2024-01-01,141.5\n2024-01-02,141.5\n2025-01-30,165\n2025-01-31,165\n");
        csv::ReadSettings settings;
        settings.unit = csv::WeightUnit::Pounds;
        settings.today = Day(600);
        std::ostringstream out;
        std::ostringstream err;
        const int exitCode = csv::RunImportCommand(
            csv.string(), log_.string(), {settings.unit, true, true, ""},
            csv::FileReader(csv::CsvDayReader(settings)),
            [this]() -> db::Engine& { return engine_; },
            [this](const std::string& path) { backups_.MakeBeforeReplacing(path, At(3)); },
            {out, err});
        EXPECT_EQ(exitCode, 0) << err.str();
        for (const int day : {0, 1}) {
            expected_[Day(day)] = 141.5;
        }
        for (const int day : {395, 396}) {
            expected_[Day(day)] = 165.0;
        }
    }

    // A log cut off in its third block, as a failing disk may leave it, and
    // recovered: the entries of its whole blocks stay.
    void Recover() {
        damaged_ = fileio::ReadWholeFile(log_);
        damaged_.resize(paradoxtest::LogBlockOffset(3) + 100);
        fileio::ReplaceFile(log_, damaged_);
        engine_.recover(log_.string());
        expected_.clear();
        for (const db::Record& record :
             db::paradox::ReadTable(fileio::ReadWholeFile(log_), kLog).records) {
            expected_[db::FromEngineDate(std::get<db::Date>(record[0]))] =
                std::get<double>(record[1]);
        }
        Done("Recover");
    }

    static backup::BackupTime At(int hour) { return {Day(500), std::chrono::hours{hour}}; }

    void Post(int day, double weight) {
        table_.Insert();
        fields_.date->SetAsDateTime(Day(day));
        fields_.weight->SetAsFloat(weight);
        table_.Post();
        expected_[Day(day)] = weight;
    }

    void Done(const char* kind) {
        Log log;
        for (const auto& [day, weight] : expected_) {
            log.push_back({db::ToEngineDate(day), weight});
        }
        // The script itself must leave what it expects, or no crash state
        // could match it.
        const auto written = db::paradox::ReadTable(fileio::ReadWholeFile(log_), kLog).records;
        EXPECT_EQ(written, log) << "after " << kind;
        steps_.push_back({kind, backend_.operations().size()});
        logs_.push_back(std::move(log));
    }

    fs::path log_;
    backup::BackupStore backups_;
    RecordingBackend backend_;
    fileio::ScopedBackend installed_;
    db::paradox::ParadoxEngine engine_;
    db::TTable table_{[this]() -> db::Engine& { return engine_; }};
    WeightLogFields fields_;
    std::map<std::chrono::sys_days, double> expected_;
    std::vector<crashstates::Step> steps_;
    std::vector<Log> logs_;
    Bytes damaged_;
};

// What the driver makes of one table.
struct Outcome {
    bool opened = false;
    std::string error;
    Log log;
};

Outcome Open(const fs::path& table) {
    Outcome outcome;
    try {
        const auto opened = db::paradox::ParadoxEngine().open(table.string());
        for (std::size_t i = 0; i < opened->recordCount(); ++i) {
            outcome.log.push_back(opened->record(i));
        }
        outcome.opened = true;
    } catch (const db::EDBEngineError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

// The files of one disk state, put in a folder of their own.
class DiskState {
public:
    explicit DiskState(const PowerCutDisk::Files& files) : files_(files) {
        for (const auto& [name, content] : files) {
            WriteTextFile(
                folder_.path() / name,
                std::string(reinterpret_cast<const char*>(content.data()), content.size()));
        }
    }

    bool Has(const std::string& name) const { return files_.contains(name); }
    const Bytes& Content(const std::string& name) const { return files_.at(name); }
    Outcome Open(const std::string& name) const { return ::Open(folder_.path() / name); }
    std::vector<std::string> Names(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& [name, content] : files_) {
            if (name.starts_with(prefix)) {
                names.push_back(name);
            }
        }
        return names;
    }

private:
    const PowerCutDisk::Files& files_;
    TempFolder folder_;
};

// The actions that replace a log whole, or change it from the command line,
// each make a copy of it first.
bool ReplacesWithACopy(const std::string& kind) {
    return kind == "Restore" || kind == "CommandImport" || kind == "NewOverLog";
}

bool HasCopyOf(const DiskState& state, const Log& log) {
    const auto copies = state.Names(std::string(kBackups) + "/");
    return std::ranges::any_of(copies, [&](const std::string& name) {
        if (!name.ends_with(".db")) {
            return false;
        }
        const Outcome outcome = state.Open(name);
        return outcome.opened && outcome.log == log;
    });
}

// The log opens as it was before the step or after it. A recovery may also
// leave the damaged log in place, to be recovered again, and never loses it.
std::string CheckLog(const Recording& run, const DiskState& state, std::size_t step) {
    const std::optional<Log> before = step == 0 ? std::nullopt : std::optional(run.logs[step - 1]);
    const Log& after = run.logs[step];
    if (!state.Has(kLog)) {
        return before ? "the log is gone" : "";  // its creation undone
    }
    const bool recovery = run.steps[step].kind == "Recover";
    if (recovery && state.Content(kLog) == run.damaged) {
        return "";
    }
    const Outcome outcome = state.Open(kLog);
    if (!outcome.opened) {
        return "torn: " + outcome.error;
    }
    if (outcome.log != after && (!before || outcome.log != *before)) {
        return "neither before nor after, " + std::to_string(outcome.log.size()) + " entries";
    }
    if (outcome.log == after && before && after != *before &&
        ReplacesWithACopy(run.steps[step].kind) && !HasCopyOf(state, *before)) {
        return "replaced without a copy of the log before";
    }
    if (recovery && outcome.log == after) {
        const auto kept = state.Names(std::string(kLog) + ".damaged-");
        if (std::ranges::none_of(kept, [&](const std::string& name) {
                return state.Content(name) == run.damaged;
            })) {
            return "recovered, but the damaged log is lost";
        }
    }
    return "";
}

// Every backup copy listed opens, as a log the run had.
std::string CheckBackups(const Recording& run, const DiskState& state) {
    for (const std::string& name : state.Names(std::string(kBackups) + "/")) {
        if (!name.ends_with(".db")) {
            continue;
        }
        const Outcome outcome = state.Open(name);
        if (!outcome.opened) {
            return "torn backup " + name + ": " + outcome.error;
        }
        if (std::ranges::find(run.logs, outcome.log) == run.logs.end()) {
            return "backup " + name + " holds no log the run had";
        }
    }
    return "";
}

const Recording& TheRecording() {
    static const Recording recording = [] {
        const TempFolder folder;
        return ScriptedUser(folder.path()).Run();
    }();
    return recording;
}

class CrashStateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CrashStateTest, EveryPowerCutLeavesTheLogOfTheActionBeforeOrAfter) {
    const Recording& run = TheRecording();
    const crashstates::Report report =
        crashstates::CheckPowerCuts(run.operations, run.steps, GetParam(),
                                    [&](const PowerCutDisk::Files& files, std::size_t step) {
                                        const DiskState state(files);
                                        const std::string log = CheckLog(run, state, step);
                                        return log.empty() ? CheckBackups(run, state) : log;
                                    });
    std::printf("%s", report.Summary(GetParam()).c_str());
    EXPECT_GT(report.points, 0U);
    EXPECT_EQ(report.faults, 0U) << report.Examples();
}

INSTANTIATE_TEST_SUITE_P(Actions, CrashStateTest,
                         ::testing::Values("CreateLog", "Post", "GapFill", "Correction", "Delete",
                                           "Import", "Backup", "Restore", "CommandImport",
                                           "Recover", "NewOverLog"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
