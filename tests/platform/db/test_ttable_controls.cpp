/*
 * Tests how a table tells attached observers about opening, scrolling and data or record changes,
 * and how DisableControls and EnableControls nest to hold those notices back and to batch saves to
 * the log file. RecordingObserver turns each notice into a short string, so a test compares the
 * whole sequence at once. ControlsTest attaches the observer in SetUp, before any log is opened,
 * so the "active" notice from opening is recorded. Later tests check when saves happen: after each
 * post or delete while enabled, and once at the outermost resume while suspended. They also check
 * that a failed save reverts the table to its stored state and runs AfterRevert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/datasetobserver.h"
#include "weightlogtest.h"

namespace {

// Records what a data-aware control is told.
class RecordingObserver : public db::DataSetObserver {
public:
    void ActiveChanged() override { events.push_back("active"); }
    void DataSetChanged() override { events.push_back("changed"); }
    void DataSetScrolled() override { events.push_back("scrolled"); }
    // The field's name goes into the event, so a test can tell which field changed: writing the
    // weight records "record WEIGHT".
    void RecordChanged(const db::TField& field) override {
        events.push_back("record " + field.FieldName());
    }

    // Events are kept in arrival order. Tests clear the list after OpenLog when the opening
    // notices don't matter to them.
    std::vector<std::string> events;
};

class ControlsTest : public WeightLogTest {
protected:
    // Attaching before any log is opened means the "active" notice sent by opening is heard as
    // well.
    void SetUp() override { table.AttachObserver(observer); }

    // Fills count days after the newest entry as the today check does.
    void FillGap(int count) {
        // Last puts the newest entry under the cursor so its day can be read. With the newest
        // entry at Day(2) and count 2, the loop inserts Day(3) and Day(4), each at weight 150.
        table.Last();
        const auto newest = date->AsDateTime();
        for (int i = 1; i <= count; ++i) {
            InsertEntry(newest + std::chrono::days{i}, 150.0);
        }
    }

    RecordingObserver observer;
};

// Six calls follow one another here: OpenLog, Next, Edit, the weight write, Post and Close. The
// expected list holds one notice for each call, in the same order.
TEST_F(ControlsTest, ObserversFollowTheTableWhileEnabled) {
    OpenLog(3);
    table.Next();
    table.Edit();
    weight->SetAsFloat(140.0);
    table.Post();
    table.Close();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"active", "scrolled", "changed",
                                                         "record WEIGHT", "changed", "active"}));
}

// The single "active" was heard before the detach. The Next that follows reaches no one.
TEST_F(ControlsTest, DetachedObserverHearsNothing) {
    OpenLog(3);
    table.DetachObserver(observer);
    table.Next();
    EXPECT_EQ(observer.events, std::vector<std::string>{"active"});
}

// Two DisableControls calls need two EnableControls calls. After the first resume the observer has
// heard nothing, yet AfterPost has already run for both inserts, so events still fire while
// notices wait. The last resume sends one "changed" that covers both inserts.
TEST_F(ControlsTest, NestedSuspensionDefersNotificationsToTheLastResumeButNotEvents) {
    OpenLog(3);
    observer.events.clear();
    table.DisableControls();
    table.DisableControls();
    FillGap(2);
    table.EnableControls();
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(afterPosts, 2);
    EXPECT_TRUE(table.ControlsDisabled());

    table.EnableControls();
    EXPECT_EQ(observer.events, std::vector<std::string>{"changed"});
    EXPECT_FALSE(table.ControlsDisabled());
}

TEST_F(ControlsTest, ResumeWithoutChangeTellsNothing) {
    OpenLog(3);
    observer.events.clear();
    // A suspension with no move or change inside it leaves nothing to tell on resume.
    table.DisableControls();
    table.EnableControls();
    table.EnableControls();  // one resume too many is ignored
    EXPECT_TRUE(observer.events.empty());
}

// The cursor is on record 3 before the suspension. The walk Last, MoveBy(-2), Last ends on record
// 3 again, so the resume is silent.
TEST_F(ControlsTest, WalkWhileSuspendedTellsOnlyWhereTheCursorEnded) {
    OpenLog(3);
    table.Last();
    observer.events.clear();
    // Out and back, as the analysis walks the newest entries.
    table.DisableControls();
    table.Last();
    table.MoveBy(-2);
    table.Last();
    table.EnableControls();
    EXPECT_TRUE(observer.events.empty());
    // Last while already on the last record does not move, so it is no scroll either.
    table.Last();
    EXPECT_TRUE(observer.events.empty());

    table.DisableControls();
    // Prior while suspended ends on record 2, so this resume tells exactly one "scrolled".
    table.Prior();
    table.EnableControls();
    EXPECT_EQ(observer.events, std::vector<std::string>{"scrolled"});
    EXPECT_EQ(table.RecNo(), 2);
}

// Open and Last both happen while suspended. On resume the observer hears "active" then "changed",
// and no separate "scrolled" for the Last.
TEST_F(ControlsTest, OpeningWhileSuspendedIsToldOnResume) {
    CreateLog(3);
    table.SetTableName(kLog);
    table.DisableControls();
    table.Open();
    table.Last();
    table.EnableControls();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"active", "changed"}));
}

// While enabled, each of the two gap-filling posts saves the file once, and the delete makes the
// third save.
TEST_F(ControlsTest, EveryPostOrDeleteIsSavedWhileEnabled) {
    OpenLog(3);
    FillGap(2);
    EXPECT_EQ(LogFile().saves, 2);
    table.Delete();
    EXPECT_EQ(LogFile().saves, 3);
}

// The AfterPost handler runs its own suspension inside the outer one. It walks 65 entries back and
// returns to the newest, and its inner EnableControls must not save while the outer suspension
// still holds.
TEST_F(ControlsTest, GapFillWhileSuspendedIsSavedOnceAtTheLastResume) {
    OpenLog(3);
    // Each post runs a pass that suspends and resumes the controls itself.
    table.AfterPost = [this](db::TTable& ds) {
        ds.Last();
        ds.DisableControls();
        ds.MoveBy(-65);
        ds.Last();
        ds.EnableControls();
    };
    table.DisableControls();
    FillGap(300);
    EXPECT_EQ(LogFile().saves, 0);
    table.EnableControls();
    // The 300 posts write nothing until the outer resume, which saves once: 3 + 300 = 303 records,
    // with the cursor on the newest, record 303.
    EXPECT_EQ(LogFile().saves, 1);
    EXPECT_EQ(LogFile().records.size(), 303U);
    EXPECT_EQ(table.RecNo(), 303);
}

// Close writes the pending insert and delete in one save. The later EnableControls then finds
// nothing left to save.
TEST_F(ControlsTest, CloseSavesPendingChanges) {
    OpenLog(3);
    table.DisableControls();
    FillGap(1);
    table.Delete();
    table.Close();
    EXPECT_EQ(LogFile().saves, 1);
    table.EnableControls();
    EXPECT_EQ(LogFile().saves, 1);
}

// Day(0) is already the first stored day, so Post throws on the key before anything is saved, and
// Cancel drops the record.
TEST_F(ControlsTest, FailedPostSavesNothing) {
    OpenLog(3);
    table.Insert();
    date->SetAsDateTime(Day(0));
    weight->SetAsFloat(150.0);
    EXPECT_THROW(table.Post(), db::EDBEngineError);
    table.Cancel();
    EXPECT_EQ(LogFile().saves, 0);
}

// A save that fails leaves the table as its files hold it, tells the
// controls, runs AfterRevert (where the program shows it all anew) and
// reports the error; nothing of the failed action is left in memory.
TEST_F(ControlsTest, FailedSaveOfASuspendedActionRevertsAllOfIt) {
    OpenLog(3);
    int reverts = 0;
    table.AfterRevert = [&](db::TTable&) { ++reverts; };
    LogFile().failSaves = true;
    table.DisableControls();
    // The 30 entries posted while suspended reach the file only at EnableControls, where the
    // failing save throws. Even though the resume threw, the table is back to its 3 stored entries
    // and the controls are no longer disabled.
    FillGap(30);
    observer.events.clear();
    EXPECT_THROW(table.EnableControls(), db::EDBEngineError);
    EXPECT_EQ(reverts, 1);
    EXPECT_EQ(table.RecordCount(), 3U);
    EXPECT_EQ(table.State(), db::TDataSetState::dsBrowse);
    EXPECT_FALSE(table.ControlsDisabled());
    EXPECT_EQ(observer.events, (std::vector<std::string>{"changed", "changed"}));

    // Nothing is left pending: the next save holds only the next action.
    LogFile().failSaves = false;
    // FillGap adds one day after the newest of the 3 reverted entries. The file then holds 4
    // records, so none of the 30 reverted entries was carried into this save.
    FillGap(1);
    EXPECT_EQ(LogFile().records.size(), 4U);
}

// Outside a suspension each post saves at once, so the failing save throws out of Post itself. The
// edit is rolled back without running AfterPost, and record 3 shows its stored weight of 152
// again.
TEST_F(ControlsTest, FailedSaveOfAPostRevertsItAndSkipsAfterPost) {
    OpenLog(3);
    int reverts = 0;
    table.AfterRevert = [&](db::TTable&) { ++reverts; };
    afterPosts = 0;
    LogFile().failSaves = true;
    table.Last();
    table.Edit();
    weight->SetAsFloat(120.0);
    EXPECT_THROW(table.Post(), db::EDBEngineError);
    EXPECT_EQ(reverts, 1);
    EXPECT_EQ(afterPosts, 0);
    EXPECT_EQ(StoredWeights(), (std::vector{150.0, 151.0, 152.0}));
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(weight->AsFloat(), 152.0);
}

// RevertChanges inside a suspension discards the 10 inserts and the delete without saving and runs
// AfterRevert once. The later resume then has nothing to save.
TEST_F(ControlsTest, RevertChangesDropsWhatASuspensionChanged) {
    OpenLog(3);
    int reverts = 0;
    table.AfterRevert = [&](db::TTable&) { ++reverts; };
    table.DisableControls();
    FillGap(10);
    table.First();
    table.Delete();
    table.RevertChanges();
    table.EnableControls();
    EXPECT_EQ(reverts, 1);
    EXPECT_EQ(LogFile().saves, 0);
    EXPECT_EQ(table.RecordCount(), 3U);
    EXPECT_EQ(StoredWeights(), (std::vector{150.0, 151.0, 152.0}));
}

// Open succeeds on a read-only file and reports ReadOnly. Post and Delete each throw
// EDBEngineError, and all 3 records remain.
TEST_F(ControlsTest, EveryChangeToAReadOnlyTableFails) {
    CreateLog(3);
    LogFile().readOnly = true;
    table.SetTableName(kLog);
    table.Open();
    EXPECT_TRUE(table.ReadOnly());
    table.Last();
    table.Edit();
    weight->SetAsFloat(120.0);
    EXPECT_THROW(table.Post(), db::EDBEngineError);
    table.Cancel();
    EXPECT_THROW(table.Delete(), db::EDBEngineError);
    EXPECT_EQ(table.RecordCount(), 3U);
}

}  // namespace
