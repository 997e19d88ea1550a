// Conversions of outside values as every gauge does them. Float-to-integer conversion is toward
// zero; a value that is not a number reads as 0 and one beyond the 32-bit range stops at its
// end. A value kept in a 32-bit float is rounded to the nearest float there, and one beyond the
// float range (infinity too) stops at its end, so no conversion is undefined.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

inline int32_t truncate_to_int32(double value) {
#if defined(__SSE2__)
    // The processor's own cut toward zero (both builds have SSE2) gives INT32_MIN for anything it
    // cannot hold and for a value that is not a number, so nearly every value takes one test.
    const int32_t cut = _mm_cvttsd_si32(_mm_set_sd(value));
    if (cut != INT32_MIN) return cut;
    if (value > 0) return INT32_MAX;
    if (value < 0) return INT32_MIN;
    return 0;
#else
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
#endif
}

// A 64-bit integer result brought back into 32 bits, stopping at either end.
inline int32_t saturate_to_int32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

inline float narrow_to_float(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Within the float range (which a value that is not a number is not) it is rounded.
    if (value > -kMax && value < kMax) return static_cast<float>(value);
    if (value >= kMax) return std::numeric_limits<float>::max();
    if (value <= -kMax) return -std::numeric_limits<float>::max();
    return 0.0f;
}

// The digit a drum window shows for `value` at the place `unit` (1000, 100, 10 ...): the value
// cut down to whole units, then its last digit. Negative values give negative digits, as fmod
// does, and a zero digit of a negative value is -0.
//
// That is fmod((value - fmod(value, unit)) / unit, 10), whose every step is exact: the whole
// units are the quotient truncated toward zero. Drums are drawn at every frame, so the quotient
// is worked out in integers wherever it fits them: a quotient rounded up to the next whole
// number is told by the sign of what it leaves and taken back by one.
inline double drum_digit_by_fmod(double value, double unit) {
    return std::fmod((value - std::fmod(value, unit)) / unit, 10);
}

inline double drum_digit(double value, double unit) {
    constexpr double kExactBelow = 4503599627370496.0;  // 2^52: every step exact
    if (!(value > -kExactBelow && value < kExactBelow) || !(unit >= 1 && unit <= 1000000) ||
        unit != static_cast<double>(static_cast<int64_t>(unit))) {
        return drum_digit_by_fmod(value, unit);
    }
    int64_t units = static_cast<int64_t>(value / unit);
    const double left = value - static_cast<double>(units) * unit;
    if (value >= 0 ? left < 0 : left > 0) units += value >= 0 ? -1 : 1;
    else if (value >= 0 ? left >= unit : left <= -unit) units += value >= 0 ? 1 : -1;
    const int64_t digit = units % 10;
    if (digit == 0) return units < 0 ? -0.0 : 0.0;
    return static_cast<double>(digit);
}

// The same for a value kept as a 32-bit whole number (and only for one: a double stays with
// the form above), where every step is exact in integers: the whole units are the quotient
// truncated toward zero, and a zero digit of a negative value is -0 here too.
template <std::same_as<int32_t> Whole>
double drum_digit(Whole value, int32_t unit) {
    if (unit < 1) return drum_digit(static_cast<double>(value), static_cast<double>(unit));
    const int32_t units = value / unit;
    const int32_t digit = units % 10;
    if (digit == 0) return units < 0 ? -0.0 : 0.0;
    return static_cast<double>(digit);
}

// A blink phase flips on each call, so a light that follows it blinks at half the rate it is
// drawn. Returns the phase as this call found it, 0 or 1; the light decides which half is lit.
inline int32_t flip_phase(int32_t& phase) {
    const int32_t found = phase == 0 ? 0 : 1;
    phase = found == 0 ? 1 : 0;
    return found;
}
