// The History page's speed targets: a century draws as fast as a year, from
// the per-column summary (a full frame of 36,525 days at 1600 x 600 within
// 16 ms and within twice a year's frame), the trend of a century from
// scratch within 1 ms and one new day within 1 µs, and a pan step on the
// century redrawn within 16 ms.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "db/paradox/tableimage.h"
#include "history/historychart.h"
#include "history/historypainter.h"
#include "weightloggenerator.h"

namespace {

constexpr std::size_t kHundredYears = 36525;
constexpr std::size_t kOneYear = 365;
const QSize kFrame(1600, 600);

std::vector<history::DayWeight> Entries(std::size_t days) {
    const auto log = bench::GenerateWeightLog(days);
    std::vector<history::DayWeight> entries;
    entries.reserve(days);
    for (const db::Record& record : log.records) {
        entries.push_back(
            {db::FromEngineDate(std::get<db::Date>(record[0])), std::get<double>(record[1])});
    }
    return entries;
}

history::DailyTrend Trend(std::size_t days) {
    history::DailyTrend log;
    log.Update(Entries(days));
    return log;
}

// A whole frame as the first after a change of the log draws it: the
// column summary made anew, then every line, axis and label.
void DrawAllOf(benchmark::State& state, std::size_t days) {
    const history::DailyTrend log = Trend(days);
    HistoryScene scene;
    scene.log = &log;
    scene.range = {0, log.Days() - 1};
    scene.goalPounds = 165.0;
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = QApplication::palette();
    // The fonts are found once per run, before the first frame.
    ColumnCache columns;
    {
        QPainter painter(&image);
        PaintHistory(painter, image.rect(), scene, columns, palette);
    }
    for (auto _ : state) {
        columns.Forget();
        QPainter painter(&image);
        PaintHistory(painter, image.rect(), scene, columns, palette);
    }
}

void DrawHistoryHundredYears(benchmark::State& state) {
    DrawAllOf(state, kHundredYears);
}
BENCHMARK(DrawHistoryHundredYears)->Unit(benchmark::kMillisecond);

void DrawHistoryOneYear(benchmark::State& state) {
    DrawAllOf(state, kOneYear);
}
BENCHMARK(DrawHistoryOneYear)->Unit(benchmark::kMillisecond);

void TrendHundredYears(benchmark::State& state) {
    const std::vector<history::DayWeight> entries = Entries(kHundredYears);
    for (auto _ : state) {
        history::DailyTrend log;
        log.Update(entries);
        benchmark::DoNotOptimize(log.Trends().back());
    }
}
BENCHMARK(TrendHundredYears)->Unit(benchmark::kMicrosecond);

// One more day after a century: what a new entry costs the kept trend.
void TrendOneNewDay(benchmark::State& state) {
    history::DailyTrend log = Trend(kHundredYears);
    auto day = log.Day(log.Days() - 1);
    for (auto _ : state) {
        day += std::chrono::days{1};
        log.Append({day, 160.0});
        benchmark::DoNotOptimize(log.Trends().back());
    }
}
BENCHMARK(TrendOneNewDay)->Unit(benchmark::kNanosecond);

// The keyboard's pan step on the century shown a year at a time, redrawn
// by the chart itself.
void PanStepHundredYears(benchmark::State& state) {
    const history::DailyTrend log = Trend(kHundredYears);
    HistoryChart chart;
    chart.resize(kFrame);
    chart.ShowLog(&log, units::UnitSystem::Imperial, 165.0);
    chart.SetRange(history::PresetRange(history::RangePreset::OneYear, log.FirstDay(), log.Days()));
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);
    int step = -history::PanStep(chart.Scene().range);
    for (auto _ : state) {
        chart.Pan(step);
        chart.render(&image);
        // Back and forth, so every step moves.
        step = -step;
    }
}
BENCHMARK(PanStepHundredYears)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
