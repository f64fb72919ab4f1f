/*
 * Checks history::DailyTrend, which turns a day-by-day log of weights, with holes for days without
 * an entry, into a smoothed trend. Hand-worked cases fix the arithmetic. A random test checks that
 * Update on a changed log lands on the same trends as a log built afresh. Further tests cover
 * Append, how a hole is reported, and emptying the log. Logs come from historytest::Log.
 */
#include "history/dailytrend.h"

#include <gtest/gtest.h>

#include <random>

#include "../analysis/casename.h"
#include "historylogs.h"

namespace {

using historytest::Pick;

using historytest::kHole;
using historytest::Log;

// One hand-worked log: each day's trend moves a tenth of the way from the previous trend to that
// day's weight, so 150 then 149 gives 150 + 0.1 × (149 − 150) = 149.9, and 148 next gives 149.9 −
// 0.19 = 149.71.
struct TrendCase {
    const char* name;
    std::vector<double> weights;
    std::vector<double> trend;  // worked by hand
};

class TrendByHand : public ::testing::TestWithParam<TrendCase> {};

TEST_P(TrendByHand, TakesTenPercentOfEachDay) {
    const history::DailyTrend log = Log(GetParam().weights);
    // Days counts holes as days, so there is one trend value per calendar day, not per entry.
    ASSERT_EQ(log.Days(), static_cast<int>(GetParam().trend.size()));
    for (std::size_t i = 0; i < GetParam().trend.size(); ++i) {
        EXPECT_NEAR(log.Trends()[i], GetParam().trend[i], 1e-9) << "day " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShortLogs, TrendByHand,
    ::testing::Values(
        TrendCase{"Flat", {150, 150, 150}, {150, 150, 150}},
        TrendCase{"StraightFall", {150, 149, 148, 147}, {150, 149.9, 149.71, 149.439}},
        // The hole takes 149, between its neighbours, for the trend only.
        TrendCase{"Hole", {150, kHole, 148}, {150, 149.9, 149.71}},
        TrendCase{"LongHole", {150, kHole, kHole, 147}, {150, 149.9, 149.71, 149.439}},
        TrendCase{"OneEntry", {150}, {150}}, TrendCase{"TwoEntries", {150, 149}, {150, 149.9}}),
    CaseName());

TEST(DailyTrend, ShowsTheHoleAsNoWeight) {
    const history::DailyTrend log = Log({150, kHole, 148});
    // The weight stays a hole even though the trend fills that day in.
    EXPECT_TRUE(history::DailyTrend::IsHole(log.Weights()[1]));
    // Day(i) counts i calendar days on from the log's first day, holes included.
    EXPECT_EQ(log.Day(2), historytest::kFirst + std::chrono::days{2});
}

// Random logs with holes, changed in random places: what is kept equals a
// trend computed from scratch.
TEST(DailyTrend, AChangeKeptEqualsTheTrendFromScratch) {
    // A fixed seed makes each run draw the same 200 logs, so a failing round can be replayed.
    std::mt19937 random(21);
    std::uniform_real_distribution<double> weight(120.0, 220.0);
    for (int round = 0; round < 200; ++round) {
        std::vector<double> weights(static_cast<std::size_t>(1 + Pick(random, 60)));
        for (double& w : weights) {
            w = Pick(random, 5) == 0 ? kHole : weight(random);
        }
        // Both ends are made entries, so every drawn log starts and ends on a weighing.
        weights.front() = weight(random);
        weights.back() = weight(random);
        history::DailyTrend kept = Log(weights);

        std::vector<double> changed = weights;
        switch (Pick(random, 4)) {
            case 0:  // a correction
                changed[static_cast<std::size_t>(Pick(random, static_cast<int>(changed.size())))] =
                    weight(random);
                break;
            case 1:  // a deletion inside
                // Only an inner day becomes a hole, keeping both ends entries; a log of two days
                // or fewer is left as it was.
                if (changed.size() > 2) {
                    changed[static_cast<std::size_t>(
                        1 + Pick(random, static_cast<int>(changed.size()) - 2))] = kHole;
                }
                break;
            case 2:  // new days, perhaps after a hole
                changed.resize(changed.size() + static_cast<std::size_t>(Pick(random, 3)), kHole);
                changed.push_back(weight(random));
                break;
            default:  // the newest deleted
                // The newest day goes only if the day before it is an entry (isnan is how this
                // test spots a hole), so the changed log still ends on a weighing.
                if (changed.size() > 1 && !std::isnan(changed[changed.size() - 2])) {
                    changed.pop_back();
                }
        }
        // Update is handed the whole changed list of entries, and must land on the trends a log
        // built from scratch gets.
        kept.Update(historytest::Entries(changed));
        const history::DailyTrend fresh = Log(changed);
        ASSERT_EQ(kept.Days(), fresh.Days());
        for (int i = 0; i < fresh.Days(); ++i) {
            ASSERT_DOUBLE_EQ(kept.Trends()[static_cast<std::size_t>(i)],
                             fresh.Trends()[static_cast<std::size_t>(i)])
                << "round " << round << " day " << i;
        }
    }
}

TEST(DailyTrend, AppendingADayEqualsUpdating) {
    history::DailyTrend appended = Log({150, 149});
    // Appending day 4 after days 0 and 1 leaves days 2 and 3 as holes, so the log has 5 days and
    // matches one built with those holes written out.
    appended.Append({historytest::kFirst + std::chrono::days{4}, 145});
    const history::DailyTrend updated = Log({150, 149, kHole, kHole, 145});
    ASSERT_EQ(appended.Days(), 5);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(appended.Trends()[i], updated.Trends()[i]);
    }
}

TEST(DailyTrend, AnEmptyLogHasNoDays) {
    history::DailyTrend log = Log({150, 149});
    // An empty list of entries leaves no days at all, not a single hole.
    log.Update({});
    EXPECT_TRUE(log.Empty());
    EXPECT_EQ(log.Days(), 0);
}

}  // namespace
