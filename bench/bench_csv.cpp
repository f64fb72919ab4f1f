// CSV export and import of a 100-year log (36,525 days) through the dataset
// and the Paradox engine, as the menu items and the command line run them,
// the final durable save included; and a 1,000,000-line file imported as a
// stream, with the peak memory it takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "csv/csvexport.h"
#include "csv/csvreader.h"
#include "csv/importplan.h"
#include "csv/isodate.h"
#include "csv/logcsv.h"
#include "csv/weighttext.h"
#include "db/paradox/paradoxengine.h"
#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "db/ttable.h"
#include "peakmemory.h"
#include "scratchfolder.h"
#include "weightloggenerator.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHundredYears = 36525;
constexpr std::size_t kMillion = 1000000;

using bench::ScratchFolder;

db::Engine& Engine() {
    static db::paradox::ParadoxEngine engine;
    return engine;
}

// The log's dataset with the fields the program gives it.
void AddFields(db::TTable& table) {
    table.AddDateField("DATE");
    db::TFloatField* weight = table.AddFloatField("WEIGHT");
    weight->SetRequired(true);
    weight->SetMaxValue(999.5);
}

std::vector<csv::LogEntry> GeneratedEntries(std::size_t days) {
    std::vector<csv::LogEntry> entries;
    for (const db::Record& record : bench::GenerateWeightLog(days).records) {
        entries.push_back(
            {db::FromEngineDate(std::get<db::Date>(record[0])), std::get<double>(record[1])});
    }
    return entries;
}

csv::ReadSettings Settings() {
    csv::ReadSettings settings;
    settings.unit = csv::WeightUnit::Pounds;
    settings.today = bench::LocalToday();
    return settings;
}

// One timed import of a CSV file into a new, empty log at db, as File >
// Import makes it; the log's entry count afterwards. Making the log is not
// timed.
std::size_t ImportIntoANewLog(benchmark::State& state, const fs::path& csvFile, const fs::path& db,
                              const csv::ReadProgress& progress = {}) {
    state.PauseTiming();
    Engine().create(db.string(),
                    {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Number, 0}},
                    {{"PRIMARY", {"DATE"}, true, true}});
    state.ResumeTiming();
    db::TTable table(Engine);
    AddFields(table);
    table.SetTableName(db.string());
    table.Open();
    std::ifstream in(csvFile, std::ios::binary);
    const auto file = csv::ReadCsv(in, Settings(), progress);
    const auto plan = csv::PlanImport(file->days, csv::ReadLogEntries(table), false);
    csv::ApplyImportPlan(table, plan);
    return table.RecordCount();
}

void ExportHundredYears(benchmark::State& state) {
    const ScratchFolder folder;
    const auto db = bench::WriteWeightLog(folder.path(), "Century", kHundredYears);
    const auto csv = folder.path() / "Century.csv";
    for (auto _ : state) {
        db::TTable table(Engine);
        AddFields(table);
        table.SetTableName(db.string());
        table.Open();
        csv::WriteExportFile(csv, csv::ReadLogEntries(table));
    }
    state.counters["lines"] = static_cast<double>(kHundredYears);
}
BENCHMARK(ExportHundredYears)->Unit(benchmark::kMillisecond);

void ImportHundredYearsIntoANewLog(benchmark::State& state) {
    const ScratchFolder folder;
    const auto csv = folder.path() / "Century.csv";
    csv::WriteExportFile(csv, GeneratedEntries(kHundredYears));
    const auto db = folder.path() / "New.db";
    for (auto _ : state) {
        if (ImportIntoANewLog(state, csv, db) != kHundredYears) {
            state.SkipWithError("the import lost days");
        }
    }
    state.counters["lines"] = static_cast<double>(kHundredYears);
}
BENCHMARK(ImportHundredYearsIntoANewLog)->Unit(benchmark::kMillisecond);

// A scale's export of about 27 weighings a day over a century, 1,000,000
// lines, imported into a new log: read as a stream, it keeps one weight per
// day, never the lines. The import's own peak memory, the most it adds to
// what the process held before it, must stay within the resulting log's
// size plus 64 MiB.
void ImportMillionLines(benchmark::State& state) {
    const ScratchFolder folder;
    const auto path = folder.path() / "scale.csv";
    {
        const auto days = GeneratedEntries(kHundredYears);
        std::ofstream out(path, std::ios::binary);
        out << "\"biceps\",\"comment\",\"dateTime\",\"fat\",\"weight\"\n";
        for (std::size_t line = 0; line < kMillion; ++line) {
            const csv::LogEntry& day = days[line * days.size() / kMillion];
            const std::size_t minute = line * 37 % 1440;
            out << "\"0.0\",\"\",\"" << csv::IsoDateText(day.date) << ' ' << minute / 600
                << minute / 60 % 10 << ':' << minute % 60 / 10 << minute % 10 << "\",\"24.1\",\""
                << csv::OneDecimalText(day.pounds / 2.205) << "\"\n";
        }
    }
    const auto db = folder.path() / "Scale.db";
    std::size_t kept = 0;
    double peakMiB = 0;
    bench::PeakMemory peak;
    for (auto _ : state) {
        state.PauseTiming();
        if (!peak.Restart()) {
            state.SkipWithError("cannot reset the peak memory mark");
            break;
        }
        state.ResumeTiming();
        kept = ImportIntoANewLog(state, path, db, [](std::uint64_t) { return true; });
        state.PauseTiming();
        peakMiB = std::max(peakMiB, peak.RiseMiB());
        state.ResumeTiming();
    }
    if (state.error_occurred()) {
        return;
    }
    const double logMiB =
        static_cast<double>(fs::file_size(db) + fs::file_size(folder.path() / "Scale.PX")) /
        (1 << 20);
    state.counters["days_kept"] = static_cast<double>(kept);
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
    state.counters["log_MiB"] = logMiB;
    state.counters["peak_MiB"] = peakMiB;
    if (peakMiB > logMiB + 64) {
        state.SkipWithError("peak memory above the log's size plus 64 MiB");
    }
}
BENCHMARK(ImportMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
