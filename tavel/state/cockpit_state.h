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

// Autopilot controller: the panel's selections and the mode logic's working values.
inline constexpr FloatCell alt_preselect_hundreds{5};
inline constexpr FloatCell alt_preselect_auto{8};
inline constexpr IntCell loc_tracking{13};
inline constexpr FloatCell ap_servos_engaged{23};
inline constexpr FloatCell alt_preselect_step_ft{24};
inline constexpr FloatCell preselect_baro_hpa{30};
inline constexpr FloatCell vertical_speed_kfpm{34};
inline constexpr FloatCell alt_capture_holdoff{40};
inline constexpr FloatCell vs_wheel_position{41};
inline constexpr FloatCell alt_capture_error_ft{49};
inline constexpr IntCell nav_is_localizer{52};
inline constexpr FloatCell nav_deviation_abs{55};
inline constexpr FloatCell ias_hold_base_vs_fpm{56};
inline constexpr FloatCell nav_selector{59};
inline constexpr FloatCell hdg_sel_on{60};
inline constexpr IntCell alt_preselect_display{65};
inline constexpr FloatCell alt_preselect_ft{68};
inline constexpr FloatCell pitch_selector{69};
inline constexpr IntCell preselect_baro_display{73};
inline constexpr IntCell alt_target_ft{75};
inline constexpr FloatCell turn_knob_abs{79};
inline constexpr FloatCell turn_knob{83};
inline constexpr FloatCell vertical_speed_fpm{97};
inline constexpr FloatCell trim_click_ref{98};
inline constexpr FloatCell vs_target_fpm{104};
inline constexpr IntCell watched_value_last{111};
inline constexpr IntCell baro_correction_ft{119};
inline constexpr IntCell fail_flash_phase{120};
inline constexpr FloatCell glideslope_deviation_abs{121};
inline constexpr FloatCell ias_hold_vs_cmd_fpm{126};
inline constexpr FloatCell ias_hold_ref_kt{129};
inline constexpr FloatCell turn_knob_cmd{140};
inline constexpr IntCell ap_forced_off_latch{148};
inline constexpr FloatCell alt_preselect_locked{150};
inline constexpr FloatCell alt_auto_last{154};

}  // namespace cockpit
