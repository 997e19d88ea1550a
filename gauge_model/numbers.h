// Conversions of outside values as every gauge does them. Float-to-integer conversion is toward
// zero; a value that is not a number reads as 0 and one beyond the 32-bit range stops at its
// end. A value kept in a 32-bit float is rounded to the nearest float there, and one beyond the
// float range (infinity too) stops at its end, so no conversion is undefined.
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

// A 64-bit integer result brought back into 32 bits, stopping at either end.
inline int32_t saturate_to_int32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

inline float narrow_to_float(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value)) return 0.0f;
    if (value >= kMax) return std::numeric_limits<float>::max();
    if (value <= -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

// The digit a drum window shows for `value` at the place `unit` (1000, 100, 10 ...): the value
// cut down to whole units, then its last digit. Negative values give negative digits, as fmod
// does.
inline double drum_digit(double value, double unit) {
    return std::fmod((value - std::fmod(value, unit)) / unit, 10);
}
