/*
 * Tests the weight log opened as a ParadoxTable, whose records are a date key and a weight kept in
 * date order. Each test gets a fresh folder in which the fixture has already created an empty log
 * and its index. Changes stay in the table object until save writes them, and pxlib, reading
 * through the index, checks the saved files on its own. Other tests cover refusals that leave the
 * files unchanged, the lock a second open meets, indexes that do not match, links, read-only logs
 * and the engine's create. The last test kills a writing child process at random moments.
 */
#include "db/paradox/paradoxtable.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "db/paradox/paradoxengine.h"
#include "db/paradox/tablelock.h"
#include "paradoxtestdata.h"
#include "pxliboracle.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using db::paradox::ParadoxTable;

// Day offsets count from 1 January 2020, so rising offsets give records in date order; the weight
// is the record's second value.
db::Record Entry(int dayOffset, double weight) {
    return {db::Date{paradoxtest::Day(2020, 1, 1).days + dayOffset}, weight};
}

// Records are copied by position, so the result is in the table's own order.
std::vector<db::Record> AllRecords(const db::Table& table) {
    std::vector<db::Record> records;
    for (std::size_t i = 0; i < table.recordCount(); ++i) {
        records.push_back(table.record(i));
    }
    return records;
}

// The child's side of the kill test: posts until it is killed.
[[noreturn]] void PostForever(const fs::path& log, int report) {
    try {
        ParadoxTable table(log);
        for (int day = static_cast<int>(table.recordCount());; ++day) {
            // A weight of 100 + day × 0.1 lets the parent check each record by its position alone.
            table.insert(Entry(day, 100.0 + day * 0.1));
            table.save();
            // The loop started at the stored count, so day + 1 is exactly the number of records on
            // disk once this save is done.
            const std::int32_t count = day + 1;
            if (::write(report, &count, sizeof count) != sizeof count) {
                ::_exit(1);
            }
        }
    } catch (...) {
        ::_exit(2);
    }
}

class ParadoxTableTest : public ::testing::Test {
protected:
    // Every test starts with an empty log and its index already on disk.
    ParadoxTableTest() { ParadoxTable::Create(log()); }

    fs::path log() const { return folder_.path() / "John Doe.db"; }
    fs::path index() const { return folder_.path() / "John Doe.PX"; }

    // This read goes through the index, so a save that left the index out of step with the table
    // shows here.
    std::vector<db::Record> StoredByPxlib() const { return pxlib::Read(log(), index()).records; }

private:
    TempFolder folder_;
};

TEST_F(ParadoxTableTest, CreatesAnEmptyWeightLogWithItsIndex) {
    ASSERT_TRUE(fs::exists(index()));
    ParadoxTable table(log());
    EXPECT_EQ(table.recordCount(), 0u);
    ASSERT_EQ(table.fields().size(), 2u);
    EXPECT_EQ(table.fields()[0].name, "DATE");
    EXPECT_EQ(table.fields()[1].name, "WEIGHT");
}

TEST_F(ParadoxTableTest, KeepsRecordsInDateOrderAndWritesThemOnlyOnSave) {
    const auto empty = paradoxtest::LoadFile(log());
    {
        ParadoxTable table(log());
        // insert returns the new record's position: day 5 goes to 0, day 1 goes before it at 0,
        // and day 9 goes after both at 2. Changing position 0, day 1, to day 7 gives the order 5,
        // 7, 9 with it at 1, and removing position 0 then leaves days 7 and 9.
        EXPECT_EQ(table.insert(Entry(5, 150.5)), 0u);
        EXPECT_EQ(table.insert(Entry(1, 151.0)), 0u);
        EXPECT_EQ(table.insert(Entry(9, 149.5)), 2u);
        EXPECT_EQ(table.update(0, Entry(7, 151.25)), 1u);  // moves past the 5th day
        table.remove(0);
        // Until save runs, the file keeps the bytes it had when created.
        EXPECT_EQ(paradoxtest::LoadFile(log()), empty);
        table.save();
    }
    const std::vector<db::Record> expected{Entry(7, 151.25), Entry(9, 149.5)};
    EXPECT_TRUE(paradoxtest::SameRecords(AllRecords(ParadoxTable(log())), expected));
    std::string difference;
    EXPECT_TRUE(paradoxtest::SameRecords(StoredByPxlib(), expected, &difference)) << difference;
}

TEST_F(ParadoxTableTest, DuplicateDateIsAKeyViolationAndStoresNothing) {
    ParadoxTable table(log());
    table.insert(Entry(1, 150.0));
    table.insert(Entry(2, 151.0));
    table.save();
    const auto before = paradoxtest::LoadFile(log());
    EXPECT_THROW(
        {
            try {
                table.insert(Entry(1, 999.0));
            } catch (const db::EDBEngineError& error) {
                EXPECT_STREQ(error.what(), "Key violation.");
                throw;
            }
        },
        db::EDBEngineError);
    // Position 1 holds day 2; giving it day 1 clashes with the record at position 0.
    EXPECT_THROW(table.update(1, Entry(1, 152.0)), db::EDBEngineError);
    EXPECT_EQ(table.recordCount(), 2u);
    // Neither refused change reached the file.
    EXPECT_EQ(paradoxtest::LoadFile(log()), before);
}

struct UnfitCase {
    const char* name;
    db::Record record;
    const char* problem;
};

// The case class derives from the fixture as well, so each case gets a log that is already
// created.
class UnfitRecord : public ParadoxTableTest, public ::testing::WithParamInterface<UnfitCase> {};

// The log holds a date and a weight (a number or blank), nothing else.
TEST_P(UnfitRecord, IsRefusedByInsertAndUpdateAndChangesNothing) {
    ParadoxTable table(log());
    table.insert(Entry(1, 150.0));
    // The message names the problem and the log's full path.
    const std::string message =
        std::string("Cannot store ") + GetParam().problem + " in '" + log().string() + "'.";
    // Insert and update are both tried with the same record. Each must throw, and afterwards the
    // one stored entry is still the only one.
    for (const auto& change :
         std::vector<std::function<void()>>{[&] { table.insert(GetParam().record); },
                                            [&] { table.update(0, GetParam().record); }}) {
        try {
            change();
            ADD_FAILURE() << "stored";
        } catch (const db::EDBEngineError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    EXPECT_TRUE(paradoxtest::SameRecords(AllRecords(table), {Entry(1, 150.0)}));
}

// A plain integer where the date goes, or a record of one or three values, is reported as having
// no date; only the weight's kind leads to the second message. Each case's name becomes its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnfitRecord,
    ::testing::Values(
        UnfitCase{"BlankDate", {std::monostate{}, 150.0}, "a record without a date"},
        UnfitCase{"DateOfAnotherKind", {std::int32_t{3}, 150.0}, "a record without a date"},
        UnfitCase{"OneValue", {db::Date{737425}}, "a record without a date"},
        UnfitCase{"ThreeValues", {db::Date{737425}, 150.0, 1.0}, "a record without a date"},
        UnfitCase{"WeightAsText",
                  {db::Date{737425}, std::string("150")},
                  "a weight that is not a number"},
        UnfitCase{"WeightAsInteger",
                  {db::Date{737425}, std::int32_t{150}},
                  "a weight that is not a number"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ParadoxTableTest, KeepsBlankWeightsAndEveryBitOfTheOthers) {
    // The first entry keeps only the date of Entry(0, 0.0) and has a blank weight. -0.1 and 150.05
    // have no exact binary form and 1e300 is huge, so each must come back bit for bit.
    const std::vector<db::Record> entries{
        {Entry(0, 0.0)[0], std::monostate{}}, Entry(1, -0.1), Entry(2, 1e300), Entry(3, 150.05)};
    {
        ParadoxTable table(log());
        for (const db::Record& entry : entries) {
            table.insert(entry);
        }
        EXPECT_TRUE(paradoxtest::SameRecords(AllRecords(table), entries));
        table.save();
    }
    std::string difference;
    EXPECT_TRUE(paradoxtest::SameRecords(AllRecords(ParadoxTable(log())), entries, &difference))
        << difference;
}

TEST_F(ParadoxTableTest, WeightThatIsNotFiniteIsRefusedAndNotWritten) {
    ParadoxTable table(log());
    table.insert(Entry(1, 150.0));
    table.save();
    const auto before = paradoxtest::LoadFile(log());
    // NaN on insert and infinity on update are both refused. The save after them must write only
    // the one good record, which pxlib then confirms.
    EXPECT_THROW(table.insert(Entry(2, std::nan(""))), db::EDBEngineError);
    EXPECT_THROW(table.update(0, Entry(1, std::numeric_limits<double>::infinity())),
                 db::EDBEngineError);
    table.save();
    EXPECT_TRUE(paradoxtest::SameRecords(StoredByPxlib(), {Entry(1, 150.0)}));
    EXPECT_TRUE(paradoxtest::SameRecords(AllRecords(table), {Entry(1, 150.0)}));
}

TEST_F(ParadoxTableTest, SecondOpenOfALockedLogNamesTheProcessHoldingIt) {
    // The first open holds the lock, so the second open, made in the same process, must name this
    // process's own id.
    ParadoxTable first(log());
    const std::string expected = "John Doe.db is open in Bodelog (process " +
                                 std::to_string(::getpid()) +
                                 "). Close it there, then open it again.";
    try {
        ParadoxTable second(log());
        FAIL() << "a second open succeeded";
    } catch (const db::EDBEngineError& error) {
        EXPECT_EQ(error.what(), expected);
    }
    // Create is refused too while the log is held.
    EXPECT_THROW(ParadoxTable::Create(log()), db::EDBEngineError);
}

// The index is derived: one that does not match is never read, and the
// open writes nothing, so that a full disk cannot keep the log shut.
TEST_F(ParadoxTableTest, IndexThatDoesNotMatchIsIgnoredAtOpenAndRewrittenByTheNextSave) {
    {
        ParadoxTable table(log());
        for (int day = 0; day < 400; ++day) {
            table.insert(Entry(day, 150.0 + day / 10.0));
        }
        table.save();
    }
    // The bad indexes are an empty file, three stray bytes, and a copy of the table file itself
    // put where the index goes.
    const std::vector<std::vector<std::byte>> badIndexes{
        {}, paradoxtest::Bytes({1, 2, 3}), paradoxtest::LoadFile(log())};
    for (const auto& bad : badIndexes) {
        paradoxtest::SaveFile(index(), bad);
        ParadoxTable table(log());
        EXPECT_EQ(table.recordCount(), 400u);
        // The open leaves the bad index exactly as it was.
        EXPECT_EQ(paradoxtest::LoadFile(index()), bad);
        table.insert(Entry(400, 190.0));
        table.save();
        // The save wrote a fresh index, which pxlib follows to all 401 records.
        EXPECT_EQ(StoredByPxlib().size(), 401u);
        // Removing the new record and saving brings the log back to 400 records, so every bad
        // index starts from the same log.
        table.remove(400);
        table.save();
    }
    // With no index at all the log still opens, and the open does not create one.
    fs::remove(index());
    {
        ParadoxTable table(log());
        EXPECT_EQ(table.recordCount(), 400u);
        EXPECT_FALSE(fs::exists(index()));
    }
}

TEST_F(ParadoxTableTest, MissingOrForeignFileIsRefusedNamingIt) {
    // The two cases are a path that does not exist and a two-byte file that is not a Paradox
    // table.
    const fs::path missing = log().parent_path() / "Nobody.db";
    for (const auto& [path, content] : std::vector<std::pair<fs::path, std::vector<std::byte>>>{
             {missing, {}}, {log().parent_path() / "junk.db", paradoxtest::Bytes({0x50, 0x4b})}}) {
        // The missing path stays missing; only the foreign file is written.
        if (!content.empty()) {
            paradoxtest::SaveFile(path, content);
        }
        try {
            ParadoxTable table(path);
            FAIL() << path << " opened";
        } catch (const db::EDBEngineError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
                << error.what();
        }
    }
    // Neither refused open left a lock file behind.
    EXPECT_FALSE(fs::exists(db::paradox::TableLock::LockFileFor(missing)));
    EXPECT_FALSE(fs::exists(db::paradox::TableLock::LockFileFor(log().parent_path() / "junk.db")));
}

TEST_F(ParadoxTableTest, RevertDropsWhatWasNotSaved) {
    ParadoxTable table(log());
    table.insert(Entry(1, 150.0));
    table.save();
    table.insert(Entry(2, 151.0));
    table.update(0, Entry(1, 140.0));
    // Revert drops the unsaved insert and the unsaved change to day 1's weight, going back to what
    // the last save wrote.
    table.revert();
    EXPECT_TRUE(paradoxtest::SameRecords(AllRecords(table), {Entry(1, 150.0)}));
    // Saving after revert writes the reverted state, so pxlib sees only the first entry.
    table.save();
    EXPECT_TRUE(paradoxtest::SameRecords(StoredByPxlib(), {Entry(1, 150.0)}));
}

// A log saved into a synced or shared folder through a link stays a link:
// the file it names is replaced, with its index beside it.
TEST_F(ParadoxTableTest, LinkedLogIsSavedThroughItsLink) {
    const fs::path linkFolder = log().parent_path() / "links";
    fs::create_directory(linkFolder);
    const fs::path link = linkFolder / "Mine.db";
    // The link is relative, from links/Mine.db to ../John Doe.db, so it resolves to the fixture's
    // log.
    fs::create_symlink(fs::path("..") / log().filename(), link);
    {
        ParadoxTable table(link);
        table.insert(Entry(1, 150.0));
        table.save();
    }
    // Saving must not turn the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(paradoxtest::SameRecords(StoredByPxlib(), {Entry(1, 150.0)}));
    // The index goes beside the file the link names, which StoredByPxlib has just read through,
    // and not beside the link.
    EXPECT_FALSE(fs::exists(linkFolder / "Mine.PX"));
    EXPECT_EQ(ParadoxTable(link).recordCount(), 1u);
}

// Judged from the mode bits, so that it also holds for root, whom the
// bits do not stop.
TEST_F(ParadoxTableTest, LogWithoutWriteBitsOpensForViewingOnly) {
    {
        ParadoxTable table(log());
        table.insert(Entry(1, 150.0));
        table.save();
    }
    // The index and the lock file are removed first, so the checks below show that a read-only
    // open creates neither.
    fs::remove(index());
    fs::remove(db::paradox::TableLock::LockFileFor(log()));
    // Only the read bits are left, for owner, group and others.
    fs::permissions(log(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = paradoxtest::LoadFile(log());
    ParadoxTable table(log());
    EXPECT_TRUE(table.readOnly());
    EXPECT_EQ(table.recordCount(), 1u);
    EXPECT_FALSE(fs::exists(index()));
    EXPECT_FALSE(fs::exists(db::paradox::TableLock::LockFileFor(log())));
    // Every change, save included, must be refused with a message that says read-only.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { table.insert(Entry(2, 151.0)); }, [&] { table.update(0, Entry(1, 140.0)); },
             [&] { table.remove(0); }, [&] { table.save(); }}) {
        try {
            change();
            FAIL() << "a change to a read-only log succeeded";
        } catch (const db::EDBEngineError& error) {
            EXPECT_NE(std::string(error.what()).find("read-only"), std::string::npos)
                << error.what();
        }
    }
    // Nothing changed on disk.
    EXPECT_EQ(paradoxtest::LoadFile(log()), before);
}

TEST_F(ParadoxTableTest, EngineCreatesOnlyWeightLogs) {
    db::paradox::ParadoxEngine engine;
    const std::vector<db::FieldDef> fields{{"DATE", db::FieldType::Date, 0},
                                           {"WEIGHT", db::FieldType::Number, 0}};
    const std::vector<db::IndexDef> primary{{"PRIMARY", {"DATE"}, true, true}};
    const auto other = (log().parent_path() / "Other.db").string();
    // Fields in the wrong order are refused, and so is a table with no primary index; neither
    // attempt leaves a file.
    EXPECT_THROW(engine.create(other, {fields[1], fields[0]}, primary), db::EDBEngineError);
    EXPECT_THROW(engine.create(other, fields, {}), db::EDBEngineError);
    EXPECT_FALSE(fs::exists(other));
    {
        auto table = engine.open(log().string());
        table->insert(Entry(0, 150.0));
        table->save();
    }
    engine.create(log().string(), fields, primary);  // replaces the log with an empty one
    EXPECT_EQ(engine.open(log().string())->recordCount(), 0u);
}

// A child process posts entries one after another and reports each post
// once it has returned; the parent kills it at a random moment. Whatever the
// moment, the log must open and hold exactly the reported posts, or those
// and the one in flight.
TEST_F(ParadoxTableTest, KilledWriterNeverLosesAPostOrTearsTheLog) {
    // A fixed seed gives the same kill moments on every run.
    std::mt19937 random(20261211);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int posted = 0;
    for (int round = 0; round < 40; ++round) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        // The child never returns from PostForever, so it never reaches the parent's code below.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            PostForever(log(), report[1]);
        }
        ::close(report[1]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that exited by itself failed with code 1 or 2 and was not killed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        std::int32_t count = 0;
        // read returns 0 once the child is dead and the parent has closed its write end, which
        // ends the loop; the last count read is the highest post reported. If no count came,
        // posted keeps the last round's stored count.
        while (::read(report[0], &count, sizeof count) == sizeof count) {
            posted = count;
        }
        ::close(report[0]);

        ParadoxTable table(log());
        const auto stored = static_cast<int>(table.recordCount());
        // The extra record is a save that reached the file before the kill but whose count never
        // got into the pipe.
        ASSERT_TRUE(stored == posted || stored == posted + 1)
            << "round " << round << ": " << posted << " posted, " << stored << " stored";
        // Each stored weight must match its position, so no record was lost, doubled or torn.
        for (int day = 0; day < stored; ++day) {
            ASSERT_TRUE(paradoxtest::SameValue(table.record(static_cast<std::size_t>(day))[1],
                                               100.0 + day * 0.1));
        }
        // The actual stored count is carried forward, since the next child starts from it.
        posted = stored;
    }
    // At least one post must have got through over all rounds.
    EXPECT_GT(posted, 0);
}

}  // namespace
