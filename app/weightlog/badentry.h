#pragma once

#include <cmath>

// Whether a stored number is a weight the log can hold: another tool may
// have written a negative one, a huge one, or no number at all.
inline bool IsWeight(double pounds) {
    return std::isfinite(pounds) && pounds >= 0.0 && pounds <= 999.5;
}
