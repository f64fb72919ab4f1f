/*
 * Converts what importers hand on into csv::FileDays. Take, Refuse and Skip feed a
 * csv::DayCollector built from today and the several-a-day choice. Each weight is turned into
 * stored pounds by its own unit or else the given one. Finish returns the collected days tagged
 * with the program name, the units the file named and whether the given unit was used.
 */
#include "importers/weighingdays.h"

#include <algorithm>
#include <cmath>

#include "csv/csvreader.h"
#include "csv/weighttext.h"

namespace importers {

csv::WeightUnit CsvUnit(MassUnit unit) {
    switch (unit) {
        case MassUnit::Kilograms:
            return csv::WeightUnit::Kilograms;
        case MassUnit::Stones:
            return csv::WeightUnit::Stones;
        case MassUnit::Pounds:
            break;
    }
    return csv::WeightUnit::Pounds;
}

WeighingDays::WeighingDays(std::chrono::sys_days today, csv::SeveralADay several,
                           std::optional<csv::WeightUnit> given)
    : days_(today, several), given_(given) {}

void WeighingDays::Take(const Weighing& weighing) {
    // The other programs write 0 where nobody stood on the scale.
    if (weighing.value == 0) {
        // A weight of 0 is refused before the unit test, so a file holding only zeros never needs
        // a unit.
        return days_.Refuse(weighing.line, "weight 0 (no weighing)");
    }
    if (!std::isfinite(weighing.value)) {
        return days_.Refuse(weighing.line, "not a number");
    }
    std::optional<csv::WeightUnit> unit;
    if (weighing.unit) {
        unit = CsvUnit(*weighing.unit);
        Named(*unit);
    } else {
        // This is thrown rather than refused, so a single weighing without a unit ends the whole
        // import.
        if (!given_) {
            throw csv::EUnitNeeded(
                "The file does not say whether its weights are in pounds, kilograms or stones: "
                "the unit must be given");
        }
        unit = given_;
        tookGiven_ = true;
    }
    days_.Add(weighing.line, weighing.day, csv::StoredPoundsFrom(weighing.value, *unit),
              weighing.secondOfDay);
}

void WeighingDays::Refuse(std::size_t line, std::string reason) {
    days_.Refuse(line, std::move(reason));
}

void WeighingDays::Skip(std::size_t /*line*/) {}

void WeighingDays::Named(csv::WeightUnit unit) {
    // Each unit is recorded once, in the order it was first seen.
    if (std::find(named_.begin(), named_.end(), unit) == named_.end()) {
        named_.push_back(unit);
    }
}

csv::FileDays WeighingDays::Finish(std::string program) {
    // named_ is moved out here, so a second call to Finish would report no named units.
    csv::FileDays days = days_.Finish(csv::FileKind::OtherProgram);
    days.program = std::move(program);
    days.namedUnits = std::move(named_);
    days.tookUnitGiven = tookGiven_;
    return days;
}

}  // namespace importers
