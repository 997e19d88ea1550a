// Float-to-integer conversion as every gauge does it: toward zero. A value that is not a number
// reads as 0 and one beyond the 32-bit range stops at its end, so no conversion is undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The value is first held at double precision: the 32-bit Windows build computes on the x87
// unit, which keeps a product such as 20 x -0.3 at 80 bits (-5.99999...) where a double is -6
// exactly, and the two builds would then truncate to different integers.
inline double at_double_precision(double value) {
    volatile double held = value;
    return held;
}

inline int32_t truncate_to_int32(double computed) {
    const double value = at_double_precision(computed);
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A 64-bit integer result brought back into 32 bits, stopping at either end.
inline int32_t saturate_to_int32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A double kept as a 32-bit float: beyond the float's range it stops at the largest float of
// that sign instead of leaving the range undefined; NaN stays NaN.
inline float narrow_to_float(double computed) {
    const double value = at_double_precision(computed);
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::max();
    if (value < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}
