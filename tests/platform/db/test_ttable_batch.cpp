// Many records stored as one change: checked before anything changes, all
// or nothing, one notification, one AfterPost and one save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/datasetobserver.h"
#include "db/edatabaseerror.h"
#include "weightlogtest.h"

namespace {

// Counts only DataSetChanged, the notification that a batch must raise exactly once.
class CountingObserver : public db::DataSetObserver {
public:
    void ActiveChanged() override {}
    void DataSetChanged() override { ++changes; }
    void DataSetScrolled() override {}
    void RecordChanged(const db::TField&) override {}
    int changes = 0;
};

class PostRecordsTest : public WeightLogTest {
protected:
    static db::Record Entry(int day, double pounds) { return {db::ToEngineDate(Day(day)), pounds}; }
};

// OpenLog(3) stores days 0 to 2 weighing 150, 151 and 152, as the refused-batch check below
// confirms.
TEST_F(PostRecordsTest, AddsAndReplacesWithOneNotificationOnePassAndOneSave) {
    OpenLog(3);
    CountingObserver observer;
    table.AttachObserver(observer);
    table.First();
    // Replaces the record at zero-based index 1 (day 1) with 140 and adds days 5, −2 and 3 out of
    // order. The stored result is sorted by day: −2, 0, 1, 2, 3, 5.
    table.PostRecords({{1, Entry(1, 140.0)}}, {Entry(5, 149.0), Entry(-2, 160.0), Entry(3, 152.0)});
    EXPECT_EQ(StoredDays(), (std::vector<std::chrono::sys_days>{Day(-2), Day(0), Day(1), Day(2),
                                                                Day(3), Day(5)}));
    EXPECT_EQ(StoredWeights(), (std::vector<double>{160.0, 150.0, 140.0, 152.0, 152.0, 149.0}));
    // The whole batch costs one save, one AfterPost and one DataSetChanged.
    EXPECT_EQ(LogFile().saves, 1);
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(observer.changes, 1);
    EXPECT_EQ(table.RecNo(), 6);
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(weight->AsFloat(), 149.0);
    table.DetachObserver(observer);
}

TEST_F(PostRecordsTest, WhileSuspendedIsSavedByTheLastResume) {
    OpenLog(2);
    table.DisableControls();
    // With controls disabled the save is deferred. EnableControls performs it, and the log then
    // holds 2 + 1 = 3 records.
    table.PostRecords({}, {Entry(2, 150.0)});
    EXPECT_EQ(LogFile().saves, 0);
    table.EnableControls();
    EXPECT_EQ(LogFile().saves, 1);
    EXPECT_EQ(LogFile().records.size(), 3u);
}

struct RefusedBatch {
    const char* name;
    // Each pair is a zero-based record index and the Record that replaces it.
    std::vector<std::pair<std::size_t, db::Record>> replaced;
    std::vector<db::Record> added;
    const char* message;
};

class RefusedBatchTest : public PostRecordsTest,
                         public ::testing::WithParamInterface<RefusedBatch> {};

// A refused batch must leave the stored weights, the record count and the AfterPost count as they
// were.
TEST_P(RefusedBatchTest, ChangesNothing) {
    OpenLog(3);
    const auto& batch = GetParam();
    try {
        table.PostRecords(batch.replaced, batch.added);
        FAIL() << "accepted";
    } catch (const sysutils::Exception& error) {
        EXPECT_EQ(std::string(error.what()), batch.message);
    }
    EXPECT_EQ(StoredWeights(), (std::vector<double>{150.0, 151.0, 152.0}));
    table.Last();
    EXPECT_EQ(table.RecordCount(), 3u);
    EXPECT_EQ(afterPosts, 0);
}

// StoredKey: replacing record 0 with its own day is allowed, but the added day 2 is already
// stored. NoSuchRecord: index 3 would be the fourth of three records, and the message counts from
// 1.
INSTANTIATE_TEST_SUITE_P(
    Batches, RefusedBatchTest,
    ::testing::Values(
        RefusedBatch{"StoredKey",
                     {{0, {db::ToEngineDate(Day(0)), 1.0}}},
                     {{db::ToEngineDate(Day(4)), 1.0}, {db::ToEngineDate(Day(2)), 1.0}},
                     "Key violation."},
        RefusedBatch{"KeyTwiceInTheBatch",
                     {},
                     {{db::ToEngineDate(Day(4)), 1.0}, {db::ToEngineDate(Day(4)), 2.0}},
                     "Key violation."},
        RefusedBatch{"OutOfRange",
                     {},
                     {{db::ToEngineDate(Day(4)), 999.6}},
                     "999.6 is not a valid value for field 'WEIGHT'. The allowed range is 0 to "
                     "999.5"},
        RefusedBatch{
            "WithoutAWeight", {}, {{db::ToEngineDate(Day(4))}}, "Field 'WEIGHT' must have a value"},
        RefusedBatch{
            "NoSuchRecord", {{3, {db::ToEngineDate(Day(3)), 1.0}}}, {}, "Record 4 does not exist"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
