// A log holding a stored weight that is no weight (written by another tool)
// opens with its pages; the entry is shown in the grid and named in
// BadEntryLabel, without a message box, and can be corrected.
#include <QAbstractItemModel>
#include <QLabel>
#include <QLocale>

#include <cmath>
#include <filesystem>
#include <limits>

#include "db/views/fieldtext.h"
#include "db/views/tdbgrid.h"
#include "entrytest.h"
#include "paradoxtestdata.h"
#include "shell/tmainform.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class BadEntryTest : public EntryTest {
protected:
    // Jane's log with these weights from Day(0); a NaN is put into the file
    // by hand, as the program would never store one.
    void OpenLogHolding(const std::vector<double>& weights) {
        std::vector<double> storable = weights;
        std::replace_if(
            storable.begin(), storable.end(), [](double w) { return std::isnan(w); }, 777.0);
        WriteLog("Jane.db", storable);
        std::vector<std::byte> file = paradoxtest::LoadFile("Jane.db");
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (std::isnan(weights[i])) {
                paradoxtest::PutWeight(file, i, kNaN);
            }
        }
        paradoxtest::SaveFile("Jane.db", file);
        StoreSettings("Jane.db", true, 0.0f, "Jane");
        SetToday(Day(static_cast<int>(weights.size())));
        Start();
    }

    QString Label() { return Find<QLabel>("BadEntryLabel")->text(); }

    static QString Short(int day) { return db::views::ShortDateText(Day(day), QLocale::system()); }
};

struct BadCase {
    const char* name;
    std::vector<double> weights;
    int named;          // the day BadEntryLabel names
    const char* holds;  // as it says the stored number
    const char* more;   // what it adds for the others
    friend void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }
};

class BadWeightTest : public BadEntryTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadWeightTest, OpensShowsTheEntryAndNamesItWithoutAMessage) {
    const BadCase& c = GetParam();
    OpenLogHolding(c.weights);
    ASSERT_TRUE(MainForm->Table1.Active());
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(Label(), Short(c.named) + " holds " + c.holds +
                           ", which is not a weight: correct or delete it" + c.more);
    const QAbstractItemModel* grid = Find<db::views::TDBGrid>("DBGrid1")->model();
    ASSERT_EQ(grid->rowCount(), static_cast<int>(c.weights.size()));
    EXPECT_EQ(grid->data(grid->index(c.named, 2)).toString(), "") << "no kilograms for it";
    EXPECT_EQ(grid->data(grid->index(0, 2)).toString(), "68.0");
}

INSTANTIATE_TEST_SUITE_P(
    BadEntries, BadWeightTest,
    ::testing::Values(BadCase{"Negative", {150.0, 150.0, -5.0, 150.0}, 2, "-5", ""},
                      BadCase{"Huge", {150.0, 1e300, 150.0}, 1, "1E300", ""},
                      BadCase{"NotANumber", {150.0, kNaN}, 1, "NAN", ""},
                      BadCase{"AllThree",
                              {150.0, -5.0, 150.0, 1e300, kNaN, 150.0},
                              1,
                              "-5",
                              " (and 2 more like it)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BadEntryTest, ASoundLogNamesNothing) {
    OpenLogHolding({150.0, 151.0});
    EXPECT_EQ(Label(), "");
}

TEST_F(BadEntryTest, CorrectingTheEntryClearsTheLabelAndTheLogStillSaves) {
    OpenLogHolding({150.0, kNaN, -5.0, 151.0});
    MainForm->Table1.First();
    MainForm->Table1.Next();
    TypeAndPressOK("149");
    PressEditWeight();
    EXPECT_EQ(Label(), Short(2) + " holds -5, which is not a weight: correct or delete it");

    TypeAndPressOK("152");
    PressAddToday();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].weight, 149.0);
    EXPECT_EQ(entries[2].weight, -5.0) << "kept as stored until the user corrects it";
    EXPECT_EQ(entries[4].weight, 152.0);
}

}  // namespace
