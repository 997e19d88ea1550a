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

inline float narrow_to_float(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value)) return 0.0f;
    if (value >= kMax) return std::numeric_limits<float>::max();
    if (value <= -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

// The digit in `place` (0 units, 1 tens, 2 hundreds, 3 thousands) of a value shown in a window
// or on a drum: ((x - (x mod 10^k)) / 10^k) mod 10, with floating-point remainders, so a
// negative value gives a negative digit just as integer division and remainder would.
inline double decimal_digit(double value, int place) {
    constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000};
    const double power = kPowers[place < 0 ? 0 : place > 5 ? 5 : place];
    return std::fmod((value - std::fmod(value, power)) / power, 10.0);
}
