// Every reader of another program's text export on a 100-year file in that
// program's layout (36,525 days, two weighings a day, the later first as
// many programs write them), read and planned against an empty log as an
// import does before it writes; beside them the CSV reader on Bodelog's own
// export of the same century, the speed the readers are held to.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "csv/importplan.h"
#include "csv/isodate.h"
#include "csv/weighttext.h"
#include "importers/importkinds.h"
#include "importers/importread.h"
#include "scratchfolder.h"
#include "weightloggenerator.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::sys_days;

// The number of days written; each layout puts one or two weighings on every day.
constexpr std::size_t kHundredYears = 36525;

// Converts pounds to kilograms at 2.205 pounds a kilogram, written with one decimal: 160 lb is
// 72.56… kg before OneDecimalText writes it.
std::string Kg(double pounds) {
    return csv::OneDecimalText(pounds / 2.205);
}

// The ISO date text with every hyphen replaced by a dot, as the renpho layout writes its dates.
std::string Dotted(sys_days day) {
    std::string iso = csv::IsoDateText(day);
    std::replace(iso.begin(), iso.end(), '-', '.');
    return iso;
}

// Indexed by the month number minus one to write the garmin layout's dates.
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A program's layout: its first lines, and a day's two weighings (evening
// first) for a date and a weight in pounds.
struct Layout {
    // The name ImportKindNamed looks up; it is also the benchmark name's suffix.
    const char* kind;
    std::string head;
    // Called once per day of the log with that day's date and its weight in pounds; returns the
    // day's lines.
    std::function<std::string(sys_days, double)> day;
};

// Most layouts write the evening weighing at one pound more, then the morning one at the log's
// weight; hackers-diet and csv write one line a day. Some lines carry their program's quirks, such
// as CRLF endings, a comma inside a quoted comment and a quoted field across two lines.
std::vector<Layout> Layouts() {
    const auto iso = [](sys_days day) { return csv::IsoDateText(day); };
    return {
        {"libra", "#Version:6\n#Units:kg\n#date;weight;weight trend;body fat;body fat trend;log\n",
         [iso](sys_days d, double lb) {
             return iso(d) + "T19:00:00.000Z;" + Kg(lb + 1) + ";;;;\n" + iso(d) +
                    "T06:00:00.000Z;" + Kg(lb) + ";;;;note\n";
         }},
        {"trale", "# This file was created with trale.\n#Date weight[kg]\n",
         [iso](sys_days d, double lb) {
             return iso(d) + "T19:00:00.000 " + Kg(lb + 1) + "\n" + iso(d) + "T06:00:00.000 " +
                    Kg(lb) + "\n";
         }},
        {"trendweight", "Date,Time,Weight,Body Fat %\n",
         [iso](sys_days d, double lb) {
             return iso(d) + ",19:00:00," + csv::OneDecimalText(lb + 1) + ",\n" + iso(d) +
                    ",06:00:00," + csv::OneDecimalText(lb) + ",22.1\n";
         }},
        {"withings",
         "Date,\"Weight (kg)\",\"Fat mass (kg)\",\"Bone mass (kg)\",\"Muscle mass (kg)\","
         "\"Hydration (kg)\",Comments\n",
         [iso](sys_days d, double lb) {
             return "\"" + iso(d) + " 19:00:00\"," + Kg(lb + 1) + ",,,,,\n\"" + iso(d) +
                    " 06:00:00\"," + Kg(lb) + ",,,,,\"morning, fasted\"\n";
         }},
        {"hackers-diet",
         "Epoch,1\r\nUser,1\r\nDate,Weight,Rung,Flag,Comment\r\nStartTrend,0,1,0\r\n",
         [iso](sys_days d, double lb) {
             return iso(d) + "," + csv::OneDecimalText(lb) + ",10,0,\r\n";
         }},
        {"gnome-health", "date,weight\n",
         [iso](sys_days d, double lb) {
             return iso(d) + "T19:00:00.000000+01," + Kg(lb + 1) + "\n" + iso(d) +
                    "T06:00:00.000000+01," + Kg(lb) + "\n";
         }},
        {"garmin",
         "\xEF\xBB\xBFTime,Weight,Change,BMI,Body Fat,Skeletal Muscle Mass,Bone Mass,"
         "Body Water,\n",
         [](sys_days d, double lb) {
             const std::chrono::year_month_day date{d};
             return std::string("\" ") + kMonthNames[static_cast<unsigned>(date.month()) - 1] +
                    ' ' + std::to_string(static_cast<unsigned>(date.day())) + ", " +
                    std::to_string(static_cast<int>(date.year())) + "\",\n7:00 PM," + Kg(lb + 1) +
                    " kg,--,25.8,--,--,--,--,\n6:00 AM," + Kg(lb) + " kg,--,25.8,--,--,--,--,\n";
         }},
        {"samsung-health",
         "com.samsung.health.weight,6206001,3\nstart_time,time_offset,weight,body_fat,\n",
         [iso](sys_days d, double lb) {
             return iso(d) + " 18:00:00.000,UTC+0100," + Kg(lb + 1) + ",,\n" + iso(d) +
                    " 05:00:00.000,UTC+0100," + Kg(lb) + ",,\n";
         }},
        {"renpho", "Date,Time,Weight(kg),BMI,Body Fat(%),Remarks\n",
         [](sys_days d, double lb) {
             return Dotted(d) + ",19:00:00," + Kg(lb + 1) + ",22.1,--,\n" + Dotted(d) +
                    ",06:00:00," + Kg(lb) + ",22.0,--,\n";
         }},
        {"openscale3", "DATE,TIME,BICEPS,BMI,COMMENT,WEIGHT,WHR,WHTR\n",
         [iso](sys_days d, double lb) {
             // The morning's quoted comment spans a line break, so this layout tests quoted fields
             // that contain one.
             return iso(d) + ",19:00,,24.1,,\"" + Kg(lb + 1) + "\",,\n" + iso(d) +
                    ",06:00,,24.1,\"after\nthe gym\"," + Kg(lb) + ",,\n";
         }},
        {"csv", "date,weight_lb,weight_kg\n",
         [iso](sys_days d, double lb) {
             return iso(d) + "," + csv::ShortestText(lb) + "," + Kg(lb) + "\n";
         }},
    };
}

// Writes the century in the layout once, before the timed loop. Each pass then reads the file and
// plans it against an empty log, the work an import does before it writes.
void ReadHundredYears(benchmark::State& state, const Layout& layout) {
    const bench::ScratchFolder folder;
    const fs::path path = folder.path() / "export.txt";
    const db::paradox::TableImage log = bench::GenerateWeightLog(kHundredYears);
    {
        // The block closes the stream, so the file is flushed and closed before the reader opens
        // it.
        std::ofstream out(path, std::ios::binary);
        out << layout.head;
        for (const db::Record& record : log.records) {
            out << layout.day(db::FromEngineDate(std::get<db::Date>(record[0])),
                              std::get<double>(record[1]));
        }
    }
    csv::ReadSettings settings;
    settings.today = bench::LocalToday();
    const importers::ImportKind* kind = importers::ImportKindNamed(layout.kind);
    const csv::PathReader reader =
        importers::ImportReader(settings, {kind, csv::SeveralADay::Latest});
    std::size_t days = 0;
    for (auto _ : state) {
        const auto file = reader(path.string(), csv::WeightUnit::Kilograms, {});
        // The plan is made against an empty list of existing days.
        const csv::ImportPlan plan = csv::PlanImport(file->days, {}, false);
        days = plan.added.size();
        // This is checked after the plan, so a failing pass is still timed whole; any bad line in
        // the program's own layout ends the run as an error.
        if (file->badLineCount != 0) {
            state.SkipWithError("the reader refused lines of its own layout");
            break;
        }
    }
    // The counters report the last pass's planned days and the file's size in MiB, which is its
    // bytes divided by 2^20.
    state.counters["days"] = static_cast<double>(days);
    state.counters["MiB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
}

// Runs before main as a static initialiser and registers one benchmark per layout, named
// ReadHundredYears/ followed by the kind. Each lambda holds its own copy of the layout, since the
// vector from Layouts() is gone once registration ends.
const int kRegistered = [] {
    for (const Layout& layout : Layouts()) {
        benchmark::RegisterBenchmark(
            (std::string("ReadHundredYears/") + layout.kind).c_str(),
            [layout](benchmark::State& state) { ReadHundredYears(state, layout); })
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
