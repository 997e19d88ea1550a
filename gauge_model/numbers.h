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

// The digit a drum window shows for `value` at the place `unit` (1000, 100, 10 ...): the value
// cut down to whole units, then its last digit. Negative values give negative digits, as fmod
// does.
inline double drum_digit(double value, double unit) {
    return std::fmod((value - std::fmod(value, unit)) / unit, 10);
}
