// Apple Health's export.xml as the import reads it: a generated file of
// about 230 MiB, 1,000,000 records of other kinds and 20,000 body-mass
// records, streamed through the reader. Its time must stay within 2 s and
// its peak memory, the most it adds to what the process held before,
// within 64 MiB; the same file cut short must be refused with the line
// where it broke. The time checked is the reading thread's processor time,
// which a busy machine does not stretch as it stretches the clock's.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <streambuf>
#include <string>

#include "importers/applehealth.h"
#include "peakmemory.h"
#include "scratchfolder.h"

namespace {

namespace fs = std::filesystem;

// Records are numbered 0 to 1,019,999 and every 51st is a body mass, so 1,020,000 / 51 gives
// exactly 20,000 body-mass records and leaves 1,000,000 of other kinds.
constexpr std::size_t kOthers = 1000000;
constexpr std::size_t kBodyMass = 20000;
// These are the limits ImportAppleHealthExport checks after its passes: the slowest pass's thread
// processor time in seconds, and the largest memory rise in MiB.
constexpr double kMostSeconds = 2.0;
constexpr double kMostMiB = 64;

// Gives the processor time the calling thread has used so far, with seconds and nanoseconds joined
// into one double; only the difference of two readings means anything.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Counts the weighings handed on and those refused; skipped records are ignored, so only these two
// totals can be checked.
class CountingSink : public importers::WeighingSink {
public:
    void Take(const importers::Weighing&) override { ++taken; }
    void Refuse(std::size_t, std::string) override { ++refused; }
    void Skip(std::size_t) override {}

    std::size_t taken = 0;
    std::size_t refused = 0;
};

// Spreads the records over 3000 days in a calendar of twelve 28-day months, so every date is
// valid. Record 340,000 gives day 340,000 × 3000 / 1,020,000 = 1000, which is year 2015 + 1000 /
// 336 = 2017, month 1000 / 28 % 12 + 1 = 12, day 1000 % 28 + 1 = 21. The second of the day steps
// by 7919 modulo 86,400.
std::string Stamp(std::size_t record) {
    const std::size_t day = record * 3000 / (kOthers + kBodyMass);
    const std::size_t second = record * 7919 % 86400;
    char text[40];
    std::snprintf(text, sizeof text, "%04zu-%02zu-%02zu %02zu:%02zu:%02zu -0800", 2015 + day / 336,
                  day / 28 % 12 + 1, day % 28 + 1, second / 3600, second / 60 % 60, second % 60);
    return text;
}

// Records as the Health app writes them: steps with their device, heart
// rates with metadata, energy; every 51st a body mass.
void WriteRecord(std::ofstream& out, std::size_t record) {
    const std::string stamp = Stamp(record);
    // Records 50, 101, 152 and so on are body masses, weighing from 150.0 to 169.9 lb by record %
    // 200.
    if (record % 51 == 50) {
        out << " <Record type=\"HKQuantityTypeIdentifierBodyMass\" sourceName=\"Scale\" "
               "sourceVersion=\"2\" unit=\"lb\" creationDate=\""
            << stamp << "\" startDate=\"" << stamp << "\" endDate=\"" << stamp << "\" value=\""
            << 150 + static_cast<double>(record % 200) / 10.0 << "\"/>\n";
        return;
    }
    // The other records rotate through three kinds. The heart rate has a child element and a
    // closing tag, and the step count's device attribute carries escaped entities, so the reader
    // meets both shapes.
    switch (record % 3) {
        case 0:
            out << " <Record type=\"HKQuantityTypeIdentifierStepCount\" sourceName=\"Phone\" "
                   "device=\"&lt;&lt;HKDevice: 0x2&gt;, name:iPhone&gt;\" unit=\"count\" "
                   "creationDate=\""
                << stamp << "\" startDate=\"" << stamp << "\" endDate=\"" << stamp << "\" value=\""
                << record % 900 << "\"/>\n";
            return;
        case 1:
            out << " <Record type=\"HKQuantityTypeIdentifierHeartRate\" sourceName=\"Watch\" "
                   "unit=\"count/min\" startDate=\""
                << stamp << "\" endDate=\"" << stamp << "\" value=\"" << 60 + record % 40
                << "\">\n  <MetadataEntry key=\"HKMetadataKeyHeartRateMotionContext\" "
                   "value=\"0\"/>\n </Record>\n";
            return;
        default:
            out << " <Record type=\"HKQuantityTypeIdentifierActiveEnergyBurned\" "
                   "sourceName=\"Watch\" unit=\"Cal\" startDate=\""
                << stamp << "\" endDate=\"" << stamp << "\" value=\"0." << record % 97 << "\"/>\n";
    }
}

// Writes the prologue with its internal DOCTYPE subset, then all 1,020,000 records, then the
// closing tag, so the whole file forms one document.
fs::path WriteExport(const fs::path& folder) {
    const fs::path path = folder / "export.xml";
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE HealthData [\n"
           "<!ELEMENT HealthData (ExportDate,Me,(Record|Correlation|Workout)*)>\n"
           "<!ATTLIST HealthData locale CDATA #REQUIRED>\n]>\n"
           "<HealthData locale=\"en_US\">\n <ExportDate value=\"2025-01-01 00:00:00 -0800\"/>\n";
    for (std::size_t record = 0; record < kOthers + kBodyMass; ++record) {
        WriteRecord(out, record);
    }
    out << "</HealthData>\n";
    return path;
}

// These are function-local statics, so the large file is written once, on the first call, and both
// benchmarks share it; each calls this before its timed loop.
const fs::path& ExportFile() {
    static const bench::ScratchFolder folder;
    static const fs::path path = WriteExport(folder.path());
    return path;
}

// The first bytes of another stream, as a download cut short.
class CutBuffer : public std::streambuf {
public:
    CutBuffer(std::streambuf& source, std::streamsize length) : source_(source), left_(length) {}

protected:
    // Passes on at most the bytes still left, and once left_ reaches zero every call returns 0,
    // which ends the stream. It keeps no get area, so character-by-character reads go to underflow
    // and see the end at once; only bulk reads through sgetn get the bytes.
    std::streamsize xsgetn(char* to, std::streamsize count) override {
        const std::streamsize got = source_.sgetn(to, std::min(count, left_));
        left_ -= got;
        return got;
    }
    int_type underflow() override { return traits_type::eof(); }

private:
    std::streambuf& source_;
    std::streamsize left_;
};

// The message must outlive the benchmark's report.
void Fail(benchmark::State& state, const std::string& message) {
    // One string is kept for the whole process and each call overwrites it; the shown benchmarks
    // call this at most once per run.
    static std::string kept;
    kept = message;
    state.SkipWithError(kept.c_str());
}

// Only the reading is timed by the benchmark: the sink reset, the peak restart and the peak read
// are all paused. Each pass also measures its own thread processor time, and the largest time and
// memory rise over the passes are judged after the loop.
void ImportAppleHealthExport(benchmark::State& state) {
    const fs::path& path = ExportFile();
    bench::PeakMemory peak;
    double peakMiB = 0;
    double slowest = 0;
    CountingSink sink;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh sink for each pass, so after the loop the counts are those of the last pass
        // alone.
        sink = CountingSink();
        // If the mark cannot be reset, the run ends as an error and the checks after the loop are
        // skipped.
        if (!peak.Restart()) {
            state.SkipWithError("cannot reset the peak memory mark");
            break;
        }
        state.ResumeTiming();
        const double start = ThreadSeconds();
        std::ifstream in(path, std::ios::binary);
        // The third argument is a callable that here always answers true.
        importers::ReadAppleHealth(in, sink, [](std::uint64_t) { return true; });
        // Keeps the slowest of the passes, so a single slow pass fails the check.
        slowest = std::max(slowest, ThreadSeconds() - start);
        state.PauseTiming();
        peakMiB = std::max(peakMiB, peak.RiseMiB());
        state.ResumeTiming();
    }
    if (state.error_occurred()) {
        return;
    }
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
    state.counters["weighings"] = static_cast<double>(sink.taken);
    state.counters["peak_MiB"] = peakMiB;
    state.counters["slowest_cpu_s"] = slowest;
    // The checks run in this order and only the first failure is reported. The fixed message goes
    // straight to SkipWithError; the built ones go through Fail.
    if (sink.taken != kBodyMass || sink.refused != 0) {
        state.SkipWithError("the reader did not hand on every body-mass record");
    } else if (slowest > kMostSeconds) {
        Fail(state, "the reading took " + std::to_string(slowest) + " s, more than 2 s");
    } else if (peakMiB > kMostMiB) {
        Fail(state, "peak memory " + std::to_string(peakMiB) + " MiB, above 64 MiB");
    }
}
// Three passes per run; the file is written before the first of them, outside the timing.
BENCHMARK(ImportAppleHealthExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same export cut off in its middle: refused, naming the line.
void ImportTruncatedAppleHealthExport(benchmark::State& state) {
    const fs::path& path = ExportFile();
    // Half the file's bytes, so the cut falls about halfway through the records, far from the
    // closing tag.
    const auto half = static_cast<std::streamsize>(fs::file_size(path) / 2);
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        CutBuffer cut(*file.rdbuf(), half);
        std::istream in(&cut);
        CountingSink sink;
        try {
            // An empty callable as the third argument, where the full read passes one that always
            // answers true.
            importers::ReadAppleHealth(in, sink, {});
            state.SkipWithError("a truncated export was read without an error");
            break;
        } catch (const csv::EImportError& error) {
            // The message must start with this text; any other import error becomes the run's
            // error as it stands.
            if (std::string(error.what()).find("The XML breaks at line ") != 0) {
                state.SkipWithError(error.what());
                break;
            }
        }
    }
}
BENCHMARK(ImportTruncatedAppleHealthExport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
