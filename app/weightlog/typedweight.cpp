/*
 * Converts between stored pounds and display-unit text, and words the entry dialogs' messages.
 * Each weight shown or read back goes through the one-decimal format ###0.0.
 */
#include "weightlog/typedweight.h"

#include "core/givenweight.h"
#include "sysutils/exceptions.h"
#include "sysutils/numberformat.h"

std::string WeightInUnit(double pounds, units::UnitSystem unit) {
    if (unit == units::UnitSystem::Metric) {
        // Converted for display only; the stored value stays in pounds.
        return sysutils::FormatFloat("###0.0", pounds * units::kKilogramsPerPound) + " kg";
    }
    return sysutils::FormatFloat("###0.0", pounds) + " lb";
}

std::optional<double> PoundsOfTyped(const std::string& text, units::UnitSystem unit) {
    double pounds = 0;
    try {
        // Text that does not parse ends in the catch below as no weight.
        pounds = sysutils::StrToFloat(text);
        if (unit == units::UnitSystem::Metric) {
            // Through the one-decimal text, as the field reads it back.
            pounds = sysutils::StrToFloat(
                sysutils::FormatFloat("###0.0", pounds * units::kPoundsPerKilogram));
        }
    } catch (const sysutils::EConvertError&) {
        return std::nullopt;
    }
    // Checked after conversion, so a metric entry is judged in pounds: 68.1 kg becomes 150.2 lb
    // before the range test.
    if (!weights::InRange(pounds)) {
        return std::nullopt;
    }
    return pounds;
}

// The bounds are shown in the display unit, so the message names the range the user can type.
std::string NotAWeightMessage(const std::string& text, units::UnitSystem unit) {
    const bool metric = unit == units::UnitSystem::Metric;
    // The heaviest a metric entry can be: 453.3 kg gives 999.5 lb.
    const double heaviest = metric ? 453.3 : weights::kHeaviest;
    const double example = metric ? 68.5 : 150.5;
    const char* unitName = metric ? " kg" : " lb";
    return "'" + text + "' is not a weight. Type a weight from 0 to " +
           sysutils::FormatFloat("###0.0", heaviest) + unitName + ", like " +
           sysutils::FormatFloat("###0.0", example);
}

std::string FarWeightQuestion(double pounds, double lastPounds, units::UnitSystem unit) {
    return WeightInUnit(pounds, unit) + " is far from your last weight, " +
           WeightInUnit(lastPounds, unit) + ". Keep it?";
}
