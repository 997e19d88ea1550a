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

// A double kept in a 32-bit float cell: one beyond the float range stops at its end, so no
// conversion is undefined; a value that is not a number stays one.
inline float narrow_to_float(double value) {
    constexpr double kLargest = 3.4028234663852886e38;  // the largest float
    if (value > kLargest) return static_cast<float>(kLargest);
    if (value < -kLargest) return static_cast<float>(-kLargest);
    return static_cast<float>(value);
}
