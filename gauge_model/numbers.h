// Float-to-integer conversion as every gauge does it: toward zero. A value that is not a number
// reads as 0 and one beyond the 32-bit range stops at its end, so no conversion is undefined.
#pragma once

#include <cmath>
#include <cstdint>

inline int32_t truncate_to_int32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A double stored in a 32-bit float cell: a finite value beyond the float range stops at its
// end instead of being undefined; NaN and the infinities stay what they are.
inline float saturate_to_float(double value) {
    constexpr double kLargest = 3.4028234663852886e38;  // FLT_MAX
    if (value > kLargest && std::isfinite(value)) return static_cast<float>(kLargest);
    if (value < -kLargest && std::isfinite(value)) return static_cast<float>(-kLargest);
    return static_cast<float>(value);
}

// A blink phase flips on each call, so a light that follows it blinks at half the rate it is
// drawn. Returns the phase as this call found it, 0 or 1; the light decides which half is lit.
inline int32_t flip_phase(int32_t& phase) {
    const int32_t found = phase == 0 ? 0 : 1;
    phase = found == 0 ? 1 : 0;
    return found;
}
