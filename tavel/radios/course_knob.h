// The knobs that set a heading or a course: the heading-marker knob of the radio indicators and
// the three selector knobs. The right button turns 10 degrees, the left 1; any other flags word
// (a repeat the host marks as such) turns nothing and hands the value on unchanged. Turning up
// past 360 comes round by 360, turning down below 0 likewise; exactly 360 stays.
#pragma once

#include <cstdint>

#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"

namespace course_knob {

enum Turn { Down = -1, Up = 1 };

inline int32_t turned(double value, uint32_t mouse_flags, Turn turn) {
    // Worked in 64 bits: a value at either end of the 32-bit range still turns without
    // overflowing, and the wrap brings it back inside.
    int64_t degrees = truncate_to_int32(value);
    if (mouse_flags == MouseRight) degrees += 10 * turn;
    if (mouse_flags == MouseLeft) degrees += 1 * turn;
    if (turn == Up && degrees > 360) degrees -= 360;
    if (turn == Down && degrees < 0) degrees += 360;
    return static_cast<int32_t>(degrees);
}

}  // namespace course_knob
