// Module values outside the cell block that more than one gauge of the main module uses. Like
// the cells they are module-wide, live as long as the module and start from the values below
// at every load.
#pragma once

#include <cstdint>

#include "tavel/state/sound.h"

namespace cockpit {

// First ADF head, shared by adf1 and adf1FS2002: which window is active (0 left, 1 right), the
// mode switch the radio indicators read, the drums of both windows and, per gauge and window,
// the direction of the last tenths step on the active window.
struct AdfDigits {
    int32_t thousands;
    int32_t hundreds;
    int32_t tens;
    int32_t units;
    int32_t tenths;
};
enum AdfHead { Adf1Head = 0, Adf1FS2002Head = 1 };
enum AdfWindow { AdfLeftWindow = 0, AdfRightWindow = 1 };
extern int32_t adf1_selector;           // 0
extern int32_t adf1_mode_switch;        // 1
extern AdfDigits adf1_left_digits;      // 000.0
extern AdfDigits adf1_right_digits;     // 348.0 kHz
extern int32_t adf1_tenths_step[2][2];  // [AdfHead][AdfWindow], all 0

// Second ADF head's mode switch, read by the radio indicators.
extern int32_t adf2_mode_switch;  // 1

// The click shared by the three ADF heads: one slot.
extern SoundSlot adf_click;

// The scripted heading fault, set by vesk2 and the bow-tie panels.
extern int32_t heading_flag_latch;

// Between the autopilot controller and the altitude alerters.
extern double alt_captured;             // 1 once the preselected altitude was captured
extern double alerter_target_ft;        // the altitude the alerters compare with
extern double alt_auto_armed;           // 1 while the preselect AUTO switch is on
extern double alerter_press_countdown;  // frames left after an alerter press

// 0 while the autopilot master is on; a master-off while it is 0 is a disconnect warning.
extern int32_t ap_disconnect_acknowledged;

// The two bow-tie warning panels, their lamp test and resets.
extern int32_t heading_flag_acknowledged;
extern int32_t throttle_warning_acknowledged;
extern int32_t speed_cue;
extern int32_t speed_cue_acknowledged;
extern int32_t bowtie_test_on;

}  // namespace cockpit
