// Feeds arbitrary text to every reader of other programs' text exports and
// to the CSV reader of Bodelog's own files and plain lists. Besides crashes,
// hangs and leaks it traps when the days a reader gives break the rules
// every import relies on: one day each, oldest first, no day after today,
// and every weight a finite number of pounds from 0 to 999.5.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "csv/csvreader.h"
#include "importers/importkinds.h"
#include "importers/weighingdays.h"

namespace {

const std::chrono::sys_days kToday{std::chrono::year{2026} / 6 / 30};

void Check(const csv::FileDays& file) {
    for (std::size_t i = 0; i < file.days.size(); ++i) {
        const csv::LogEntry& day = file.days[i];
        const bool sorted = i == 0 || file.days[i - 1].date < day.date;
        if (!sorted || day.date > kToday || !std::isfinite(day.pounds) || day.pounds < 0 ||
            day.pounds > 999.5) {
            __builtin_trap();
        }
    }
    if (file.badLines.size() > file.badLineCount || file.days.size() > file.weighings) {
        __builtin_trap();
    }
}

void ReadWith(const importers::ImportKind& kind, const std::string& text) {
    std::istringstream in(text);
    importers::WeighingDays days(kToday, csv::SeveralADay::Mean, csv::WeightUnit::Stones);
    try {
        kind.read(in, days, {});
    } catch (const csv::EImportError&) {
        return;
    }
    Check(days.Finish(std::string(kind.program)));
}

void ReadAsCsv(const std::string& text, char decimalSeparator, const char* pattern) {
    std::istringstream in(text);
    csv::ReadSettings settings{decimalSeparator, pattern, csv::WeightUnit::Kilograms, kToday,
                               csv::SeveralADay::Earliest};
    try {
        Check(*csv::ReadCsv(in, settings));
    } catch (const csv::EImportError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const importers::ImportKind& kind : importers::ImportKinds()) {
        if (kind.read != nullptr) {
            ReadWith(kind, text);
        }
    }
    (void)importers::DetectImportKind(text);
    ReadAsCsv(text, '.', "M/d/yy");
    ReadAsCsv(text, ',', "dd.MM.yyyy");
    return 0;
}
