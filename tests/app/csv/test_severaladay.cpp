// Several weighings on one day become one: the latest or the earliest by
// time of day (never by the place in the file; the later line where the
// times are equal or missing), or their mean.
#include <gtest/gtest.h>

#include <cmath>

#include "csv/filedays.h"
#include "csvtestdays.h"

namespace {

using csv::SeveralADay;

// One weighing: its weight and an optional time of day.
struct Line {
    double pounds;
    std::optional<int> time;
};

struct SeveralCase {
    const char* name;
    std::vector<Line> lines;  // in file order, all on one day
    SeveralADay several;
    double kept;
};

// gtest prints a failing case through this, showing only its name.
void PrintTo(const SeveralCase& c, std::ostream* out) {
    *out << c.name;
}

class SeveralTest : public ::testing::TestWithParam<SeveralCase> {};

TEST_P(SeveralTest, KeepsOneWeightADay) {
    const SeveralCase& c = GetParam();
    csv::DayCollector days(D("2026-06-30"), c.several);
    std::size_t line = 1;
    for (const Line& each : c.lines) {
        days.Add(line++, D("2026-01-01"), each.pounds, each.time);
    }
    const csv::FileDays file = days.Finish(csv::FileKind::OtherProgram);
    ASSERT_EQ(file.days.size(), 1U);
    // Compared exactly, so the mean must round to the same double as the literal.
    EXPECT_EQ(file.days[0].pounds, c.kept);
    // Every line after the first on the same day counts as repeated: 3 lines give 2.
    EXPECT_EQ(file.repeatedDates, c.lines.size() - 1);
    EXPECT_EQ(file.weighings, c.lines.size());
}

// Mean case: (150.0 + 150.1 + 150.3) / 3 = 150.133..., which rounds to 150.1.
INSTANTIATE_TEST_SUITE_P(
    Days, SeveralTest,
    ::testing::Values(
        SeveralCase{"LatestOldestFirst", {{150, 420}, {151, 1260}}, SeveralADay::Latest, 151},
        SeveralCase{"LatestNewestFirst", {{151, 1260}, {150, 420}}, SeveralADay::Latest, 151},
        SeveralCase{
            "LatestAtEqualTimesTheLaterLine", {{150, 420}, {152, 420}}, SeveralADay::Latest, 152},
        SeveralCase{
            "LatestWithoutTimesTheLaterLine", {{150, {}}, {152, {}}}, SeveralADay::Latest, 152},
        SeveralCase{"EarliestNewestFirst", {{151, 1260}, {150, 420}}, SeveralADay::Earliest, 150},
        SeveralCase{"EarliestOldestFirst", {{150, 420}, {151, 1260}}, SeveralADay::Earliest, 150},
        SeveralCase{"EarliestAtEqualTimesTheEarlierLine",
                    {{150, 420}, {152, 420}},
                    SeveralADay::Earliest,
                    150},
        SeveralCase{"MeanRoundedToATenth",
                    {{150.0, 420}, {150.1, 600}, {150.3, 1260}},
                    SeveralADay::Mean,
                    150.1},
        SeveralCase{"MeanOfOneIsItself", {{150.25, 420}}, SeveralADay::Mean, 150.25}));

TEST(SeveralTest, ARefusedWeighingNeverWinsTheDay) {
    csv::DayCollector days(D("2026-06-30"), SeveralADay::Latest);
    days.Add(1, D("2026-01-01"), 150.0, 420);
    days.Add(2, D("2026-01-01"), 1200.0, 1260);
    days.Add(3, D("2026-01-01"), std::nan(""), 1300);
    const csv::FileDays file = days.Finish(csv::FileKind::OtherProgram);
    EXPECT_EQ(file.days, (std::vector<csv::LogEntry>{{D("2026-01-01"), 150.0}}));
    EXPECT_EQ(file.badLines,
              (std::vector<csv::BadLine>{{2, "weight above 999.5"}, {3, "not a number"}}));
}

}  // namespace
