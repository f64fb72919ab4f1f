/*
 * Picks the lit light from the series' slopes at offsets 0 to 3 and gives each light a brush
 * colour. Only the lit light gets its bright colour, and the others get dark ones. The first slope
 * that does not rise decides: offset 0 gives green, offsets 1 to 3 give yellow, and none gives
 * red.
 */
#include "analysis/trafficlight.h"

#include <cstddef>

#include "analysis/lineartrend.h"

namespace {

constexpr std::size_t kWindowOffsets = 4;

}  // namespace

TrafficLight LitLight(std::span<const float> series) {
    if (Slope(series, 0) <= 0.0F) {
        return TrafficLight::Green;
    }
    for (std::size_t offset = 1; offset < kWindowOffsets; ++offset) {
        if (Slope(series, offset) <= 0.0F) {
            return TrafficLight::Yellow;
        }
    }
    return TrafficLight::Red;
}

LightColours ColoursOf(TrafficLight light) {
    switch (light) {
        case TrafficLight::Green:
            return {clMaroon, clOlive, clLime};
        case TrafficLight::Red:
            return {clRed, clOlive, clTeal};
        case TrafficLight::Yellow:
            break;
    }
    return {clMaroon, clYellow, clTeal};
}

LightColours DarkLights() {
    return {clMaroon, clOlive, clTeal};
}
