#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "csv/filedays.h"
#include "importers/weighings.h"

// Turns what a reader of another program's export hands on into the days
// an import plans with: each weight in pounds, by its own unit or else the
// one the user gave, under the rules a log sets for any file, and one
// weight a day chosen as the user asked.
namespace importers {

csv::WeightUnit CsvUnit(MassUnit unit);

class WeighingDays : public WeighingSink {
public:
    // given: the unit of weights the file does not name; a weighing without
    // one throws csv::EUnitNeeded when it is nothing.
    WeighingDays(std::chrono::sys_days today, csv::SeveralADay several,
                 std::optional<csv::WeightUnit> given);

    void Take(const Weighing& weighing) override;
    void Refuse(std::size_t line, std::string reason) override;
    void Skip(std::size_t line) override;

    csv::FileDays Finish(std::string program);

private:
    void Named(csv::WeightUnit unit);

    csv::DayCollector days_;
    std::optional<csv::WeightUnit> given_;
    std::vector<csv::WeightUnit> named_;
    bool tookGiven_ = false;
};

}  // namespace importers
