// CockpitState: the main module's block of 32-bit cells, shared by its 40 gauges. Each cell is
// an integer or a float, fixed per cell, and is 0 when the module loads. Gauges reach a cell
// through its named constant; the index is kept only for cross-reference.
#pragma once

#include <cstdint>

namespace cockpit {

struct IntCell {
    int index;
};
struct FloatCell {
    int index;
};

union Cell {
    int32_t integer;
    float real;
};

inline constexpr int kCellCount = 155;  // indices 5 to 154 are used

// The block itself, module-wide storage.
extern Cell cells[kCellCount];

inline int32_t& cell(IntCell c) { return cells[c.index].integer; }
inline float& cell(FloatCell c) { return cells[c.index].real; }

// Communication radio heads.
inline constexpr IntCell com1_left_last_digit{11};
inline constexpr IntCell com2_left_last_digit{12};
inline constexpr IntCell com1_right_last_digit{72};
inline constexpr IntCell com2_right_last_digit{76};
inline constexpr IntCell com1_left_third_decimal{81};
inline constexpr IntCell com2_left_third_decimal{82};
inline constexpr IntCell com1_right_third_decimal{90};
inline constexpr IntCell com2_right_third_decimal{96};

}  // namespace cockpit
