// The digits of an ADF frequency window and how its knobs turn them: tens and units wrap 0 to
// 9 on their own; the hundreds carry into the thousands within the head's range, 100.0 kHz to
// the top hundred with thousands 1 (1799.5 or 1699.5 kHz), going round at either end; the
// tenths push toggles between .0 and .5.
#pragma once

#include <cstdint>

#include "tavel/state/shared_values.h"

namespace adf_digits {

using cockpit::AdfDigits;

enum Knob { Hundreds = 0, Tens = 1, Units = 2 };
enum Turn { Up = 0, Down = 1 };

inline void hundreds_up(AdfDigits& d, int32_t top) {
    d.hundreds += 1;
    if (d.thousands == 1 && d.hundreds > top) {
        d.hundreds = 1;
        d.thousands = 0;
    } else if (d.thousands == 0 && d.hundreds > 9) {
        d.hundreds = 0;
        d.thousands = 1;
    }
}

inline void hundreds_down(AdfDigits& d, int32_t top) {
    if (d.thousands == 0 && d.hundreds == 1) {
        d.hundreds = top;
        d.thousands = 1;
        return;
    }
    d.hundreds -= 1;
    if (d.hundreds < 0) {
        d.hundreds = 9;
        d.thousands = 0;
    }
}

// A drum that goes round by itself: 9 up is 0, 0 down is 9.
inline void wrap_digit(int32_t& digit, Turn turn) {
    digit += turn == Up ? 1 : -1;
    if (digit > 9) digit = 0;
    if (digit < 0) digit = 9;
}

inline void turn(AdfDigits& d, Knob knob, Turn turn, int32_t top) {
    switch (knob) {
        case Hundreds:
            if (turn == Up) hundreds_up(d, top);
            else hundreds_down(d, top);
            break;
        case Tens: wrap_digit(d.tens, turn); break;
        case Units: wrap_digit(d.units, turn); break;
    }
}

inline void toggle_half(AdfDigits& d) { d.tenths = d.tenths == 0 ? 5 : 0; }

// The window as the first receiver's events take it: hundreds, tens, units and tenths packed
// four bits a digit, the thousands left to the event chosen.
inline int32_t packed(const AdfDigits& d) {
    return d.hundreds * 0x1000 + d.tens * 0x100 + d.units * 0x10 + d.tenths;
}

// The window in tenths of a kilohertz, as the second receiver takes it.
inline int32_t tenths_khz(const AdfDigits& d) {
    return d.thousands * 10000 + d.hundreds * 1000 + d.tens * 100 + d.units * 10 + d.tenths;
}

}  // namespace adf_digits
