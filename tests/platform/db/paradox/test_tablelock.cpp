// The lock of an open log and what a log that cannot be written still
// allows: a lock whose process is gone is taken over, whichever account
// made it; a live one names its process; the lock file goes with the lock;
// a log on a disk that refuses every write opens for viewing; a save that
// put the table in place says what else it could not do.
#include "db/paradox/tablelock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "db/paradox/paradoxengine.h"
#include "db/paradox/paradoxtable.h"
#include "paradoxtestdata.h"
#include "pxliboracle.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using db::paradox::ParadoxTable;
using db::paradox::TableLock;

db::Record Entry(int dayOffset, double weight) {
    return {db::Date{paradoxtest::Day(2020, 1, 1).days + dayOffset}, weight};
}

std::string HostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// A process id that no process has any more: a child that has ended.
pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// What another account's lock file looks like to this one: it can be
// read, and removed from a folder this account may write, but not opened
// for writing.
class OtherAccountsLock : public fileio::PosixBackend {
public:
    explicit OtherAccountsLock(fs::path lockFile) : lockFile_(std::move(lockFile)) {}

    int Open(const fs::path& path, int flags) override {
        if (path == lockFile_ && (flags & O_ACCMODE) != O_RDONLY) {
            errno = EACCES;
            return -1;
        }
        return PosixBackend::Open(path, flags);
    }

private:
    fs::path lockFile_;
};

class TableLockTest : public ::testing::Test {
protected:
    TableLockTest() { ParadoxTable::Create(log()); }

    fs::path log() const { return folder_.path() / "Ann.db"; }
    fs::path index() const { return folder_.path() / "Ann.PX"; }
    fs::path lockFile() const { return TableLock::LockFileFor(log()); }

    void LeaveLockOf(pid_t pid, const std::string& host) const {
        WriteTextFile(lockFile(), "Bodelog " + std::to_string(pid) + " " + host + "\n");
    }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string BusyMessage(pid_t pid) {
        return "Ann.db is open in Bodelog (process " + std::to_string(pid) +
               "). Close it there, then open it again.";
    }

    TempFolder folder_;
};

struct StaleCase {
    const char* name;
    bool otherAccount;
    bool emptyFile;  // as an earlier version left it
    friend void PrintTo(const StaleCase& c, std::ostream* out) { *out << c.name; }
};

class StaleLockTest : public TableLockTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleLockTest, IsTakenOverAndGoesWhenTheLogCloses) {
    const StaleCase& c = GetParam();
    if (c.emptyFile) {
        WriteTextFile(lockFile(), "");
    } else {
        LeaveLockOf(GonePid(), HostName());
    }
    OtherAccountsLock otherAccount(lockFile());
    fileio::PosixBackend sameAccount;
    const fileio::ScopedBackend backend(c.otherAccount ? static_cast<fileio::Backend&>(otherAccount)
                                                       : sameAccount);
    {
        ParadoxTable table(log());
        EXPECT_FALSE(table.readOnly());
        table.insert(Entry(1, 150.0));
        table.save();
        EXPECT_EQ(ReadTextFile(lockFile()),
                  "Bodelog " + std::to_string(::getpid()) + " " + HostName() + "\n");
    }
    EXPECT_FALSE(fs::exists(lockFile()));
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Ann.PX", "Ann.db"}));
}

INSTANTIATE_TEST_SUITE_P(Locks, StaleLockTest,
                         ::testing::Values(StaleCase{"OfThisAccount", false, false},
                                           StaleCase{"OfAnotherAccount", true, false},
                                           StaleCase{"LeftEmptyByAnEarlierVersion", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Another account's lock cannot be tested with flock: its process is asked.
TEST_F(TableLockTest, AnotherAccountsLockOfARunningProcessOrAnotherMachineIsKept) {
    OtherAccountsLock otherAccount(lockFile());
    const fileio::ScopedBackend backend(otherAccount);
    for (const auto& [pid, host] : std::vector<std::pair<pid_t, std::string>>{
             {::getppid(), HostName()}, {GonePid(), HostName() + ".elsewhere"}}) {
        LeaveLockOf(pid, host);
        try {
            ParadoxTable table(log());
            FAIL() << "opened over the lock of " << pid << " on " << host;
        } catch (const db::EDBEngineError& error) {
            EXPECT_EQ(error.what(), BusyMessage(pid));
        }
        EXPECT_TRUE(fs::exists(lockFile()));
    }
}

TEST_F(TableLockTest, ALiveLockNamesItsProcessAndStopsEveryWriter) {
    db::paradox::ParadoxEngine engine;
    const auto held = engine.open(log().string());
    const std::vector<std::function<void()>> writers{
        [&] { engine.open(log().string()); },
        [&] { ParadoxTable::Create(log()); },
        [&] { engine.recover(log().string()); },
    };
    for (const auto& writer : writers) {
        try {
            writer();
            FAIL() << "a second writer went ahead";
        } catch (const db::EDBEngineError& error) {
            EXPECT_EQ(error.what(), BusyMessage(::getpid()));
        }
    }
    EXPECT_TRUE(fs::exists(lockFile()));
}

TEST_F(TableLockTest, NoLockFileIsLeftAfterAnOpenThatFails) {
    paradoxtest::SaveFile(log(), paradoxtest::Bytes({0x50, 0x4b}));
    db::paradox::ParadoxEngine engine;
    EXPECT_THROW(engine.open(log().string()), db::EDBEngineError);
    EXPECT_FALSE(fs::exists(lockFile()));
}

// A read-only file system, a write-protected stick or a snapshot: every
// name made or changed in the folder is refused. The index does not match
// the table, which once meant a rewrite at open.
TEST_F(TableLockTest, ALogOnADiskThatRefusesEveryWriteOpensForViewing) {
    {
        ParadoxTable table(log());
        for (int day = 0; day < 3; ++day) {
            table.insert(Entry(day, 150.0 + day));
        }
        table.save();
    }
    paradoxtest::SaveFile(index(), paradoxtest::Bytes({1, 2, 3}));
    const auto before = FilesInFolder();
    RecordingBackend disk;
    disk.MakeReadOnly(folder_.path());
    disk.Fail("write", EROFS);
    const fileio::ScopedBackend backend(disk);

    db::paradox::ParadoxEngine engine;
    const auto table = engine.open(log().string());
    EXPECT_TRUE(table->readOnly());
    EXPECT_EQ(table->recordCount(), 3u);
    try {
        table->insert(Entry(3, 160.0));
        FAIL() << "a change was taken";
    } catch (const db::EDBEngineError& error) {
        EXPECT_NE(std::string(error.what()).find("open for viewing only"), std::string::npos)
            << error.what();
    }
    for (const std::string& call : disk.calls()) {
        EXPECT_TRUE(call == "open" || call == "read" || call == "close" || call == "create")
            << call;
    }
    EXPECT_EQ(FilesInFolder(), before);
}

// A backend whose disk fails the one step named after the table is in place.
class FailingAfterTheTable : public fileio::PosixBackend {
public:
    bool failIndexRename = false;
    bool failFolderFlush = false;

    int Rename(const fs::path& from, const fs::path& to) override {
        if (failIndexRename && to.extension() == ".PX") {
            errno = ENOSPC;
            return -1;
        }
        return PosixBackend::Rename(from, to);
    }
    int SyncFolder(const fs::path& folder) override {
        if (failFolderFlush) {
            errno = EIO;
            return -1;
        }
        return PosixBackend::SyncFolder(folder);
    }
};

struct PartCase {
    const char* name;
    bool index;
    bool flush;
    const char* says;
    friend void PrintTo(const PartCase& c, std::ostream* out) { *out << c.name; }
};

class PartlySavedTest : public TableLockTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(PartlySavedTest, SaysWhatWasSavedAndWhatNot) {
    const PartCase& c = GetParam();
    FailingAfterTheTable disk;
    disk.failIndexRename = c.index;
    disk.failFolderFlush = c.flush;
    ParadoxTable table(log());
    table.insert(Entry(1, 150.0));
    {
        const fileio::ScopedBackend backend(disk);
        try {
            table.save();
            FAIL() << "the save reported nothing";
        } catch (const db::EDBPartlySaved& error) {
            const std::string text = error.what();
            EXPECT_EQ(text.rfind("Your changes are saved in Ann.db, but ", 0), 0u) << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << text;
        }
    }
    table.revert();
    EXPECT_EQ(table.recordCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PartlySavedTest,
    ::testing::Values(PartCase{"IndexNotWritten", true, false,
                               "not its index Ann.PX (Ann.PX could not be written in"},
                      PartCase{"FolderNotFlushed", false, true,
                               "the disk did not confirm that they are stored (Cannot flush"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
