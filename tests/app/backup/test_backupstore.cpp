/*
 * Exercises BackupStore, which copies a log's table and index, read-only and numbered, into a
 * folder of their own for each log below a root, lists the copies newest first, trims them to
 * backup::kKeptBackups, and restores a chosen copy only after copying the log as it stands.
 * Fixture tests work in a temporary folder with short text files as table and index and set times
 * through At. RecordingBackend, installed by fileio::ScopedBackend, makes one chosen file
 * operation fail, and a held db::paradox::TableLock keeps a log in use. The name parser and the
 * root's place in the environment are checked too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "backup/backupnames.h"
#include "backup/backupstore.h"
#include "db/engine.h"
#include "db/paradox/tablelock.h"
#include "fileio/filebackend.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using backup::Backup;
using backup::BackupStore;
using backup::BackupTime;

// 2026-12-13 at 03:15:00 plus the given seconds.
BackupTime At(int seconds) {
    using namespace std::chrono;
    // The seconds are added to the time of day, so At(100) lies one minute and forty seconds after
    // At(0).
    return {sys_days{year{2026} / 12 / 13}, hours{3} + minutes{15} + std::chrono::seconds{seconds}};
}

// Read bits for owner, group and others and nothing else: the exact mode expected of every copy.
constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// A store below a temporary folder and a log "Alice.db" with its index; the
// files' bytes are all a copy has to keep, so they need not be a real table.
class BackupStoreTest : public ::testing::Test {
protected:
    // Members are initialized in declaration order, folder before store and log, so folder.path()
    // already names the temporary folder here.
    BackupStoreTest() : store(folder.path() / "backups"), log(folder.path() / "logs" / "Alice.db") {
        WriteLog("table 1", "index 1");
    }

    void WriteLog(const std::string& table, const std::string& index) const {
        WriteTextFile(log, table);
        // The index lies beside the table with the same stem and an upper-case .PX extension.
        WriteTextFile(fs::path(log).replace_extension(".PX"), index);
    }
    std::string LogTable() const { return ReadTextFile(log); }
    std::string LogIndex() const { return ReadTextFile(fs::path(log).replace_extension(".PX")); }

    TempFolder folder;
    BackupStore store;
    fs::path log;
};

TEST_F(BackupStoreTest, CopiesTheLogReadOnlyIntoItsFolderNamedByNumberDateAndTime) {
    const Backup made = store.Make(log, At(0));
    const fs::path expectedFolder = store.FolderFor(log);
    EXPECT_EQ(expectedFolder.parent_path(), folder.path() / "backups");
    EXPECT_EQ(expectedFolder.filename().string().substr(0, 6), "Alice-");
    // Six characters for the log's stem and the dash, then eight more.
    EXPECT_EQ(expectedFolder.filename().string().size(), 6u + 8u);
    // A copy is named by a six-digit, zero-padded number, the date and the time without
    // separators, and the table's own extension.
    EXPECT_EQ(made.table, expectedFolder / "000001-2026-12-13T031500.db");
    EXPECT_EQ(made.index, expectedFolder / "000001-2026-12-13T031500.PX");
    EXPECT_EQ(made.sequence, 1);
    EXPECT_EQ(ReadTextFile(made.table), "table 1");
    EXPECT_EQ(ReadTextFile(made.index), "index 1");
    EXPECT_EQ(fs::status(made.table).permissions(), kReadOnly);
    EXPECT_EQ(fs::status(made.index).permissions(), kReadOnly);
    // The log itself is left as it was.
    EXPECT_EQ(LogTable(), "table 1");
    EXPECT_NE(fs::status(log).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(BackupStoreTest, TakesALowerCaseIndexAndALogWithoutOne) {
    // The index renamed to lower case must still be found and copied.
    fs::rename(fs::path(log).replace_extension(".PX"), fs::path(log).replace_extension(".px"));
    const Backup lower = store.Make(log, At(0));
    EXPECT_EQ(ReadTextFile(lower.index), "index 1");

    fs::remove(fs::path(log).replace_extension(".px"));
    const Backup bare = store.Make(log, At(1));
    EXPECT_TRUE(bare.index.empty());
    EXPECT_EQ(ReadTextFile(bare.table), "table 1");
    // Listed newest first: the copy without an index, made second, comes before the lower-case
    // one.
    const auto listed = store.List(log);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0].index.empty());
    EXPECT_EQ(listed[1].index, lower.index);
}

// The folder names are what finds the copies already made: they never change.
TEST(BackupFolderNameTest, StaysTheSameForEveryVersion) {
    // The root need not exist: FolderFor works from the path alone.
    const BackupStore store("/b");
    // A name starting with a dot gives a folder of the eight characters alone, with no name or
    // dash, and a path through '..' gives the same folder as the direct one.
    for (const auto& [log, folder] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/logs/Anna Smith.db", "/b/Anna Smith-45a7dead"},
             {"/logs/.hidden", "/b/1e71f494"},
             {"/logs/x/../Anna Smith.db", "/b/Anna Smith-45a7dead"}}) {
        EXPECT_EQ(store.FolderFor(log), fs::path(folder)) << log;
    }
}

// The clock may stand still, go back or jump: the numbers alone order the
// copies, and the copy just made is always the newest and always kept.
TEST_F(BackupStoreTest, CopiesAreOrderedAndKeptByNumberWhateverTheClockSays) {
    // Days from the first copy's: the same second, years back, decades ahead.
    const int days[] = {0, 0, -400, 0, -1, 365 * 30, -7};
    int made = 0;
    // Three rounds of seven make 21 copies; each table written holds the count made before it, so
    // after the increment the newest listed copy must read made - 1.
    for (int round = 0; round < 3; ++round) {
        for (const int day : days) {
            WriteLog("table " + std::to_string(made), "index " + std::to_string(made));
            BackupTime time = At(0);
            time.day += std::chrono::days{day};
            const Backup copy = store.Make(log, time);
            ++made;
            EXPECT_EQ(copy.sequence, made);
            const auto listed = store.List(log);
            ASSERT_FALSE(listed.empty());
            EXPECT_EQ(listed.front().table, copy.table);
            EXPECT_EQ(ReadTextFile(listed.front().table), "table " + std::to_string(made - 1));
        }
    }
    const auto listed = store.List(log);
    // Only kKeptBackups copies survive, the newest numbers with no gap: the i-th listed has number
    // made - i and holds the index written for it.
    ASSERT_EQ(listed.size(), backup::kKeptBackups);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].sequence, made - static_cast<int>(i));
        EXPECT_EQ(ReadTextFile(listed[i].index),
                  "index " + std::to_string(made - 1 - static_cast<int>(i)));
    }
    // Every file in the folder counts, so only the kept copies' tables and indexes may remain.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(store.FolderFor(log))) {
        ++files;
    }
    EXPECT_EQ(files, 2 * backup::kKeptBackups);  // the removed copies' indexes went too
}

// Copies named by their time alone, by an earlier version, are listed after
// the numbered ones and are the first to go.
TEST_F(BackupStoreTest, CopiesOfAnEarlierVersionComeLastAndGoFirst) {
    const fs::path copies = store.FolderFor(log);
    // Three tables named by time alone, with no index; the one with the -2 ending shares its time
    // with the plain one.
    for (const char* name : {"2030-01-01T000000", "2020-01-01T000000-2", "2020-01-01T000000"}) {
        WriteTextFile(copies / (std::string(name) + ".db"), name);
    }
    // kKeptBackups - 3 numbered copies make the store exactly full together with the three
    // time-named ones.
    for (int i = 0; i < static_cast<int>(backup::kKeptBackups) - 3; ++i) {
        store.Make(log, At(i));
    }
    auto listed = store.List(log);
    ASSERT_EQ(listed.size(), backup::kKeptBackups);
    // Numbered copies come first, newest on top; the time-named ones follow, later time first, and
    // of the two with one time the -2 ending before the plain name, which reads number 0.
    EXPECT_EQ(listed.front().sequence, static_cast<int>(backup::kKeptBackups) - 3);
    EXPECT_EQ(listed[listed.size() - 3].table.stem(), "2030-01-01T000000");
    EXPECT_EQ(listed[listed.size() - 2].table.stem(), "2020-01-01T000000-2");
    EXPECT_EQ(listed.back().table.stem(), "2020-01-01T000000");
    EXPECT_EQ(listed.back().sequence, 0);

    // One more copy overflows the store, and the plain time-named table, listed last, is the one
    // removed.
    store.Make(log, At(100));
    listed = store.List(log);
    ASSERT_EQ(listed.size(), backup::kKeptBackups);
    EXPECT_EQ(listed.back().table.stem(), "2020-01-01T000000-2");
    EXPECT_FALSE(fs::exists(copies / "2020-01-01T000000.db"));
}

struct NameCase {
    const char* base;
    int sequence;  // -1: no copy
};

TEST(BackupNameTest, ReadsNumberedAndEarlierNamesAndNothingElse) {
    // Accepted: a nonzero number of six or more digits before a valid date and time, or a date and
    // time alone with an optional numeric ending, read as number 0. Refused: number zero, month
    // 13, an ending after a numbered name, letters in the number, an empty ending, other words and
    // the empty name.
    for (const NameCase& c : std::initializer_list<NameCase>{{"000017-2026-12-13T031500", 17},
                                                             {"1234567-2026-12-13T031500", 1234567},
                                                             {"2026-12-13T031500", 0},
                                                             {"2026-12-13T031500-12", 0},
                                                             {"000000-2026-12-13T031500", -1},
                                                             {"000017-2026-13-13T031500", -1},
                                                             {"000017-2026-12-13T031500-2", -1},
                                                             {"17x-2026-12-13T031500", -1},
                                                             {"2026-12-13T031500-", -1},
                                                             {"notes", -1},
                                                             {"", -1}}) {
        const auto parsed = backup::ParseCopyBaseName(c.base);
        EXPECT_EQ(parsed ? parsed->sequence : -1, c.sequence) << c.base;
    }
    // CopyBaseName and ParseCopyBaseName round-trip both the number and the time.
    const auto parsed = backup::ParseCopyBaseName(backup::CopyBaseName(42, At(7)));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->sequence, 42);
    EXPECT_EQ(parsed->made, At(7));
}

// What a killed copy leaves (an index without its table, a temporary file)
// goes at the next look into the folder; files of the user's stay.
TEST_F(BackupStoreTest, AHalfCopyAndTemporaryFilesGoWhenTheFolderIsNextRead) {
    store.Make(log, At(0));
    const fs::path copies = store.FolderFor(log);
    // To go: an index whose table is missing, and dot-prefixed temporary files named as a copy's
    // file plus a dot and six characters.
    for (const char* leftover :
         {"000002-2026-12-13T031501.PX", ".000002-2026-12-13T031501.db.a1B2c3",
          ".000002-2026-12-13T031501.PX.Zz9Yy8"}) {
        WriteTextFile(copies / leftover, "cut short");
    }
    for (const char* kept :
         {"notes.PX", ".notes.txt.a1B2c3", ".000002-2026-12-13T031501.db.short"}) {
        WriteTextFile(copies / kept, "mine");
    }
    // Listing the folder is what clears the leftovers; the count shows the lone index was not
    // taken for a copy.
    EXPECT_EQ(store.List(log).size(), 1u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(copies)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".000002-2026-12-13T031501.db.short",
                                               ".notes.txt.a1B2c3", "000001-2026-12-13T031500.PX",
                                               "000001-2026-12-13T031500.db", "notes.PX"}));
}

TEST_F(BackupStoreTest, OtherFilesInTheFolderAreNeitherListedNorRemoved) {
    store.Make(log, At(0));
    const fs::path stray = store.FolderFor(log) / "notes.db";
    WriteTextFile(stray, "mine");
    // A time name with month 13 and day 45 parses as nothing, so it is treated like any other
    // stray file.
    WriteTextFile(store.FolderFor(log) / "2026-13-45T031500.db", "not a date");
    EXPECT_EQ(store.List(log).size(), 1u);
    EXPECT_TRUE(fs::exists(stray));
}

TEST_F(BackupStoreTest, LogsOfOneNameInTwoFoldersHaveTheirOwnCopies) {
    const fs::path other = folder.path() / "elsewhere" / "Alice.db";
    WriteTextFile(other, "other table");
    store.Make(log, At(0));
    store.Make(other, At(0));
    // Same file name, different folders: the eight characters after the name must depend on more
    // than the name.
    EXPECT_NE(store.FolderFor(log), store.FolderFor(other));
    ASSERT_EQ(store.List(other).size(), 1u);
    EXPECT_EQ(ReadTextFile(store.List(other)[0].table), "other table");
    EXPECT_EQ(ReadTextFile(store.List(log)[0].table), "table 1");
}

TEST_F(BackupStoreTest, OneLogHasOneFolderHoweverItsPathIsWritten) {
    const fs::path saved = fs::current_path();
    // The working directory changes so the relative path resolves into the temporary folder; it is
    // set back at the end, which failing EXPECTs do not skip.
    fs::current_path(folder.path());
    const fs::path relative = fs::path("logs") / "Alice.db";
    const fs::path roundabout = folder.path() / "logs" / ".." / "logs" / "." / "Alice.db";
    EXPECT_EQ(store.FolderFor(relative), store.FolderFor(log));
    EXPECT_EQ(store.FolderFor(roundabout), store.FolderFor(log));
    fs::current_path(saved);
}

// A copy that cannot be made says where it was to go and why. A root below
// a regular file cannot be made even by root.
TEST_F(BackupStoreTest, ACopyThatCannotBeMadeSaysWhereAndWhy) {
    WriteTextFile(folder.path() / "plain", "a file");
    // A path through a regular file cannot become a directory, so Make fails with ENOTDIR, whose
    // system text the message must carry.
    const BackupStore blocked(folder.path() / "plain" / "backups");
    try {
        blocked.Make(log, At(0));
        FAIL() << "no error";
    } catch (const backup::BackupError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(log.string()), std::string::npos) << text;
        EXPECT_NE(text.find(blocked.FolderFor(log).string()), std::string::npos) << text;
        EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
    }
    EXPECT_TRUE(blocked.List(log).empty());
    EXPECT_EQ(LogTable(), "table 1");
}

TEST_F(BackupStoreTest, RestorePutsTheCopyInPlaceAfterCopyingTheLogAsItIs) {
    const Backup old = store.Make(log, At(0));
    WriteLog("table 2", "index 2");
    const fs::perms logMode = fs::status(log).permissions();

    // Restore first copies the log as it stands, stamped with the restore time, then writes the
    // chosen copy's table and index over the log.
    store.Restore(log, old, At(5));
    EXPECT_EQ(LogTable(), "table 1");
    EXPECT_EQ(LogIndex(), "index 1");
    // The log keeps its own mode: a copy's read-only bits would lock it.
    EXPECT_EQ(fs::status(log).permissions(), logMode);
    const auto listed = store.List(log);
    // The old copy plus the one Restore made of table 2 and index 2.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].made, At(5));
    EXPECT_EQ(ReadTextFile(listed[0].table), "table 2");
    EXPECT_EQ(ReadTextFile(listed[0].index), "index 2");
}

// With the store full, the copy made before the restore removes the oldest
// copy: it must still be restorable when it is the one chosen.
TEST_F(BackupStoreTest, RestoresTheOldestCopyOfAFullStore) {
    // Fill the store exactly, each copy with its own contents, so the oldest holds table 0.
    for (int i = 0; i < static_cast<int>(backup::kKeptBackups); ++i) {
        WriteLog("table " + std::to_string(i), "index " + std::to_string(i));
        store.Make(log, At(i));
    }
    const Backup oldest = store.List(log).back();
    WriteLog("now", "now");
    store.Restore(log, oldest, At(100));
    EXPECT_EQ(LogTable(), "table 0");
    EXPECT_EQ(LogIndex(), "index 0");
    EXPECT_EQ(store.List(log).size(), backup::kKeptBackups);
    // The count stays at the limit and the newest copy holds what the log held just before.
    EXPECT_EQ(ReadTextFile(store.List(log).front().table), "now");
}

TEST_F(BackupStoreTest, RestoreOfAMissingLogWritesItWithoutAnExtraCopy) {
    const Backup old = store.Make(log, At(0));
    fs::remove(log);
    fs::remove(fs::path(log).replace_extension(".PX"));
    // With no log there is nothing to copy first, so the list still holds only the old copy.
    store.Restore(log, old, At(5));
    EXPECT_EQ(LogTable(), "table 1");
    EXPECT_EQ(LogIndex(), "index 1");
    EXPECT_NE(fs::status(log).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(store.List(log).size(), 1u);
}

// The index is written in the case the log's lies in, so that no second,
// stale index stays beside the log.
TEST_F(BackupStoreTest, RestoreWritesTheIndexTheLogHas) {
    const Backup old = store.Make(log, At(0));
    const fs::path lower = fs::path(log).replace_extension(".px");
    // The log's index now lies in lower case and holds other text.
    fs::rename(fs::path(log).replace_extension(".PX"), lower);
    WriteTextFile(lower, "index 2");
    store.Restore(log, old, At(5));
    // Restore wrote into the lower-case file and made no upper-case one beside it.
    EXPECT_EQ(ReadTextFile(lower), "index 1");
    EXPECT_FALSE(fs::exists(fs::path(log).replace_extension(".PX")));
}

TEST_F(BackupStoreTest, RestoreWritesThroughALinkedLog) {
    const fs::path kept = folder.path() / "synced" / "Alice.db";
    WriteTextFile(kept, "table 1");
    fs::remove(log);
    // The log is now a link to a file in another folder.
    fs::create_symlink(kept, log);
    const Backup old = store.Make(log, At(0));
    WriteTextFile(kept, "table 2");
    store.Restore(log, old, At(5));
    // The link itself survives and the file it names gets the old table.
    EXPECT_TRUE(fs::is_symlink(log));
    EXPECT_EQ(ReadTextFile(kept), "table 1");
}

// The index of a linked log lies beside the file the link names, and the
// copy holds that one, whatever lies beside the link.
TEST_F(BackupStoreTest, ACopyOfALinkedLogHoldsTheIndexOfTheFileItNames) {
    const fs::path kept = folder.path() / "synced" / "Alice.db";
    WriteTextFile(kept, "linked table");
    WriteTextFile(fs::path(kept).replace_extension(".PX"), "linked index");
    fs::remove(log);
    fs::create_symlink(kept, log);
    // A stray index beside the link, which neither the copy nor the restore may use.
    WriteTextFile(fs::path(log).replace_extension(".PX"), "stray index");

    const Backup copy = store.Make(log, At(0));
    EXPECT_EQ(ReadTextFile(copy.table), "linked table");
    EXPECT_EQ(ReadTextFile(copy.index), "linked index");

    WriteTextFile(kept, "table 2");
    WriteTextFile(fs::path(kept).replace_extension(".PX"), "index 2");
    store.Restore(log, copy, At(5));
    EXPECT_EQ(ReadTextFile(fs::path(kept).replace_extension(".PX")), "linked index");
    EXPECT_EQ(LogIndex(), "stray index");
}

// A restore cut short after the table was in place puts the log's own
// table and index back: the two always belong together.
TEST_F(BackupStoreTest, ARestoreThatFailsAtTheIndexLeavesTheLogAsItWas) {
    const Backup old = store.Make(log, At(0));
    WriteLog("table 2", "index 2");
    RecordingBackend backend;
    // The failure is aimed at creating a dot-prefixed temporary file for the index beside the log,
    // after the table is already in place.
    backend.Fail("create", ENOSPC, log.parent_path() / ".Alice.PX.XXXXXX");
    const fileio::ScopedBackend installed(backend);
    try {
        store.Restore(log, old, At(5));
        FAIL() << "no error";
    } catch (const backup::BackupError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
        // "was" here, against "is" when the first copy fails: the log had been changed and was put
        // back.
        EXPECT_NE(text.find("The log was left as it was"), std::string::npos) << text;
    }
    EXPECT_EQ(LogTable(), "table 2");
    EXPECT_EQ(LogIndex(), "index 2");
}

// A copy without an index takes the log's away rather than leave one that
// belongs to other entries.
TEST_F(BackupStoreTest, ACopyWithoutAnIndexLeavesTheLogNone) {
    fs::remove(fs::path(log).replace_extension(".PX"));
    const Backup bare = store.Make(log, At(0));
    WriteLog("table 2", "index 2");
    store.Restore(log, bare, At(5));
    EXPECT_EQ(LogTable(), "table 1");
    EXPECT_FALSE(fs::exists(fs::path(log).replace_extension(".PX")));
}

TEST_F(BackupStoreTest, ARestoreWaitsForNoLogThatAnotherProgramHolds) {
    const Backup old = store.Make(log, At(0));
    WriteLog("table 2", "index 2");
    {
        const db::paradox::TableLock held(log);
        // A held lock throws the engine's error, not BackupError, before any copy of the log is
        // made, as the unchanged count below shows.
        EXPECT_THROW(store.Restore(log, old, At(5)), db::EDBEngineError);
    }
    EXPECT_EQ(LogTable(), "table 2");
    EXPECT_EQ(store.List(log).size(), 1u);
    // The lock ended with its scope, and the same restore now goes through.
    store.Restore(log, old, At(6));
    EXPECT_EQ(LogTable(), "table 1");
}

// The copy of the log as it is comes first; without it nothing is restored.
TEST_F(BackupStoreTest, ARestoreWithoutACopyOfTheLogChangesNothing) {
    const Backup old = store.Make(log, At(0));
    WriteLog("table 2", "index 2");
    RecordingBackend backend;
    // Writes into the log's copy folder fail, so the copy of the log as it stands cannot be made.
    backend.Fail("write", ENOSPC, store.FolderFor(log));
    const fileio::ScopedBackend installed(backend);
    try {
        store.Restore(log, old, At(5));
        FAIL() << "no error";
    } catch (const backup::BackupError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(store.FolderFor(log).string()), std::string::npos) << text;
        EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
        EXPECT_NE(text.find("The log was left as it is"), std::string::npos) << text;
    }
    EXPECT_EQ(LogTable(), "table 2");
    EXPECT_EQ(LogIndex(), "index 2");
    EXPECT_EQ(store.List(log).size(), 1u);
}

using BackupRootTest = TempHomeTest;

TEST_F(BackupRootTest, LiesInTheDataFolderOrBelowHome) {
    // TempHomeTest supplies dataHome() and home(); the root is the program's backups folder below
    // XDG_DATA_HOME.
    EXPECT_EQ(BackupStore::FromEnvironment().Root(),
              dataHome() / "Halvane" / "Bodelog" / "backups");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(BackupStore::FromEnvironment().Root(),
              home() / ".local" / "share" / "Halvane" / "Bodelog" / "backups");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // With neither variable there is no root: it is empty and a copy cannot be made.
    EXPECT_TRUE(BackupStore::FromEnvironment().Root().empty());
    EXPECT_THROW(BackupStore::FromEnvironment().Make(home() / "Alice.db", At(0)),
                 backup::BackupError);
}

}  // namespace
