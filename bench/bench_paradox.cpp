// The engine's speed targets: reading a 100-year log (against pxlib reading
// the same file), one saved post on a 10-year log, and a gap filling of
// 365 posts with one save at the end.
#include <benchmark/benchmark.h>

extern "C" {
#include <paradox.h>
}

#include <filesystem>
#include <string>

#include "db/paradox/paradoxtable.h"
#include "db/paradox/weightlog.h"
#include "fileio/filereplace.h"
#include "scratchfolder.h"
#include "weightloggenerator.h"

namespace {

namespace fs = std::filesystem;

// 36,525 days is a century at 365.25 days a year; 3653 is ten such years, rounded.
constexpr std::size_t kHundredYears = 36525;
constexpr std::size_t kTenYears = 3653;

using bench::ScratchFolder;

// The log is written once, before the timed loop; each pass reads the whole file into memory and
// parses it.
void OursReadHundredYears(benchmark::State& state) {
    const ScratchFolder folder;
    const auto db = bench::WriteWeightLog(folder.path(), "Century", kHundredYears);
    for (auto _ : state) {
        const auto log = db::paradox::ReadWeightLog(fileio::ReadWholeFile(db), db.string());
        // Keeps the parsed entries from being optimised away.
        benchmark::DoNotOptimize(log.entries.data());
    }
}
BENCHMARK(OursReadHundredYears)->Unit(benchmark::kMillisecond);

// pxlib's read of a log: whether it opened the table, how many records the
// header gives, and how many of them it read whole.
struct PxlibRead {
    bool opened = false;
    int records = 0;
    int read = 0;
    double sum = 0;
};

// Opens the table with pxlib and reads each record. It takes a 4-byte long at the record's start
// as the date and an 8-byte double after it as the weight, and counts a record as read only when
// all three calls succeed. PX_close runs only after a successful open; PX_delete always runs.
PxlibRead ReadWithPxlib(const fs::path& db) {
    PxlibRead result;
    pxdoc_t* doc = PX_new();
    result.opened = PX_open_file(doc, db.c_str()) == 0;
    if (result.opened) {
        result.records = PX_get_num_records(doc);
        std::string buffer(static_cast<std::size_t>(PX_get_recordsize(doc)), '\0');
        for (int i = 0; i < result.records; ++i) {
            long date = 0;
            double weight = 0;
            if (PX_get_record(doc, i, buffer.data()) != nullptr &&
                PX_get_data_long(doc, buffer.data(), 4, &date) == 1 &&
                PX_get_data_double(doc, buffer.data() + 4, 8, &weight) == 1) {
                ++result.read;
                // Folds every value into one sum that the benchmark keeps, so no read can be
                // dropped.
                result.sum += weight + static_cast<double>(date);
            }
        }
        PX_close(doc);
    }
    PX_delete(doc);
    return result;
}

// A yardstick that read less than the whole log would flatter pxlib.
void PxlibReadHundredYears(benchmark::State& state) {
    const ScratchFolder folder;
    const auto db = bench::WriteWeightLog(folder.path(), "Century", kHundredYears);
    for (auto _ : state) {
        const PxlibRead read = ReadWithPxlib(db);
        benchmark::DoNotOptimize(read.sum);
        if (!read.opened) {
            state.SkipWithError("pxlib could not open the table");
            break;
        }
        // Both the header's count and the number of records read must equal the century that was
        // written.
        if (read.records != static_cast<int>(kHundredYears) || read.read != read.records) {
            const std::string message = "pxlib read " + std::to_string(read.read) + " of " +
                                        std::to_string(read.records) + " records, not " +
                                        std::to_string(kHundredYears);
            state.SkipWithError(message.c_str());
            break;
        }
    }
}
BENCHMARK(PxlibReadHundredYears)->Unit(benchmark::kMillisecond);

// Takes the last record as the newest and returns a record dated that many days after it, at
// 150.0. The table needs at least one record.
db::Record DayAfter(const db::Table& table, int days) {
    const db::Record newest = table.record(table.recordCount() - 1);
    return {db::Date{std::get<db::Date>(newest[0]).days + days}, 150.0};
}

// Each timed pass inserts the day after the newest and saves. The untimed removal of the last
// record keeps the log from growing from pass to pass.
void OneSavedPostOnTenYears(benchmark::State& state) {
    const ScratchFolder folder;
    const auto db = bench::WriteWeightLog(folder.path(), "Decade", kTenYears);
    db::paradox::ParadoxTable table(db);
    for (auto _ : state) {
        table.insert(DayAfter(table, 1));
        table.save();
        state.PauseTiming();
        table.remove(table.recordCount() - 1);
        state.ResumeTiming();
    }
}
// Ten repetitions, reported as aggregates only.
BENCHMARK(OneSavedPostOnTenYears)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Each pass makes the ten-year log afresh outside the timing. It then inserts 365 days, each the
// day after the newest at that moment, and saves once.
void GapFillingOf365OnTenYears(benchmark::State& state) {
    const ScratchFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        const auto db = bench::WriteWeightLog(folder.path(), "Decade", kTenYears);
        db::paradox::ParadoxTable table(db);
        state.ResumeTiming();
        for (int day = 1; day <= 365; ++day) {
            table.insert(DayAfter(table, 1));
        }
        table.save();
    }
}
BENCHMARK(GapFillingOf365OnTenYears)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
