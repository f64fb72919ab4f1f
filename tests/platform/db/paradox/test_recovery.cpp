/*
 * Damages a 400-entry log on disk and checks that the engine refuses to open it. It checks that
 * inspectDamaged reports how many entries survive and their first and last days. It checks that
 * recover rewrites the log with exactly those entries. Before rewriting, recover keeps the damaged
 * .db and .PX aside under matching "damaged-" names, either hard-linked or copied and flushed when
 * links are refused. When that copy fails, when there is nothing to recover, or when another
 * program holds the lock, nothing is offered and no file changes.
 */
#include "db/paradox/recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

#include "db/paradox/indexwriter.h"
#include "db/paradox/paradoxengine.h"
#include "db/paradox/tablelock.h"
#include "db/paradox/tablewriter.h"
#include "fileio/filebackend.h"
#include "paradoxtestdata.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using paradoxtest::LogBlockOffset;
using paradoxtest::PutLE16;

// A log of 400 daily entries from 2000-01-01 (blocks of 170, 170 and 60) and
// its index, to be damaged and recovered through the engine.
class RecoveryTest : public ::testing::Test {
protected:
    // entries_ holds the records of the same 400-entry log whose image is written here. The index
    // is saved at once, while the table stays in db_ until Save, so each test can damage it before
    // it reaches the disk.
    RecoveryTest() : entries_(paradoxtest::WeightLog(400).records) {
        const auto image = paradoxtest::WeightLog(400);
        db_ = db::paradox::WriteTable(image, "John Doe.db");
        paradoxtest::SaveFile(index(), db::paradox::WriteIndex(image, "John Doe.PX"));
    }

    std::string log() const { return (folder_.path() / "John Doe.db").string(); }
    fs::path index() const { return folder_.path() / "John Doe.PX"; }
    void Save() { paradoxtest::SaveFile(log(), db_); }

    // The files beside the log whose names begin with `prefix`.
    std::vector<fs::path> Beside(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            // rfind(prefix, 0) == 0 holds only when the file name starts with `prefix`.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Gives the key Date of entries_ at that position. Positions count after any entries erased
    // for the damage.
    db::Date DayOf(std::size_t entry) const { return std::get<db::Date>(entries_.at(entry)[0]); }

    db::paradox::ParadoxEngine engine_;
    std::vector<db::Record> entries_;
    std::vector<std::byte> db_;

private:
    TempFolder folder_;
};

struct DamageCase {
    const char* name;
    void (*damage)(std::vector<std::byte>& file);
    std::size_t lostFrom, lostTo;  // the entries the damage takes: [lostFrom, lostTo)
};

class DamagedLogTest : public RecoveryTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedLogTest, IsRefusedThenRecoveredWithEveryEntryLeft) {
    // A copy of the damaged bytes is kept to compare with the file recovery sets aside.
    std::vector<std::byte> damaged = db_;
    GetParam().damage(damaged);
    db_ = damaged;
    Save();
    // The index is read before recovery, so the .PX kept aside can be shown to be the untouched
    // one.
    const std::vector<std::byte> damagedIndex = paradoxtest::LoadFile(index());
    EXPECT_THROW(engine_.open(log()), db::EDBDamagedTable);

    // Drops the entries the damage took. For example, Truncated erases positions 250 to 399,
    // leaving 250 entries, so the first and last days are those of positions 0 and 249.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(GetParam().lostFrom),
                   entries_.begin() + static_cast<std::ptrdiff_t>(GetParam().lostTo));
    const std::optional<db::DamagedLog> found = engine_.inspectDamaged(log());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->entries, entries_.size());
    EXPECT_EQ(found->first, DayOf(0));
    EXPECT_EQ(found->last, DayOf(entries_.size() - 1));

    engine_.recover(log());
    const auto table = engine_.open(log());
    std::vector<db::Record> recovered;
    for (std::size_t i = 0; i < table->recordCount(); ++i) {
        recovered.push_back(table->record(i));
    }
    std::string difference;
    EXPECT_TRUE(paradoxtest::SameRecords(recovered, entries_, &difference)) << difference;

    const auto keptDb = Beside("John Doe.db.damaged-");
    const auto keptPx = Beside("John Doe.PX.damaged-");
    ASSERT_EQ(keptDb.size(), 1u);
    ASSERT_EQ(keptPx.size(), 1u);
    EXPECT_EQ(paradoxtest::LoadFile(keptDb[0]), damaged);
    EXPECT_EQ(paradoxtest::LoadFile(keptPx[0]), damagedIndex);
    // The log's name with its extension and dot is 12 characters, so substr(12) is the part from
    // "damaged-" on. Both kept files must carry the same suffix.
    EXPECT_EQ(keptPx[0].filename().string().substr(12), keptDb[0].filename().string().substr(12));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedLogTest,
    ::testing::Values(DamageCase{"Truncated",
                                 [](auto& f) { f.resize(paradoxtest::LogRecordOffset(250) + 7); },
                                 250, 400},
                      DamageCase{"OneDataBlockZeroed",
                                 [](auto& f) {
                                     // Zeroing the middle block loses its 170 entries, 170 to 339,
                                     // but the 60 entries of the last block survive.
                                     std::fill_n(
                                         f.begin() + static_cast<std::ptrdiff_t>(LogBlockOffset(2)),
                                         paradoxtest::kLogBlockSize, std::byte{0});
                                 },
                                 170, 340},
                      DamageCase{"BrokenNextBlockPointer",
                                 [](auto& f) { PutLE16(f, LogBlockOffset(1), 77); }, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RecoveryTest, ALaterRecoveryKeepsTheFilesOfAnEarlierOne) {
    // Cutting 100 bytes into the third block keeps 340 entries plus the 7 whole records in its
    // remaining 94 bytes.
    db_.resize(LogBlockOffset(3) + 100);
    Save();
    engine_.recover(log());
    const auto first = paradoxtest::LoadFile(Beside("John Doe.db.damaged-").at(0));
    // The second damage cuts into the second block instead, leaving 170 + 7 entries. The files
    // from the first recovery must not be overwritten.
    db_.resize(LogBlockOffset(2) + 100);
    Save();
    engine_.recover(log());

    const auto kept = Beside("John Doe.db.damaged-");
    ASSERT_EQ(kept.size(), 2u);
    // The order of directory iteration is unspecified, so the first kept file may be either entry.
    EXPECT_TRUE(paradoxtest::LoadFile(kept[0]) == first || paradoxtest::LoadFile(kept[1]) == first);
    EXPECT_EQ(Beside("John Doe.PX.damaged-").size(), 2u);
    EXPECT_EQ(engine_.open(log())->recordCount(), 170u + 7u);  // 94 bytes of block 2: 7 records
}

// A file system without hard links: the damaged files are copied aside,
// flushed, instead; when even that is refused, nothing changes.
TEST_F(RecoveryTest, WithoutHardLinksTheFilesAreCopiedAside) {
    db_.resize(LogBlockOffset(3) + 100);
    Save();
    RecordingBackend backend;
    // With hard links refused, recovery must copy the files aside. The recorded calls must include
    // an fsync of that copy.
    backend.Fail("link", EPERM);
    {
        // The recording backend is in force only inside this scope; the checks after it use the
        // real file system.
        const fileio::ScopedBackend installed(backend);
        engine_.recover(log());
    }
    ASSERT_EQ(Beside("John Doe.db.damaged-").size(), 1u);
    EXPECT_EQ(paradoxtest::LoadFile(Beside("John Doe.db.damaged-")[0]), db_);
    EXPECT_EQ(Beside("John Doe.PX.damaged-").size(), 1u);
    EXPECT_EQ(engine_.open(log())->recordCount(), 340u + 7u);
    EXPECT_NE(std::ranges::find(backend.calls(), "fsync"), backend.calls().end());
}

TEST_F(RecoveryTest, ACopyAsideThatFailsChangesNothing) {
    db_.resize(LogBlockOffset(3) + 100);
    Save();
    const std::vector<std::byte> index = paradoxtest::LoadFile(this->index());
    RecordingBackend backend;
    backend.Fail("link", EPERM);
    // Writes also fail, so the copy aside cannot be made. recover must throw before touching the
    // log or its index, and must leave no partial "damaged-" file.
    backend.Fail("write", ENOSPC);
    {
        const fileio::ScopedBackend installed(backend);
        EXPECT_THROW(engine_.recover(log()), db::EDBEngineError);
    }
    EXPECT_EQ(paradoxtest::LoadFile(log()), db_);
    EXPECT_EQ(paradoxtest::LoadFile(this->index()), index);
    EXPECT_TRUE(Beside("John Doe.db.damaged-").empty());
}

struct NothingCase {
    const char* name;
    void (*change)(std::vector<std::byte>& file);
};

class NothingToRecover : public RecoveryTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NothingToRecover, IsNotOfferedAndRecoverChangesNothing) {
    GetParam().change(db_);
    // Missing empties db_. Since the fixture never saved the table, skipping Save leaves no log on
    // disk at all.
    if (!db_.empty()) {
        Save();
    }
    EXPECT_EQ(engine_.inspectDamaged(log()), std::nullopt);
    EXPECT_THROW(engine_.recover(log()), db::EDBEngineError);
    if (!db_.empty()) {
        EXPECT_EQ(paradoxtest::LoadFile(log()), db_);
    }
    EXPECT_TRUE(Beside("John Doe.db.damaged-").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToRecover,
    ::testing::Values(NothingCase{"Missing", [](auto& f) { f.clear(); }},
                      NothingCase{"SoundLog", [](auto&) {}},
                      NothingCase{"AnotherTable",
                                  [](auto& f) {
                                      // Changes the byte that the salvage tests treat as the field
                                      // type, and cuts the file. The file is damaged, but it is
                                      // not a weight log, so no recovery is offered.
                                      f[0x7A] = std::byte{0x05};
                                      f.resize(LogBlockOffset(2) + 100);
                                  }},
                      NothingCase{"PasswordProtected",
                                  [](auto& f) { paradoxtest::PutLE32(f, 0x5C, 0x0A25E09A); }},
                      NothingCase{"NoEntryLeft", [](auto& f) { f.resize(LogBlockOffset(1) + 3); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RecoveryTest, IsNotOfferedForALogOpenInAnotherProgram) {
    db_.resize(LogBlockOffset(2) + 100);
    Save();
    // The lock is held for the rest of the test, as another program holding the log would hold it.
    const db::paradox::TableLock other(log());
    EXPECT_EQ(engine_.inspectDamaged(log()), std::nullopt);
    EXPECT_THROW(engine_.recover(log()), db::EDBEngineError);
    EXPECT_TRUE(Beside("John Doe.db.damaged-").empty());
}

}  // namespace
