// Every disk state a power cut may leave in an installation's folder while
// the product is installed, reinstalled over a log the user changed, and
// uninstalled.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "db/paradox/indexwriter.h"
#include "db/paradox/paradoxengine.h"
#include "db/paradox/tablewriter.h"
#include "fileio/filebackend.h"
#include "fileio/filereplace.h"
#include "installfixture.h"
#include "installpack/uninstallation.h"
#include "paradoxtestdata.h"
#include "support/crashstates.h"
#include "support/recordingbackend.h"

namespace {

namespace fs = std::filesystem;
using installpack::InstallOutcome;

using Bytes = std::vector<std::byte>;
using Files = std::map<std::string, Bytes>;

// The example table's name; Check opens it in each simulated cut state.
constexpr const char* kLog = "Example.db";

// steps marks, per named phase, how many recorded operations had happened by its end. folders[i]
// is the folder as it stood after steps[i].
struct Recording {
    std::vector<FileOperation> operations;
    std::vector<crashstates::Step> steps;
    std::vector<Files> folders;  // the installation's folder after each step
};

// Different entry counts give different bytes for both the table and its index, so each phase's
// files can be told apart.
void WriteLog(const fs::path& folder, std::size_t entries) {
    const auto image = paradoxtest::WeightLog(entries);
    paradoxtest::SaveFile(folder / kLog, db::paradox::WriteTable(image, kLog));
    paradoxtest::SaveFile(folder / "Example.PX", db::paradox::WriteIndex(image, "Example.PX"));
}

// Installs the product with a weight log as its example, lets the user
// change that log, installs a newer edition over it and uninstalls it all,
// recording the file operations in the installation's folder.
class ScriptedInstall : public InstallFixture {
public:
    // Four phases run against one recording backend: install a 30-entry log; the user's edit to 31
    // entries through ReplaceFile; a repack with 60 entries and a new licence text, then
    // reinstall; uninstall. Done snapshots the folder after each.
    Recording Run() {
        WriteLog(sources, 30);
        PackArchives();
        RecordingBackend backend(Destination());
        // Alive for every phase, so each file operation in the folder goes through the recording
        // backend.
        const fileio::ScopedBackend installed(backend);
        EXPECT_EQ(Install(Destination()), InstallOutcome::Completed);
        Done("Install", backend);
        const auto changed = paradoxtest::WeightLog(31);
        fileio::ReplaceFile(Destination() / kLog, db::paradox::WriteTable(changed, kLog));
        Done("Edit", backend);
        WriteTextFile(sources / "License.txt", "licence text, second edition");
        WriteLog(sources, 60);
        PackArchives();
        EXPECT_EQ(Install(Destination()), InstallOutcome::Completed);
        Done("Reinstall", backend);
        installpack::Uninstallation(Destination()).Run();
        Done("Uninstall", backend);
        return recording_;
    }

    // Gives the fixture a body so it can be built directly outside a registered test, as
    // TheRecording does.
    void TestBody() override {}

private:
    // Only regular files whose names do not start with "." are kept, so hidden temporary files are
    // left out of the snapshots. The error_code makes a missing folder, as after uninstall, yield
    // an empty snapshot instead of throwing. operations is replaced by the whole list so far, so
    // the last call leaves all of it.
    void Done(const char* kind, const RecordingBackend& backend) {
        Files files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Destination(), error)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && !name.starts_with(".")) {
                files[name] = fileio::ReadWholeFile(entry.path());
            }
        }
        recording_.steps.push_back({kind, backend.operations().size()});
        recording_.folders.push_back(std::move(files));
        recording_.operations = backend.operations();
    }

    Recording recording_;
};

// Recorded once, on first use, and shared by all four parameterised tests.
const Recording& TheRecording() {
    static const Recording recording = [] {
        ScriptedInstall run;
        return run.Run();
    }();
    return recording;
}

// Each file is whole, as it was before the step or after it, or missing
// where it was missing then; the example log opens.
std::string Check(const Recording& run, const PowerCutDisk::Files& files, std::size_t step) {
    const Files none;
    // At step 0 (Install) the folder before is empty.
    const Files& before = step == 0 ? none : run.folders[step - 1];
    const Files& after = run.folders[step];
    std::vector<std::string> names;
    for (const Files* folder : {&before, &after, &files}) {
        for (const auto& [name, content] : *folder) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        const auto state = files.find(name);
        const auto was = before.find(name);
        const auto is = after.find(name);
        // A missing file matches a state only if it was missing then; a present file only if its
        // bytes equal that state's. For example, during Reinstall, License.txt must hold the old
        // or the new text whole.
        const bool asBefore = state == files.end()
                                  ? was == before.end()
                                  : was != before.end() && was->second == state->second;
        const bool asAfter = state == files.end()
                                 ? is == after.end()
                                 : is != after.end() && is->second == state->second;
        if (!asBefore && !asAfter) {
            return name + (state == files.end() ? " is missing" : " is neither before nor after");
        }
    }
    // The whole cut state is copied to a fresh folder, so the table opens beside whichever index
    // that state holds.
    if (files.contains(kLog)) {
        const TempFolder folder;
        for (const auto& [name, content] : files) {
            paradoxtest::SaveFile(folder.path() / name, content);
        }
        try {
            db::paradox::ParadoxEngine().open((folder.path() / kLog).string());
        } catch (const db::EDBEngineError& error) {
            return std::string("the example log does not open: ") + error.what();
        }
    }
    return "";
}

class InstallCrashStateTest : public ::testing::TestWithParam<const char*> {};

// The parameter picks the phase whose cuts are tried, and CheckPowerCuts calls Check for each
// state it builds. points > 0 ensures at least one cut was tried.
TEST_P(InstallCrashStateTest, EveryPowerCutLeavesEachFileAsBeforeOrAfter) {
    const Recording& run = TheRecording();
    const crashstates::Report report =
        crashstates::CheckPowerCuts(run.operations, run.steps, GetParam(),
                                    [&](const PowerCutDisk::Files& files, std::size_t step) {
                                        return Check(run, files, step);
                                    });
    std::printf("%s", report.Summary(GetParam()).c_str());
    EXPECT_GT(report.points, 0U);
    EXPECT_EQ(report.faults, 0U) << report.Examples();
}

// Each test is named after its phase.
INSTANTIATE_TEST_SUITE_P(Steps, InstallCrashStateTest,
                         ::testing::Values("Install", "Edit", "Reinstall", "Uninstall"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
