#pragma once

#include <optional>

// Weights as the user gave them. Earlier versions carried a skipped day's
// weight through single precision, so a typed 150.3 may be stored as
// 150.300003051758; such a value is shown, offered and exported as the
// decimal the user typed. Plain arithmetic, no formatting.
namespace weights {

inline constexpr double kLightest = 0.0;
inline constexpr double kHeaviest = 999.5;

// Whether a stored weight lies in the range a log accepts.
bool InRange(double pounds);

// A stored weight that is exactly a widened float becomes the double of the
// shortest decimal that reads back to the same float; any other weight is
// returned as it is.
double GivenWeight(double stored);

// Whether weight differs from reference by more than 15 % of reference.
// Never for a reference that is no weight to compare with (0 or less, or
// out of range).
bool FarFrom(double weight, double reference);

// Of the weights on either side of a corrected entry (none where there is
// no entry or its weight cannot be compared), the one to name when the
// corrected weight is far from every one there is; nothing when it is near
// one of them or there is none.
std::optional<double> FarNeighbour(double weight, std::optional<double> before,
                                   std::optional<double> after);

}  // namespace weights
