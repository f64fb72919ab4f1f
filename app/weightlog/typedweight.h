#pragma once

#include <optional>
#include <string>

#include "core/units.h"

// A weight typed into the entry dialogs, in the display unit: the pounds it
// stands for, and what the dialogs say about it. Plain C++, no Qt.

// The pounds to store for the text: as typed in pounds; in kilograms x 2.205
// rounded to a tenth, as the log keeps a metric entry. Nothing when the text
// is no number in the regional format or the pounds lie outside 0 to 999.5.
std::optional<double> PoundsOfTyped(const std::string& text, units::UnitSystem unit);

// "'abc' is not a weight. Type a weight from 0 to 999.5 lb, like 150.5", in
// the display unit, with the regional decimal separator.
std::string NotAWeightMessage(const std::string& text, units::UnitSystem unit);

// A weight to one decimal with its unit: "150.2 lb", "68.1 kg".
std::string WeightInUnit(double pounds, units::UnitSystem unit);

// "184.0 lb is far from your last weight, 150.2 lb. Keep it?", both in the
// display unit.
std::string FarWeightQuestion(double pounds, double lastPounds, units::UnitSystem unit);
