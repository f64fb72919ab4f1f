// The import session with a reader plugged in: when it reads the file
// again, what a cancelled read leaves, and the change it makes to the log.
#include "csv/importsession.h"

#include <gtest/gtest.h>

#include "csvtestdays.h"
#include "db/ttable.h"
#include "fakeengine.h"
#include "support/tempfolder.h"
#include "weightlogfields.h"

namespace {

using csv::WeightUnit;

// Fixture that makes a weight log named log.db in the fake engine, opens a table over it and
// writes an input file for the session to open.
class ImportSessionTest : public ::testing::Test {
protected:
    ImportSessionTest() {
        // The log must exist in the engine before the table names it and opens it below.
        CreateWeightLog(engine, "log.db");
        AddWeightLogFields(table);
        table.SetTableName("log.db");
        table.Open();
        // The reader ignores the stream, so this text only has to be there for the session to open
        // the file.
        WriteTextFile(file, "any text: the reader below makes the days");
    }

    // A reader that counts its reads and gives one day of 150 in the unit
    // given, or nothing once cancelled is set.
    csv::DayReader Reader(csv::FileKind kind) {
        return [this, kind](std::istream&, std::optional<WeightUnit> unit,
                            const csv::ReadProgress&) -> std::optional<csv::FileDays> {
            // Counted before the cancelled check, so a cancelled read still counts as a read.
            ++reads;
            if (cancelled) {
                return std::nullopt;
            }
            csv::FileDays days;
            days.kind = kind;
            // Kilograms gives 330.8 and any other unit gives 150.0, so the stored weight shows
            // which read was applied last.
            days.days = {{D("2026-01-01"), unit == WeightUnit::Kilograms ? 330.8 : 150.0}};
            return days;
        };
    }

    std::vector<double> Stored() {
        std::vector<double> weights;
        for (const db::Record& record : engine.file("log.db").records) {
            // Column 1 of each record is taken as a double; std::get throws if the record holds
            // another type there.
            weights.push_back(std::get<double>(record[1]));
        }
        return weights;
    }

    TempFolder folder;
    // Built from folder, so folder must be declared first.
    const std::string file = (folder.path() / "in.csv").string();
    FakeEngine engine;
    // The lambda reaches the engine through this; engine is declared before table, so it is made
    // before the table and outlives it.
    db::TTable table{[this]() -> db::Engine& { return engine; }};
    int reads = 0;
    bool cancelled = false;
};

TEST_F(ImportSessionTest, ReadsAgainOnlyForWeightsThatTakeTheUnitGiven) {
    for (const auto kind : {csv::FileKind::Plain, csv::FileKind::Export}) {
        // The fixture is shared by both kinds, so the count starts again for each one.
        reads = 0;
        csv::ImportSession session(table, file, Reader(kind));
        for (const auto unit : {WeightUnit::Pounds, WeightUnit::Pounds, WeightUnit::Kilograms}) {
            if (session.NeedsReading(unit)) {
                session.Read(unit);
            }
        }
        // Plain: Pounds reads, the second Pounds needs no read, Kilograms reads again, giving 2.
        // Export: only the first Pounds reads, giving 1.
        EXPECT_EQ(reads, kind == csv::FileKind::Plain ? 2 : 1);
        EXPECT_EQ(session.Preview("in.csv").unitMatters, kind == csv::FileKind::Plain);
    }
}

TEST_F(ImportSessionTest, ACancelledReadImportsNothingAndIsReadAgain) {
    csv::ImportSession session(table, file, Reader(csv::FileKind::Export));
    // Set after the session is made, so this read returns nullopt.
    cancelled = true;
    session.Read(WeightUnit::Pounds);
    session.Plan(false);
    const csv::ImportPreview preview = session.Preview("in.csv");
    EXPECT_EQ(preview.counts, "in.csv: reading was cancelled; nothing will be imported.");
    EXPECT_FALSE(preview.canImport);
    session.Apply();
    EXPECT_TRUE(Stored().empty());
    // A cancelled read leaves nothing read, so the same unit still needs reading.
    EXPECT_TRUE(session.NeedsReading(WeightUnit::Pounds));
}

TEST_F(ImportSessionTest, AppliesThePlanInTheUnitLastRead) {
    csv::ImportSession session(table, file, Reader(csv::FileKind::Plain));
    session.Read(WeightUnit::Pounds);
    // This read replaces the Pounds one, so the plan and the stored weight use 330.8.
    session.Read(WeightUnit::Kilograms);
    session.Plan(false);
    EXPECT_TRUE(session.Preview("in.csv").canImport);
    EXPECT_EQ(session.Summary(), "imported 1 new day, 0 equal, 0 differing kept, 0 bad lines");
    session.Apply();
    EXPECT_EQ(Stored(), std::vector<double>{330.8});
}

TEST_F(ImportSessionTest, AFileThatCannotBeOpenedSaysWhy) {
    csv::ImportSession session(table, file + ".gone", Reader(csv::FileKind::Plain));
    try {
        session.Read(WeightUnit::Pounds);
        FAIL() << "read";
    } catch (const csv::EUnreadableFile& error) {
        EXPECT_EQ(error.Reason(), "No such file or directory");
        EXPECT_EQ(std::string(error.what()),
                  "Cannot read '" + file + ".gone': No such file or directory");
    }
    // The open fails before the reader is called, so no read is counted.
    EXPECT_EQ(reads, 0);
}

}  // namespace
