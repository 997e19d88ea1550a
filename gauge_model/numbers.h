// Float-to-integer conversion as every gauge does it: toward zero. A value that is not a number
// reads as 0 and one beyond the 32-bit range stops at its end, so no conversion is undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t truncate_to_int32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A double kept in a 32-bit float: one beyond the float's range stops at its end instead of
// overflowing the conversion; a value that is not a number stays one.
inline float saturate_to_float(double value) {
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (value > kFloatMax) return std::numeric_limits<float>::max();
    if (value < -kFloatMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}
