/*
 * Tests editing a weight log through TTable: Insert, Append, Edit, Post, Cancel and Delete. Each
 * test checks the state, RecNo, Bof and Eof left behind and what reached the fake engine's log
 * file. The expectations rely on record n of an opened log holding Day(n-1) at weight 149 + n; for
 * example, record 2 is Day(1) at 151. Parameterized suites run cancel, implicit-post and delete
 * cases over several log sizes, moves and positions. Other tests cover key violations, required
 * values, writes refused outside edit or insert, and BeforeDelete handlers that cancel or throw.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "db/edatabaseerror.h"
#include "weightlogtest.h"

namespace {

using db::TDataSetState;

TEST_F(WeightLogTest, PostStoresRecordAndKeepsItCurrentAtItsKeyPosition) {
    CreateLog(0);
    // The file is filled directly with Day(0) and Day(2), leaving a gap at Day(1) for the insert.
    LogFile().records = {{db::ToEngineDate(Day(0)), 150.0}, {db::ToEngineDate(Day(2)), 152.0}};
    table.SetTableName(kLog);
    table.Open();
    table.Last();
    db::TDataSetState stateSeen = TDataSetState::dsInactive;
    int recNoSeen = 0;
    // This handler replaces whatever handler was there before, so it counts afterPosts itself as
    // well as noting what it sees.
    table.AfterPost = [&](db::TTable& ds) {
        ++afterPosts;
        stateSeen = ds.State();
        recNoSeen = ds.RecNo();
    };

    // Day(1) sorts between the two stored days. AfterPost therefore already sees browse state at
    // record 2, and the cursor stays on the new record rather than on Day(2), where the insert
    // began.
    InsertEntry(Day(1), 151.0);

    EXPECT_EQ(StoredDays(), (std::vector{Day(0), Day(1), Day(2)}));
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(stateSeen, TDataSetState::dsBrowse);
    EXPECT_EQ(recNoSeen, 2);
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(date->AsDateTime(), Day(1));
    EXPECT_FALSE(table.Bof());
    EXPECT_FALSE(table.Eof());
}

// The first record, Day(0) at 150, is edited to Day(10) at 140. In key order it moves to the end,
// so the stored days become Day(1), Day(2), Day(10) and the cursor follows it to record 3.
TEST_F(WeightLogTest, EditPostUpdatesStoredRecordAndFollowsAChangedKey) {
    OpenLog(3);
    table.Edit();
    weight->SetAsFloat(140.0);
    date->SetAsDateTime(Day(10));
    table.Post();

    EXPECT_EQ(StoredDays(), (std::vector{Day(1), Day(2), Day(10)}));
    EXPECT_EQ(StoredWeights(), (std::vector{151.0, 152.0, 140.0}));
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(afterPosts, 1);
}

// An empty log has no record to edit, so Edit begins an insert, and the post stores that single
// entry.
TEST_F(WeightLogTest, EditOnEmptyLogStartsInsert) {
    OpenLog(0);
    table.Edit();
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    date->SetAsDateTime(Day(0));
    weight->SetAsFloat(150.0);
    table.Post();
    EXPECT_EQ(StoredWeights(), std::vector{150.0});
}

// A cancel scenario: the log size, Append or Insert, and the RecNo, Bof and Eof expected after
// Cancel. A recNo of -1 means there is no current record.
struct CancelCase {
    int entries;
    bool append;
    int recNo;
    bool bof;
    bool eof;
};

// Names the case in test output, for example "Append on 5 entries".
std::ostream& operator<<(std::ostream& out, const CancelCase& c) {
    return out << (c.append ? "Append" : "Insert") << " on " << c.entries << " entries";
}

class CancelInsertTest : public WeightLogTest, public ::testing::WithParamInterface<CancelCase> {};

// MoveBy(2) from record 1 lands on record 3, so on 5 entries a cancelled insert or append returns
// to record 3, Day(2). On an empty log there is nowhere to return to: RecNo is -1, Bof and Eof are
// both true, and the date is null.
TEST_P(CancelInsertTest, ReturnsToRecordCurrentBeforeInsert) {
    OpenLog(GetParam().entries);
    table.MoveBy(2);
    GetParam().append ? table.Append() : table.Insert();
    date->SetAsDateTime(Day(20));
    weight->SetAsFloat(160.0);
    table.Cancel();

    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(table.RecNo(), GetParam().recNo);
    EXPECT_EQ(table.Bof(), GetParam().bof);
    EXPECT_EQ(table.Eof(), GetParam().eof);
    EXPECT_EQ(LogFile().records.size(), static_cast<std::size_t>(GetParam().entries));
    if (GetParam().recNo > 0) {
        EXPECT_EQ(date->AsDateTime(), Day(GetParam().recNo - 1));
    } else {
        EXPECT_TRUE(date->IsNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Logs, CancelInsertTest,
                         ::testing::Values(CancelCase{5, false, 3, false, false},
                                           CancelCase{5, true, 3, false, false},
                                           CancelCase{0, false, -1, true, true},
                                           CancelCase{0, true, -1, true, true}));

// Append places the blank row after the newest entry wherever the cursor was, here on record 2.
// Eof is set, Bof is not, and the unposted row has RecNo -1.
TEST_F(WeightLogTest, AppendSetsEofForTheBlankRowBelowTheNewest) {
    OpenLog(3);
    table.Last();
    table.Prior();
    table.Append();
    EXPECT_TRUE(table.Eof());
    EXPECT_FALSE(table.Bof());
    EXPECT_EQ(table.RecNo(), -1);
}

// Cancel puts back record 2's stored 151 in the field, leaves the file untouched and runs no
// AfterPost.
TEST_F(WeightLogTest, CancelEditRestoresStoredValues) {
    OpenLog(3);
    table.Next();
    table.Edit();
    weight->SetAsFloat(99.0);
    table.Cancel();
    EXPECT_EQ(weight->AsFloat(), 151.0);
    EXPECT_EQ(StoredWeights(), (std::vector{150.0, 151.0, 152.0}));
    EXPECT_EQ(afterPosts, 0);
}

// A move while inserting or editing posts a changed record and drops an
// unchanged one, then moves.
struct ImplicitPostCase {
    // Shown in test output, and turned into the test name by the generator below.
    const char* move;
    // The captureless lambdas in the case list convert to this plain function pointer.
    void (*run)(db::TTable&);
    int recNoAfter;  // where the move lands when the new record (Day(10)) was posted
};

std::ostream& operator<<(std::ostream& out, const ImplicitPostCase& c) {
    return out << c.move;
}

class ImplicitPostTest : public WeightLogTest,
                         public ::testing::WithParamInterface<ImplicitPostCase> {};

// On 5 entries the inserted Day(10) sorts last, becoming record 6 once it is posted, and the move
// then starts from it. First lands on 1, Last on 6, Next on 6 because nothing follows, Prior on 5,
// and MoveBy(-2) on 4.
TEST_P(ImplicitPostTest, ChangedInsertIsPostedFirst) {
    OpenLog(5);
    table.Insert();
    date->SetAsDateTime(Day(10));
    weight->SetAsFloat(160.0);
    GetParam().run(table);

    EXPECT_EQ(LogFile().records.size(), 6U);
    EXPECT_EQ(StoredDays().back(), Day(10));
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(table.RecNo(), GetParam().recNoAfter);
}

// An insert with no field set counts as unchanged. The move drops it, leaving 5 records and no
// AfterPost call.
TEST_P(ImplicitPostTest, UnchangedInsertIsDropped) {
    OpenLog(5);
    table.Insert();
    GetParam().run(table);

    EXPECT_EQ(LogFile().records.size(), 5U);
    EXPECT_EQ(afterPosts, 0);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
}

// Only the weight changes and the key stays Day(4), so after the implicit post the edited entry is
// still the newest stored one.
TEST_P(ImplicitPostTest, ChangedEditIsPostedFirst) {
    OpenLog(5);
    table.Last();
    table.Edit();
    weight->SetAsFloat(140.0);
    GetParam().run(table);

    EXPECT_EQ(StoredWeights().back(), 140.0);
    EXPECT_EQ(afterPosts, 1);
}

// Edit on record 1 with nothing written is dropped by any move, so AfterPost never runs.
TEST_P(ImplicitPostTest, UnchangedEditIsDropped) {
    OpenLog(5);
    table.Edit();
    GetParam().run(table);
    EXPECT_EQ(afterPosts, 0);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ImplicitPostTest,
    ::testing::Values(ImplicitPostCase{"First", [](db::TTable& ds) { ds.First(); }, 1},
                      ImplicitPostCase{"Last", [](db::TTable& ds) { ds.Last(); }, 6},
                      ImplicitPostCase{"Next", [](db::TTable& ds) { ds.Next(); }, 6},
                      ImplicitPostCase{"Prior", [](db::TTable& ds) { ds.Prior(); }, 5},
                      ImplicitPostCase{"MoveBy(-2)", [](db::TTable& ds) { ds.MoveBy(-2); }, 4}),
    [](const auto& paramInfo) {
        // Test names take only letters, digits and underscores, so other characters are stripped:
        // "MoveBy(-2)" becomes "MoveBy2".
        std::string name = paramInfo.param.move;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(WeightLogTest, KeyViolationStoresNothingAndLeavesRecordUnposted) {
    OpenLog(3);
    table.Insert();
    // Day(1) is already stored, so this key collides with record 2.
    date->SetAsDateTime(Day(1));
    weight->SetAsFloat(170.0);

    EXPECT_THROW(
        {
            try {
                // The catch checks the message and then rethrows, so that EXPECT_THROW still sees
                // the exception type.
                table.Post();
            } catch (const db::EDBEngineError& error) {
                EXPECT_STREQ(error.what(), "Key violation.");
                throw;
            }
        },
        db::EDBEngineError);
    EXPECT_EQ(StoredWeights(), (std::vector{150.0, 151.0, 152.0}));
    EXPECT_EQ(afterPosts, 0);
    EXPECT_EQ(LogFile().saves, 0);
    // The failed post saves nothing and calls no AfterPost. The record stays in insert with its
    // typed weight of 170 still there.
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    EXPECT_EQ(weight->AsFloat(), 170.0);

    // Every move tries the post again, until the user cancels.
    EXPECT_THROW(table.Last(), db::EDBEngineError);
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    table.Cancel();
    // Once the insert is cancelled, Last moves normally to record 3.
    table.Last();
    EXPECT_EQ(table.RecNo(), 3);
}

// Posting with the weight unset throws EDatabaseError naming WEIGHT. The file keeps its 2 records,
// and the record stays in insert with its Day(5) date.
TEST_F(WeightLogTest, PostWithoutRequiredValueFailsAndKeepsRecord) {
    OpenLog(2);
    table.Insert();
    date->SetAsDateTime(Day(5));
    try {
        table.Post();
        FAIL() << "posted without a weight";
    } catch (const db::EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Field 'WEIGHT' must have a value");
    }
    EXPECT_EQ(LogFile().records.size(), 2U);
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    EXPECT_EQ(date->AsDateTime(), Day(5));
}

// Every write path is refused in browse state, including the calculated WEIGHTKG field, with the
// same message each time. Each write is paired with a name so that a failure says which one was
// allowed, and record 1 keeps Day(0) at 150.
TEST_F(WeightLogTest, FieldWritesOutsideEditOrInsertAreRefused) {
    OpenLog(2);
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"AsFloat", [&] { weight->SetAsFloat(140.0); }},
        {"FieldValues", [&] { table.SetFieldValues("WEIGHT", 140.0); }},
        {"AsDateTime", [&] { date->SetAsDateTime(Day(9)); }},
        {"Clear", [&] { weight->Clear(); }},
        {"calculated field", [&] { weightKg->SetAsFloat(1.0); }},
    };
    for (const auto& [name, write] : writes) {
        try {
            write();
            ADD_FAILURE() << name << " was allowed in browse state";
        } catch (const db::EDatabaseError& error) {
            EXPECT_STREQ(error.what(), "Dataset not in edit or insert mode") << name;
        }
    }
    EXPECT_EQ(weight->AsFloat(), 150.0);
    EXPECT_EQ(date->AsDateTime(), Day(0));
}

// Post with no edit or insert under way throws.
TEST_F(WeightLogTest, PostInBrowseStateIsRefused) {
    OpenLog(2);
    EXPECT_THROW(table.Post(), db::EDatabaseError);
}

// Close during an insert drops the unposted Day(5) entry without saving and releases the file.
TEST_F(WeightLogTest, CloseDropsUnpostedRecord) {
    OpenLog(2);
    table.Insert();
    date->SetAsDateTime(Day(5));
    weight->SetAsFloat(140.0);
    table.Close();
    EXPECT_EQ(LogFile().records.size(), 2U);
    EXPECT_FALSE(LogFile().open);
}

class DeleteTest : public WeightLogTest {
protected:
    // What BeforeDelete saw: the record about to go is still there and current.
    int recordsSeen = 0;
    // Stays at the default day until the handler has run.
    std::chrono::sys_days daySeen{};

    // The handler records the count and the day of the record about to be deleted, then calls
    // Cancel. The delete still goes ahead after the handler returns, so the Cancel only ends a
    // pending edit or insert.
    void SetUp() override {
        table.BeforeDelete = [this](db::TTable& ds) {
            recordsSeen = static_cast<int>(ds.RecordCount());
            daySeen = date->AsDateTime();
            ds.Cancel();
        };
    }
};

struct DeleteCase {
    int entries;
    int recNo;       // the record deleted
    int recNoAfter;  // -1: log left empty
};

std::ostream& operator<<(std::ostream& out, const DeleteCase& c) {
    return out << "record " << c.recNo << " of " << c.entries;
}

class DeletePositionTest : public DeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

// Delete moves to the following record, which takes over the deleted number: deleting record 2 of
// 5 leaves the cursor on record 2, the old record 3. Deleting record 5 leaves none following, so
// the cursor goes to the new last, record 4. Deleting the only record empties the log, giving
// RecNo -1 with Bof and Eof both set.
TEST_P(DeletePositionTest, FiresBeforeDeleteThenMovesToFollowingOrNewLast) {
    OpenLog(GetParam().entries);
    table.SetRecNo(GetParam().recNo);
    table.Delete();

    EXPECT_EQ(recordsSeen, GetParam().entries);
    EXPECT_EQ(daySeen, Day(GetParam().recNo - 1));
    EXPECT_EQ(LogFile().records.size(), static_cast<std::size_t>(GetParam().entries - 1));
    EXPECT_EQ(table.RecNo(), GetParam().recNoAfter);
    const bool empty = GetParam().recNoAfter < 0;
    EXPECT_EQ(table.Bof(), empty);
    EXPECT_EQ(table.Eof(), empty);
}

INSTANTIATE_TEST_SUITE_P(Positions, DeletePositionTest,
                         ::testing::Values(DeleteCase{5, 2, 2}, DeleteCase{5, 1, 1},
                                           DeleteCase{5, 5, 4}, DeleteCase{1, 1, -1}));

// The handler's Cancel drops the pending weight of 99, so the delete removes record 1 as stored,
// at 150, and posts nothing.
TEST_F(DeleteTest, HandlersCancelDiscardsPendingChangeBeforeDeletion) {
    OpenLog(3);
    table.Edit();
    weight->SetAsFloat(99.0);
    table.Delete();
    EXPECT_EQ(StoredWeights(), (std::vector{151.0, 152.0}));
    EXPECT_EQ(afterPosts, 0);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
}

// Deleting an unposted insert only drops it: all 3 stored weights remain, and the cursor is back
// on record 3.
TEST_F(DeleteTest, DeletingUnpostedNewRecordOnlyDropsIt) {
    OpenLog(3);
    table.Last();
    table.Insert();
    date->SetAsDateTime(Day(7));
    weight->SetAsFloat(140.0);
    table.Delete();
    EXPECT_EQ(StoredWeights(), (std::vector{150.0, 151.0, 152.0}));
    EXPECT_EQ(table.RecNo(), 3);
}

// The exception from BeforeDelete leaves Delete and stops it, so all 3 records remain.
TEST_F(DeleteTest, ThrowingHandlerPreventsDeletion) {
    OpenLog(3);
    table.BeforeDelete = [](db::TTable&) { throw db::EDatabaseError("kept"); };
    EXPECT_THROW(table.Delete(), db::EDatabaseError);
    EXPECT_EQ(LogFile().records.size(), 3U);
}

// An empty log has no current record, so Delete throws EDatabaseError.
TEST_F(DeleteTest, EmptyLogHasNothingToDelete) {
    OpenLog(0);
    EXPECT_THROW(table.Delete(), db::EDatabaseError);
}

}  // namespace
