// A batch of records merged into a stored log in one pass: in key order
// wherever the keys fall, refused whole on a repeated key, and saved as any
// other change is.
#include <gtest/gtest.h>

#include "db/indexfile.h"
#include "db/paradox/paradoxtable.h"
#include "paradoxtestdata.h"
#include "pxliboracle.h"
#include "support/tempfolder.h"

namespace {

using db::paradox::ParadoxTable;

// Builds a two-field record: a Date `dayOffset` days after a fixed start day, and a weight. For
// example, Entry(10, 160.0) is the second of the fixture's stored entries.
db::Record Entry(int dayOffset, double weight) {
    return {db::Date{paradoxtest::Day(2020, 1, 1).days + dayOffset}, weight};
}

class InsertAllTest : public ::testing::Test {
protected:
    // Each test starts from a saved log of three entries, at days 10, 20 and 30. Their weights are
    // 150 + day, so 160, 170 and 180, as the merged result below expects.
    InsertAllTest() {
        ParadoxTable::Create(log());
        ParadoxTable table(log());
        for (const int day : {10, 20, 30}) {
            table.insert(Entry(day, 150.0 + day));
        }
        table.save();
    }

    std::filesystem::path log() const { return folder_.path() / "Jane.db"; }

private:
    TempFolder folder_;
};

TEST_F(InsertAllTest, MergesTheBatchInKeyOrderAndSavesIt) {
    {
        ParadoxTable table(log());
        // The batch is out of order and spread around the stored keys: 5 goes before them all, 15
        // and 25 between them, and 35 after them.
        table.insertAll({Entry(35, 1.0), Entry(5, 2.0), Entry(15, 3.0), Entry(25, 4.0)});
        table.save();
    }
    // Reads the saved file and its index back with pxlib::Read instead of through ParadoxTable, so
    // the check covers what reached the disk.
    const auto stored = pxlib::Read(log(), db::IndexFileFor(log())).records;
    EXPECT_EQ(stored, (std::vector<db::Record>{Entry(5, 2.0), Entry(10, 160.0), Entry(15, 3.0),
                                               Entry(20, 170.0), Entry(25, 4.0), Entry(30, 180.0),
                                               Entry(35, 1.0)}));
}

TEST_F(InsertAllTest, ARepeatedKeyRefusesTheWholeBatch) {
    ParadoxTable table(log());
    // The first batch repeats the stored key 20, and the second repeats its own key 40. In both,
    // the count stays 3, so even the batch's unrepeated entries, such as day 1, are not kept.
    for (const auto& batch : {std::vector<db::Record>{Entry(1, 1.0), Entry(20, 2.0)},
                              std::vector<db::Record>{Entry(40, 1.0), Entry(40, 2.0)}}) {
        EXPECT_THROW(table.insertAll(batch), db::EDBEngineError);
        EXPECT_EQ(table.recordCount(), 3u);
    }
}

}  // namespace
