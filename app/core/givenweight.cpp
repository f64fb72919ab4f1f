/*
 * Implements the range check, the recovery of float-carried weights and the 15 % distance test
 * that picks which neighbour of a corrected entry to name. Comparable makes a neighbour that is
 * zero, negative or out of range count as absent rather than near.
 */
#include "core/givenweight.h"

#include <array>
#include <charconv>
#include <cmath>

namespace weights {

namespace {

constexpr double kFarShare = 0.15;

bool Comparable(double reference) {
    return InRange(reference) && reference > 0;
}

}  // namespace

bool InRange(double pounds) {
    return pounds >= kLightest && pounds <= kHeaviest;
}

double GivenWeight(double stored) {
    const auto narrow = static_cast<float>(stored);
    // Non-finite values and values a float cannot hold exactly come back untouched; only an
    // exactly widened float is rewritten.
    if (!std::isfinite(stored) || static_cast<double>(narrow) != stored) {
        return stored;
    }
    std::array<char, 64> text{};
    // to_chars with no format writes the shortest text that reads back to the same float, e.g.
    // 150.300003051758 gives "150.3", which from_chars then reads as the double 150.3.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), narrow);
    double given = stored;
    std::from_chars(text.data(), written.ptr, given);
    return given;
}

bool FarFrom(double weight, double reference) {
    return Comparable(reference) && std::fabs(weight - reference) > kFarShare * reference;
}

std::optional<double> FarNeighbour(double weight, std::optional<double> before,
                                   std::optional<double> after) {
    std::optional<double> named;
    // The first comparable neighbour that is near ends the search with nothing; otherwise the
    // first far one is named, the one before ahead of the one after.
    for (const std::optional<double>& side : {before, after}) {
        if (!side || !Comparable(*side)) {
            continue;
        }
        if (!FarFrom(weight, *side)) {
            return std::nullopt;
        }
        if (!named) {
            named = side;
        }
    }
    return named;
}

}  // namespace weights
