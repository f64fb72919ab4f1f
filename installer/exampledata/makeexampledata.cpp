// makeexampledata <entries.csv> <folder>: writes the example weight log
// "Example Data.db" with its index "Example Data.PX" into the folder, from a
// plain CSV file of ISO dates and weights in pounds under the header
// "DATE,WEIGHT". The file is read by the program's own CSV reader and the log
// made by its own engine, so it is exactly what the program reads and writes.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "csv/csvreader.h"
#include "db/paradox/paradoxengine.h"

namespace {

// The example's dates are fixed: none may be refused for lying after the
// day the installer is built.
constexpr std::chrono::sys_days kLastDay = std::chrono::year{9999} / 12 / 31;

// Every line must be an entry of its own date: the example has no faults.
csv::FileDays ReadEntries(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    csv::ReadSettings settings;
    settings.unit = csv::WeightUnit::Pounds;
    settings.today = kLastDay;
    csv::FileDays days = *csv::ReadCsv(in, settings);
    if (!days.badLines.empty()) {
        const csv::BadLine& bad = days.badLines.front();
        throw std::runtime_error(file.string() + ", line " + std::to_string(bad.line) + ": " +
                                 bad.reason);
    }
    if (days.repeatedDates != 0) {
        throw std::runtime_error(file.string() + ": a date has more than one entry");
    }
    return days;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: makeexampledata <entries.csv> <folder>\n";
        return 2;
    }
    try {
        const csv::FileDays entries = ReadEntries(argv[1]);
        const std::string log = (std::filesystem::path(argv[2]) / "Example Data.db").string();
        db::paradox::ParadoxEngine engine;
        engine.create(log, {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Number, 0}},
                      {{"PRIMARY", {"DATE"}, true, true}});
        auto table = engine.open(log);
        for (const csv::LogEntry& entry : entries.days) {
            table->insert({db::ToEngineDate(entry.date), entry.pounds});
        }
        table->save();
    } catch (const std::exception& error) {
        std::cerr << "makeexampledata: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
