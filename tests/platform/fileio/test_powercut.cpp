/*
 * Checks PowerCutDisk, a model that takes FileOperation records and then enumerates the states a
 * power cut could leave the files in. Each case applies its operations with Apply and collects the
 * content of "f" from every state ForEachState reports. It then compares that set with the states
 * allowed when data, sizes, names and removals are only sure to survive once flushed. A separate
 * test checks that a folder flush covers only that folder's own names.
 */
#include "support/powercut.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Kind = FileOperation::Kind;

// A file of -1 and empty names are defaults for operations that take no file or name. Rename goes
// by names alone, and a SyncFolder with an empty name flushes the top folder, as the folders test
// shows.
FileOperation Op(Kind kind, int file = -1, std::string name = {}, std::string newName = {}) {
    FileOperation operation;
    operation.kind = kind;
    operation.file = file;
    operation.name = std::move(name);
    operation.newName = std::move(newName);
    return operation;
}

FileOperation Write(int file, const std::string& text) {
    FileOperation operation = Op(Kind::Write, file);
    const auto* bytes = reinterpret_cast<const std::byte*>(text.data());
    operation.bytes.assign(bytes, bytes + text.size());
    return operation;
}

// "f" holding "old", on disk for good.
std::vector<FileOperation> OldFile() {
    // Create, write, flush the data, then flush the folder, so both the name and "old" survive any
    // later cut.
    return {Op(Kind::Create, 0, "f"), Write(0, "old"), Op(Kind::SyncFile, 0), Op(Kind::SyncFolder)};
}

std::vector<FileOperation> Then(std::vector<FileOperation> first,
                                const std::vector<FileOperation>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Each string is one 512-byte sector in the cases below, so an expected state reads as a row of
// whole sectors.
const std::string kA(512, 'a');
const std::string kB(512, 'b');
const std::string kZero(512, '\0');
// Filled with PowerCutDisk::kGarbage, the byte expected in sectors that hold neither old nor new
// data.
const std::string kGarbage(512, static_cast<char>(PowerCutDisk::kGarbage));

struct PowerCutCase {
    const char* name;
    std::vector<FileOperation> operations;
    std::set<std::string> contentsOfF;  // "-" for no file named f

    friend void PrintTo(const PowerCutCase& cut, std::ostream* out) { *out << cut.name; }
};

class PowerCutDiskTest : public ::testing::TestWithParam<PowerCutCase> {};

TEST_P(PowerCutDiskTest, LeavesExactlyTheStatesPosixAllows) {
    PowerCutDisk disk;
    for (const FileOperation& operation : GetParam().operations) {
        disk.Apply(operation);
    }
    std::set<std::string> contents;
    // A fixed seed makes any random choice inside ForEachState the same on every run.
    std::mt19937 random(1);
    disk.ForEachState(
        1024, random, [](const std::string&) { return true; },
        [&](const PowerCutDisk::Files& files) {
            const auto f = files.find("f");
            // A set, so a state reached many times counts once and the check is on which contents
            // are possible.
            contents.insert(f == files.end()
                                ? "-"
                                : std::string(reinterpret_cast<const char*>(f->second.data()),
                                              f->second.size()));
        });
    EXPECT_EQ(contents, GetParam().contentsOfF);
}

// Unflushed steps may each be lost. In DataNotFlushed the rename is flushed but the data is not,
// so f may be empty, keep its size of three as zeros or garbage, or hold "new". In the overwrite
// case the first sector was flushed as kA, so it is only ever kA or kB. The sector past the old
// size may be missing, zero, garbage or kB.
INSTANTIATE_TEST_SUITE_P(
    Cuts, PowerCutDiskTest,
    ::testing::Values(
        PowerCutCase{
            "EverythingFlushed",
            Then(OldFile(), {Op(Kind::Create, 1, "t"), Write(1, "new"), Op(Kind::SyncFile, 1),
                             Op(Kind::Rename, -1, "t", "f"), Op(Kind::SyncFolder)}),
            {"new"}},
        PowerCutCase{"RenameNotFlushedMayBeUndone",
                     Then(OldFile(), {Op(Kind::Create, 1, "t"), Write(1, "new"),
                                      Op(Kind::SyncFile, 1), Op(Kind::Rename, -1, "t", "f")}),
                     {"old", "new"}},
        PowerCutCase{"DataNotFlushedMayBeLostWithOrWithoutItsSize",
                     Then(OldFile(), {Op(Kind::Create, 1, "t"), Write(1, "new"),
                                      Op(Kind::Rename, -1, "t", "f"), Op(Kind::SyncFolder)}),
                     {"", std::string(3, '\0'), kGarbage.substr(0, 3), "new"}},
        PowerCutCase{"DataNotFlushedMayBeWrittenInWholeSectors",
                     {Op(Kind::Create, 0, "f"), Op(Kind::SyncFolder), Write(0, kA + kB)},
                     {"", kA, kA + kB, kA + kZero, kZero + kB, kZero + kZero, kA + kGarbage,
                      kGarbage + kB, kGarbage + kGarbage}},
        PowerCutCase{
            "OverwriteNotFlushedGetsNoGarbageWithinTheOldSize",
            {Op(Kind::Create, 0, "f"), Write(0, kA), Op(Kind::SyncFile, 0), Op(Kind::SyncFolder),
             Write(0, kB + kB)},
            {kA, kB, kA + kB, kB + kB, kA + kZero, kB + kZero, kA + kGarbage, kB + kGarbage}},
        PowerCutCase{"RemovalNotFlushedMayBeUndone",
                     Then(OldFile(), {Op(Kind::Unlink, -1, "f")}),
                     {"old", "-"}},
        PowerCutCase{"CreationNotFlushedMayBeUndone",
                     {Op(Kind::Create, 0, "f"), Write(0, "new"), Op(Kind::SyncFile, 0)},
                     {"new", "-"}}),
    [](const auto& param) { return std::string(param.param.name); });

// A folder's flush makes its own names durable, not those of the folders
// below it.
TEST(PowerCutDiskFoldersTest, AFlushKeepsTheNamesOfItsOwnFolderOnly) {
    PowerCutDisk disk;
    for (const FileOperation& operation :
         {Op(Kind::Create, 0, "sub/f"), Write(0, "new"), Op(Kind::SyncFile, 0),
          Op(Kind::Create, 1, "g"), Op(Kind::SyncFolder)}) {
        disk.Apply(operation);
    }
    const auto namesLeft = [&] {
        std::set<std::vector<std::string>> left;
        std::mt19937 random(1);
        disk.ForEachState(
            64, random, [](const std::string&) { return true; },
            [&](const PowerCutDisk::Files& files) {
                std::vector<std::string> names;
                for (const auto& [name, content] : files) {
                    names.push_back(name);
                }
                left.insert(names);
            });
        return left;
    };
    // Flushing the top folder makes "g" durable, yet "sub/f" may still vanish even though its data
    // was flushed.
    EXPECT_EQ(namesLeft(), (std::set<std::vector<std::string>>{{"g"}, {"g", "sub/f"}}));
    disk.Apply(Op(Kind::SyncFolder, -1, "sub"));
    // Flushing "sub" makes its name durable too, so only the state with both names is left.
    EXPECT_EQ(namesLeft(), (std::set<std::vector<std::string>>{{"g", "sub/f"}}));
}

}  // namespace
