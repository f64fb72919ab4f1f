// Every disk state a power cut may leave while a weight log is used, built
// from the file operations of a scripted run and opened with the driver's
// own code. The driver is linked in, not loaded, so that the recording
// backend reaches its file operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "csv/importplan.h"
#include "csv/logcsv.h"
#include "db/engine.h"
#include "db/paradox/paradoxengine.h"
#include "db/paradox/tablereader.h"
#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "db/ttable.h"
#include "fileio/filebackend.h"
#include "fileio/filereplace.h"
#include "support/powercut.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"
#include "weightlogfields.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "log.db";
// At most this many crash points per kind of action, and disk states per
// crash point, drawn with a fixed seed where there are more.
constexpr std::size_t kPointsPerKind = 400;
constexpr std::size_t kStatesPerPoint = 48;
constexpr unsigned kSeed = 20261213;

using Log = std::vector<db::Record>;

struct Action {
    std::string kind;
    std::size_t endOperation;  // operations made once the action returned
    Log after;
};

struct Recording {
    std::vector<FileOperation> operations;
    std::vector<Action> actions;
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
        : log_(folder / kLog), backend_(folder), installed_(backend_) {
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
        table_.SetRecNo(6);
        table_.Delete();
        expected_.erase(Day(5));
        Done("Delete");
        Import();
        Done("Import");
        table_.Close();
        return {backend_.operations(), actions_};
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
        actions_.push_back({kind, backend_.operations().size(), std::move(log)});
    }

    fs::path log_;
    RecordingBackend backend_;
    fileio::ScopedBackend installed_;
    db::paradox::ParadoxEngine engine_;
    db::TTable table_{[this]() -> db::Engine& { return engine_; }};
    WeightLogFields fields_;
    std::map<std::chrono::sys_days, double> expected_;
    std::vector<Action> actions_;
};

const Recording& TheRecording() {
    static const Recording recording = [] {
        const TempFolder folder;
        return ScriptedUser(folder.path()).Run();
    }();
    return recording;
}

// What the driver makes of one disk state.
struct Outcome {
    bool opened = false;
    std::string error;
    Log log;
};

Outcome OpenState(const PowerCutDisk::Files& files) {
    const TempFolder folder;
    for (const auto& [name, content] : files) {
        WriteTextFile(folder.path() / name,
                      std::string(reinterpret_cast<const char*>(content.data()), content.size()));
    }
    Outcome outcome;
    try {
        const auto table = db::paradox::ParadoxEngine().open((folder.path() / kLog).string());
        for (std::size_t i = 0; i < table->recordCount(); ++i) {
            outcome.log.push_back(table->record(i));
        }
        outcome.opened = true;
    } catch (const db::EDBEngineError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

std::string Describe(const PowerCutDisk::Files& files) {
    std::string text;
    for (const auto& [name, content] : files) {
        text += " " + name + " (" + std::to_string(content.size()) + " bytes)";
    }
    return text.empty() ? " no files" : text;
}

// The crash points, one after each operation, that fall inside actions of
// this kind, as (operation, action) pairs; a sample where there are many.
std::vector<std::pair<std::size_t, std::size_t>> CrashPoints(const Recording& recording,
                                                             const std::string& kind) {
    std::vector<std::pair<std::size_t, std::size_t>> points;
    std::size_t action = 0;
    for (std::size_t operation = 0; operation < recording.operations.size(); ++operation) {
        while (recording.actions[action].endOperation <= operation) {
            ++action;
        }
        if (recording.actions[action].kind == kind) {
            points.emplace_back(operation, action);
        }
    }
    if (points.size() > kPointsPerKind) {
        std::vector<std::pair<std::size_t, std::size_t>> sample;
        std::mt19937 random(kSeed);
        std::sample(points.begin(), points.end(), std::back_inserter(sample), kPointsPerKind,
                    random);
        points = std::move(sample);
    }
    return points;
}

class CrashStateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CrashStateTest, EveryPowerCutLeavesTheLogOfTheActionBeforeOrAfter) {
    const Recording& recording = TheRecording();
    const std::string kind = GetParam();
    const auto points = CrashPoints(recording, kind);
    ASSERT_FALSE(points.empty());

    PowerCutDisk disk;
    std::mt19937 random(kSeed);
    std::set<std::size_t> seen;
    std::size_t states = 0;
    std::size_t opened = 0;
    std::size_t torn = 0;
    std::size_t wrong = 0;
    std::vector<std::string> examples;
    const auto read = [](const std::string& name) { return !name.starts_with("."); };
    std::size_t replayed = 0;
    for (const auto& [operation, action] : points) {
        for (; replayed <= operation; ++replayed) {
            disk.Apply(recording.operations[replayed]);
        }
        const std::optional<Log> before =
            action == 0 ? std::nullopt : std::optional(recording.actions[action - 1].after);
        const Log& after = recording.actions[action].after;
        disk.ForEachState(kStatesPerPoint, random, read, [&](const PowerCutDisk::Files& files) {
            ++states;
            std::string key = std::to_string(action);
            for (const auto& [name, content] : files) {
                key += "/" + name + ":";
                key.append(reinterpret_cast<const char*>(content.data()), content.size());
            }
            if (!seen.insert(std::hash<std::string>()(key)).second) {
                return;
            }
            ++opened;
            const std::string where = kind + " #" + std::to_string(action) + ", after operation " +
                                      std::to_string(operation) + ":" + Describe(files);
            if (!files.contains(kLog) && !before) {
                return;  // the log's creation undone
            }
            const Outcome outcome = OpenState(files);
            if (!outcome.opened) {
                ++torn;
                if (examples.size() < 5) {
                    examples.push_back("torn: " + where + ": " + outcome.error);
                }
            } else if (outcome.log != after && (!before || outcome.log != *before)) {
                ++wrong;
                if (examples.size() < 5) {
                    examples.push_back("neither before nor after: " + where + ", " +
                                       std::to_string(outcome.log.size()) + " entries");
                }
            }
        });
    }
    std::printf("%s: %zu crash points checked, %zu disk states, %zu distinct logs opened\n",
                kind.c_str(), points.size(), states, opened);
    std::string shown;
    for (const auto& example : examples) {
        shown += "\n  " + example;
    }
    EXPECT_EQ(torn, 0U) << shown;
    EXPECT_EQ(wrong, 0U) << shown;
}

INSTANTIATE_TEST_SUITE_P(Actions, CrashStateTest,
                         ::testing::Values("CreateLog", "Post", "GapFill", "Correction", "Delete",
                                           "Import"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
