/*
 * Tests opening and closing a table over the fake engine. It covers which record is current after
 * Open, and how the table's fields are matched to the file's columns, ignoring case and refusing a
 * missing or wrongly typed column. It also checks that a failure during Open leaves the table
 * closed and the file released, and that columns the table has no field for survive edits. Further
 * tests cover CreateTable handing field and index definitions to the engine, definition changes
 * refused on an open table, field lookup, and the engine factory being called only when the table
 * is first opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "db/edatabaseerror.h"
#include "weightlogtest.h"

namespace {

// Open lands on the oldest entry, record 1 at 150, and holds the file open. SetActive(false)
// releases the file, and SetActive(true) opens it again.
TEST_F(WeightLogTest, OpenShowsOldestEntry) {
    OpenLog(3);
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(weight->AsFloat(), 150.0);
    EXPECT_TRUE(LogFile().open);
    table.SetActive(false);
    EXPECT_FALSE(LogFile().open);
    table.SetActive(true);
    EXPECT_TRUE(table.Active());
}

TEST_F(WeightLogTest, FieldNamesMatchWithoutRegardToCase) {
    // The file's columns are spelled "date" and "Weight", yet the table still binds to them, and
    // FieldByName("weight") finds the WEIGHT field.
    engine.create(kLog, {{"date", db::FieldType::Date, 0}, {"Weight", db::FieldType::Number, 0}},
                  {});
    LogFile().records.push_back({db::ToEngineDate(Day(0)), 150.0});
    table.SetTableName(kLog);
    table.Open();
    EXPECT_EQ(table.FieldByName("weight").AsFloat(), 150.0);
}

// A file layout that Open must refuse, together with the exact message expected.
struct WrongTableCase {
    const char* description;
    std::vector<db::FieldDef> fields;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const WrongTableCase& c) {
    return out << c.description;
}

class WrongTableTest : public WeightLogTest,
                       public ::testing::WithParamInterface<WrongTableCase> {};

// Each refusal throws EDatabaseError with the case's message. It must leave the table inactive and
// the fake file not open, so that a refused table holds no lock.
TEST_P(WrongTableTest, IsRefusedAndReleased) {
    engine.create(kLog, GetParam().fields, {});
    table.SetTableName(kLog);
    try {
        table.Open();
        FAIL() << "opened " << GetParam().description;
    } catch (const db::EDatabaseError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_FALSE(table.Active());
    EXPECT_FALSE(LogFile().open) << "the refused table is still locked";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WrongTableTest,
    ::testing::Values(
        WrongTableCase{"no weight",
                       {{"DATE", db::FieldType::Date, 0}, {"NAME", db::FieldType::Alpha, 20}},
                       "Table 'log.db' has no field 'WEIGHT'"},
        WrongTableCase{"text weight",
                       {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Alpha, 8}},
                       "Field 'WEIGHT' of table 'log.db' is not of the expected type"},
        WrongTableCase{"numeric date",
                       {{"DATE", db::FieldType::Long, 0}, {"WEIGHT", db::FieldType::Number, 0}},
                       "Field 'DATE' of table 'log.db' is not of the expected type"}));

// The engine has no "missing.db", so Open throws EDBEngineError and the table stays inactive.
TEST_F(WeightLogTest, EngineErrorOnOpenLeavesTableClosed) {
    table.SetTableName("missing.db");
    EXPECT_THROW(table.Open(), db::EDBEngineError);
    EXPECT_FALSE(table.Active());
}

// An open that fails after the engine gave the table (its first record's
// calculated fields throw) leaves nothing open to write into.
TEST_F(WeightLogTest, OpenThatFailsInTheFirstRecordLeavesTheTableClosedAndReleased) {
    OpenLog(3);
    table.Close();
    // Reopening computes the first record's calculated fields, so this handler makes Open fail
    // after the engine has already handed over the file.
    table.OnCalcFields = [](db::TTable&) { throw db::EDatabaseError("bad first record"); };
    EXPECT_THROW(table.Open(), db::EDatabaseError);
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(table.State(), db::TDataSetState::dsInactive);
    EXPECT_FALSE(LogFile().open) << "the table that failed to open is still held";
    // Insert on the table that failed to open is refused, so the file keeps its 3 records.
    EXPECT_THROW(table.Insert(), db::EDatabaseError);
    EXPECT_EQ(LogFile().records.size(), 3u);
}

// The table has no field for NOTE. The edit to record Day(0) keeps its "keep" text, while the new
// Day(1) record gets an empty NOTE, checked as std::monostate.
TEST_F(WeightLogTest, ExtraTableColumnsSurviveAnEdit) {
    engine.create(kLog,
                  {{"DATE", db::FieldType::Date, 0},
                   {"NOTE", db::FieldType::Alpha, 20},
                   {"WEIGHT", db::FieldType::Number, 0}},
                  {});
    LogFile().records.push_back({db::ToEngineDate(Day(0)), std::string("keep"), 150.0});
    table.SetTableName(kLog);
    table.Open();
    table.Edit();
    weight->SetAsFloat(140.0);
    table.Post();
    table.Insert();
    date->SetAsDateTime(Day(1));
    weight->SetAsFloat(141.0);
    table.Post();
    EXPECT_EQ(LogFile().records[0],
              (db::Record{db::ToEngineDate(Day(0)), std::string("keep"), 140.0}));
    EXPECT_EQ(LogFile().records[1],
              (db::Record{db::ToEngineDate(Day(1)), std::monostate{}, 141.0}));
}

TEST_F(WeightLogTest, CreateTablePassesDefinitionsAndReplacesExistingTable) {
    OpenLog(3);
    table.Close();

    // A second table over the same engine, which it returns each time it is asked. It defines two
    // fields and a primary unique index on DATE, and CreateTable replaces the 3-record log with an
    // empty file of that layout while the creator itself stays inactive.
    db::TTable creator{[this]() -> db::Engine& { return engine; }};
    creator.SetTableName(kLog);
    creator.SetTableType(db::TTableType::ttParadox);
    creator.FieldDefs().Clear();
    creator.FieldDefs().Add("DATE", db::FieldType::Date);
    creator.FieldDefs().Add("WEIGHT", db::FieldType::Number);
    creator.IndexDefs().Clear();
    creator.IndexDefs().Add("PRIMARY", "DATE", db::ixPrimary | db::ixUnique);
    creator.CreateTable();

    const FakeEngine::File& file = LogFile();
    ASSERT_EQ(file.fields.size(), 2U);
    EXPECT_EQ(file.fields[0].name, "DATE");
    EXPECT_EQ(file.fields[0].type, db::FieldType::Date);
    EXPECT_EQ(file.fields[1].name, "WEIGHT");
    EXPECT_EQ(file.fields[1].type, db::FieldType::Number);
    ASSERT_EQ(file.indexes.size(), 1U);
    EXPECT_EQ(file.indexes[0].name, "PRIMARY");
    EXPECT_EQ(file.indexes[0].fields, std::vector<std::string>{"DATE"});
    EXPECT_TRUE(file.indexes[0].primary);
    EXPECT_TRUE(file.indexes[0].unique);
    EXPECT_TRUE(file.records.empty());
    EXPECT_FALSE(creator.Active());
}

// "NAME;DATE" splits into two field names in order. Index options are bits combined with |, so
// ixUnique alone leaves primary unset.
TEST(IndexDefsTest, SplitsFieldListAtSemicolons) {
    db::TIndexDefs defs;
    defs.Add("BYNAME", "NAME;DATE", db::ixUnique);
    ASSERT_EQ(defs.Count(), 1U);
    EXPECT_EQ(defs[0].fields, (std::vector<std::string>{"NAME", "DATE"}));
    EXPECT_FALSE(defs[0].primary);
    EXPECT_TRUE(defs[0].unique);
}

// Each of the four changes on an open table throws the open-dataset message, and the refused
// SetTableName leaves the name as kLog.
TEST_F(WeightLogTest, DefinitionChangesNeedAClosedTable) {
    OpenLog(1);
    const char* open = "Cannot perform this operation on an open dataset";
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { table.SetTableName("other.db"); },
             [&] { table.SetTableType(db::TTableType::ttParadox); },
             [&] { table.CreateTable(); },
             [&] { table.AddFloatField("EXTRA"); },
         }) {
        try {
            change();
            ADD_FAILURE() << "changed an open table";
        } catch (const db::EDatabaseError& error) {
            EXPECT_STREQ(error.what(), open);
        }
    }
    EXPECT_EQ(table.TableName(), kLog);
}

// FieldByName returns the very object the fixture's weight pointer points to. FindField returns
// null for an unknown name, where FieldByName throws. A date field named "weight" clashes with
// WEIGHT without regard to case, and Fields(2) is the calculated WEIGHTKG.
TEST_F(WeightLogTest, FieldLookups) {
    EXPECT_EQ(&table.FieldByName("WEIGHT"), weight);
    EXPECT_EQ(table.FindField("HEIGHT"), nullptr);
    try {
        table.FieldByName("HEIGHT");
        FAIL() << "found a field that does not exist";
    } catch (const db::EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Field 'HEIGHT' not found");
    }
    EXPECT_THROW(table.AddDateField("weight"), db::EDatabaseError);
    ASSERT_EQ(table.FieldCount(), 3U);
    EXPECT_EQ(&table.Fields(2), weightKg);
}

// Adding fields and suspending or resuming the controls never call the engine factory. Only Open
// asks for the engine, and it asks once.
TEST_F(WeightLogTest, EngineIsAskedForOnlyWhenNeeded) {
    int asked = 0;
    db::TTable lazy{[&]() -> db::Engine& {
        ++asked;
        return engine;
    }};
    lazy.AddFloatField("WEIGHT");
    lazy.DisableControls();
    lazy.EnableControls();
    EXPECT_EQ(asked, 0);
    CreateLog(1);
    lazy.SetTableName(kLog);
    lazy.Open();
    EXPECT_EQ(asked, 1);
}

}  // namespace
