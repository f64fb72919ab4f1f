// A program killed at any moment of a save, a backup copy or a restore
// leaves every change it made so far, and so perhaps a temporary file
// beside the log or in its backups folder, or a copy's index without its
// table. The next open of the log, and the next look into the backups
// folder, remove them. The driver's code is linked in, so that the
// recording backend sees its files.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backup/backupstore.h"
#include "db/paradox/paradoxengine.h"
#include "fileio/filebackend.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"
#include "weightlogfields.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::byte>;

constexpr const char* kLog = "Jane.db";

backup::BackupTime At(int hour) {
    using namespace std::chrono;
    return {sys_days{year{2026} / 12 / 13}, hours{hour}};
}

// The files a kill leaves after the first `count` operations: each of them
// done, none lost (a kill, unlike a power cut, loses nothing written).
std::map<std::string, Bytes> KillState(const std::vector<FileOperation>& operations,
                                       std::size_t count) {
    std::map<int, Bytes> files;
    std::map<std::string, int> names;
    for (std::size_t i = 0; i < count; ++i) {
        const FileOperation& operation = operations[i];
        switch (operation.kind) {
            case FileOperation::Kind::Create:
                files[operation.file] = {};
                names[operation.name] = operation.file;
                break;
            case FileOperation::Kind::Write: {
                Bytes& content = files[operation.file];
                content.resize(std::max(content.size(), operation.offset + operation.bytes.size()));
                std::copy(operation.bytes.begin(), operation.bytes.end(),
                          content.begin() + static_cast<std::ptrdiff_t>(operation.offset));
                break;
            }
            case FileOperation::Kind::Rename:
                names[operation.newName] = names.at(operation.name);
                names.erase(operation.name);
                break;
            case FileOperation::Kind::Link:
                names[operation.newName] = names.at(operation.name);
                break;
            case FileOperation::Kind::Unlink:
                names.erase(operation.name);
                break;
            case FileOperation::Kind::SyncFile:
            case FileOperation::Kind::SyncFolder:
                break;
        }
    }
    std::map<std::string, Bytes> state;
    for (const auto& [name, file] : names) {
        state[name] = files[file];
    }
    return state;
}

// What is wrong with a folder after the next open: a leftover named.
std::string Leftovers(const fs::path& folder) {
    std::string found;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(folder, none)) {
        const std::string name = entry.path().filename().string();
        const bool halfCopy = entry.path().extension() == ".PX" &&
                              !fs::exists(fs::path(entry.path()).replace_extension(".db"));
        if (name.starts_with(".") || halfCopy) {
            found += " " + name;
        }
    }
    return found;
}

class KillLeftoversTest : public ::testing::Test {
protected:
    KillLeftoversTest() : log_(folder_.path() / kLog), store_(folder_.path() / "backups") {}

    // Saves, copies and a restore, recorded.
    std::vector<FileOperation> Record() {
        RecordingBackend backend(folder_.path());
        const fileio::ScopedBackend installed(backend);
        db::paradox::ParadoxEngine engine;
        CreateWeightLog(engine, log_.string());
        for (int day = 0; day < 3; ++day) {
            const auto table = engine.open(log_.string());
            using namespace std::chrono;
            table->insert({db::ToEngineDate(sys_days{year{2024} / 1 / 1} + days{day}), 150.0});
            table->save();
            store_.Make(log_, At(day));
        }
        store_.Restore(log_, store_.List(log_).back(), At(5));
        return backend.operations();
    }

    void Lay(const std::map<std::string, Bytes>& state) const {
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            fs::remove_all(entry.path());
        }
        for (const auto& [name, content] : state) {
            WriteTextFile(
                folder_.path() / name,
                std::string(reinterpret_cast<const char*>(content.data()), content.size()));
        }
    }

    TempFolder folder_;
    fs::path log_;
    backup::BackupStore store_;
};

TEST_F(KillLeftoversTest, TheNextOpenRemovesWhatAKillAtAnyStepLeft) {
    const std::vector<FileOperation> operations = Record();
    std::size_t statesWithLeftovers = 0;
    for (std::size_t count = 0; count <= operations.size(); ++count) {
        Lay(KillState(operations, count));
        const fs::path copies = store_.FolderFor(log_);
        if (!Leftovers(folder_.path()).empty() || !Leftovers(copies).empty()) {
            ++statesWithLeftovers;
        }
        store_.List(log_);
        EXPECT_EQ(Leftovers(copies), "") << "after operation " << count;
        if (fs::exists(log_)) {
            EXPECT_NO_THROW(db::paradox::ParadoxEngine().open(log_.string()))
                << "after operation " << count;
            EXPECT_EQ(Leftovers(folder_.path()), "") << "after operation " << count;
        }
    }
    // The run must have left some, or the test proves nothing.
    EXPECT_GT(statesWithLeftovers, operations.size() / 4);
}

}  // namespace
