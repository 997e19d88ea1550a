// CockpitState: the main module's block of 32-bit cells, shared by its 40 gauges. Each cell is
// an integer or a float, fixed per cell, and is 0 when the module loads. Gauges reach a cell
// through its named constant; the index is kept only for cross-reference.
#pragma once

#include <cstdint>

namespace cockpit {

// The index is wrapped in a type of its own so that the overloads of cell() pick the union member
// at compile time. An IntCell can't be passed where a FloatCell is wanted, so a cell's kind is
// settled once, where its constant is declared. Two constants must not carry the same index, or a
// write through one changes the other.
struct IntCell {
    int index;
};
// Same layout as IntCell but a distinct type: cell(vesk_click_ref) gives a float& to
// cells[51].real.
struct FloatCell {
    int index;
};

// Both members lie on the same four bytes. Writing 1.0f and reading the integer gives 1065353216,
// not 1, so a cell has to be read as the kind it was written. Zero bits mean 0 in both kinds,
// which lets one zeroed block serve integers and floats alike.
union Cell {
    int32_t integer;
    float real;
};

// The highest index named below is 154, so 155 cells just hold it. A constant with index 155 or
// above needs this count raised first, because cell() indexes the array without a range check.
inline constexpr int kCellCount = 155;  // indices 5 to 154 are used

// The block itself, module-wide storage.
extern Cell cells[kCellCount];

// Returns a reference into the shared block, so an assignment is seen at once by whatever reads
// the cell next. Assigning a double drops its fraction toward zero: 1234.9 is stored as 1234.
inline int32_t& cell(IntCell c) { return cells[c.index].integer; }
// A double assigned here is rounded to float. Code that later compares against the cell should
// narrow its own value first, as click_on_change does; otherwise 0.1 would differ from the stored
// 0.1f on each frame and click every time.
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

// First ADF head (adf1 and adf1FS2002 share it).
inline constexpr IntCell adf1_right_packed{54};
inline constexpr IntCell adf1_left_packed{102};

// Second ADF head.
inline constexpr IntCell adf2_left_tenths{89};
inline constexpr IntCell adf2_right_tenths{118};

// Captain's radio indicator vesk.
inline constexpr IntCell vesk_heading_marker{9};
inline constexpr IntCell vesk_dme1_hundreds_int{17};
// A drum's cells can't be reached by counting up from the hundreds cell: index 18, between this
// one and the hundreds at 17, is epr2_upper. The indicator lists each cell by name in kIndicators
// instead.
inline constexpr IntCell vesk_dme1_tens_int{19};
inline constexpr IntCell vesk_dme1_units_int{20};
inline constexpr FloatCell vesk_dme2_hundreds_digit{45};
inline constexpr FloatCell vesk_dme2_tens_digit{47};
inline constexpr FloatCell vesk_dme2_units_digit{48};
// Starts at 0, so a first watched value other than 0 already counts as a change and clicks once.
inline constexpr FloatCell vesk_click_ref{51};
// Drum positions carry over from frame to frame: roll_drum starts from the last one, and while the
// distance is negative dme_drum returns the stored position without writing, so the drum stands
// still.
inline constexpr FloatCell vesk_dme2_hundreds_pos{61};
inline constexpr FloatCell vesk_dme2_tens_pos{62};
inline constexpr FloatCell vesk_dme2_units_pos{63};
inline constexpr FloatCell vesk_dme1_hundreds_pos{107};
inline constexpr FloatCell vesk_dme1_tens_pos{108};
inline constexpr FloatCell vesk_dme1_units_pos{109};
inline constexpr IntCell vesk_dme2_hundreds_int{113};
inline constexpr IntCell vesk_dme2_tens_int{114};
inline constexpr IntCell vesk_dme2_units_int{115};
inline constexpr FloatCell vesk_dme1_hundreds_digit{133};
inline constexpr FloatCell vesk_dme1_tens_digit{134};
inline constexpr FloatCell vesk_dme1_units_digit{135};

// First officer's radio indicator vesk2.
inline constexpr IntCell vesk2_heading_marker{6};
// Float copy of vesk2_card_int, written at each call of vesk2's compass_card but shown only while
// the heading-flag latch is 1.
inline constexpr FloatCell vesk2_card_deg{26};
// The first officer's drums read the same two distance tokens as the captain's, but their
// positions are kept apart, so each indicator rolls its own drums.
inline constexpr FloatCell vesk2_dme2_hundreds_pos{37};
inline constexpr FloatCell vesk2_dme2_tens_pos{38};
inline constexpr FloatCell vesk2_dme2_units_pos{39};
inline constexpr FloatCell vesk2_dme1_hundreds_digit{42};
inline constexpr FloatCell vesk2_dme1_tens_digit{43};
inline constexpr FloatCell vesk2_dme1_units_digit{44};
inline constexpr FloatCell vesk2_dme1_hundreds_pos{91};
inline constexpr FloatCell vesk2_dme1_tens_pos{92};
inline constexpr FloatCell vesk2_dme1_units_pos{93};
inline constexpr FloatCell vesk2_dme2_hundreds_digit{122};
inline constexpr FloatCell vesk2_dme2_tens_digit{123};
inline constexpr FloatCell vesk2_dme2_units_digit{124};
inline constexpr IntCell vesk2_dme1_hundreds_int{142};
inline constexpr IntCell vesk2_dme1_tens_int{143};
inline constexpr IntCell vesk2_dme1_units_int{144};
// The heading plus 16, truncated and then wrapped at 360: 350.7 gives 366.7, then 366, then 6.
inline constexpr IntCell vesk2_card_int{147};
inline constexpr IntCell vesk2_dme2_hundreds_int{151};
inline constexpr IntCell vesk2_dme2_tens_int{152};
inline constexpr IntCell vesk2_dme2_units_int{153};

// Navigation selectors.
inline constexpr IntCell vobi1_course{27};
inline constexpr IntCell vobi2_course{33};
inline constexpr IntCell hselnav_marker{87};

// Marker lights: each lamp-test timer counts one lamp's state.
inline constexpr IntCell omi2_test_0{35};
// Lines in this group run by index, not by lamp, so go by the number in the name.
inline constexpr IntCell omi_test_0{36};
inline constexpr IntCell omi_test_2{53};
inline constexpr IntCell omi2_test_2{84};
inline constexpr IntCell omi2_test_1{106};
inline constexpr IntCell omi_test_1{141};

// Autopilot controller panel and mode logic.
inline constexpr FloatCell alt_preselect_hundreds{5};
inline constexpr FloatCell alt_preselect_auto{8};
inline constexpr IntCell loc_tracking{13};
// A float although it reads like a switch. Assigning 1 through cell() converts it to 1.0f; writing
// 1 to the union's integer member would leave a tiny fraction instead.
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
// Truncation goes toward zero on both sides, so -0.9 is stored as 0, not -1.
inline constexpr IntCell baro_correction_ft{119};
inline constexpr IntCell fail_flash_phase{120};
inline constexpr FloatCell glideslope_deviation_abs{121};
inline constexpr FloatCell ias_hold_vs_cmd_fpm{126};
inline constexpr FloatCell ias_hold_ref_kt{129};
inline constexpr FloatCell turn_knob_cmd{140};
inline constexpr IntCell ap_forced_off_latch{148};
inline constexpr FloatCell alt_preselect_locked{150};
inline constexpr FloatCell alt_auto_last{154};

// Altitude alerters.
inline constexpr FloatCell alerter2_error_ft{21};
inline constexpr IntCell alerter1_flash_phase{28};
inline constexpr FloatCell alerter1_error_ft{78};
inline constexpr FloatCell alerter1_band_ft{86};
inline constexpr FloatCell alerter2_gs_deviation_abs{99};
// A float counts whole numbers exactly up to 16777216; adding 1 there no longer changes it.
inline constexpr FloatCell alerter1_press_frames{101};
inline constexpr FloatCell alerter2_band_ft{112};
inline constexpr IntCell alerter2_flash_phase{116};
inline constexpr FloatCell alerter2_press_frames{125};
inline constexpr FloatCell alerter1_gs_deviation_abs{136};

// EPR gauges.
inline constexpr FloatCell epr2_lower{10};
inline constexpr FloatCell epr2_upper{18};
inline constexpr FloatCell epr2_temperature{64};
inline constexpr FloatCell epr1_temperature{66};
inline constexpr FloatCell epr1_value{95};
inline constexpr FloatCell epr1_upper{127};
inline constexpr FloatCell epr2_value{132};
inline constexpr FloatCell epr1_lower{149};

// Engine starter switches: engine speed in percent.
inline constexpr FloatCell starter1_engine_pct{67};
inline constexpr FloatCell starter2_engine_pct{128};

// Oil pressure and quantity gauges.
inline constexpr FloatCell oil_press2_target{7};
inline constexpr FloatCell oil_qty1_target{16};
inline constexpr FloatCell oil_qty2_target{22};
inline constexpr FloatCell oil_press1_shown{137};
inline constexpr FloatCell oil_press2_shown{138};
inline constexpr FloatCell oil_press1_target{139};
inline constexpr FloatCell oil_qty1_shown{145};
inline constexpr FloatCell oil_qty2_shown{146};

// Airspeed indicators.
inline constexpr FloatCell ias2_mach_disc_deg{80};
inline constexpr FloatCell ias1_mach_disc_deg{130};

// Three-digit readout.
inline constexpr IntCell readout_value{105};

}  // namespace cockpit
