// What the autopilot controller's panel (apcontroller.cpp) and its per-frame mode logic
// (mode_logic.cpp) share inside the module: the simulation variables they read, the panel's
// own variables and its three sounds.
#pragma once

#include <cstdint>

#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/state/sound.h"

namespace tavel::autopilot {

// Simulation variables, one binding per token, refreshed right before use. A control that
// reads a value without refreshing it sees what the last refresh brought.
extern ModuleVar vertical_speed;        // 0x41: feet per minute times 1.30048
extern ModuleVar master;                // 0x67: the simulator's autopilot master, a flag
extern ModuleVar airspeed;              // 0x3D: indicated airspeed, knots
extern ModuleVar altitude;              // 0x4A: feet
extern ModuleVar display_switch;        // 0x3C: a simulator on/off state, 1 on
extern ModuleVar altimeter_setting;     // 0x4B: hectopascals
extern ModuleVar nav_signal;            // 0x31: above 10 counts as received
extern ModuleVar course_deviation;      // 0x28
extern ModuleVar glideslope_deviation;  // 0x29
extern ModuleVar nav_flags;             // 0x2E: integer; bit 7 set on a localizer
extern ModuleVar roll_value;            // 0x50: what the TURN knob's roll command drives
extern ModuleVar nav_hold_state;        // 0x69
extern ModuleVar heading_hold_state;    // 0x6A
extern ModuleVar approach_hold_state;   // 0x70
extern ModuleVar rnav_state;            // 0x350: switched by event 0x10347
extern ModuleVar watched_value;         // 0x26: integer; a change clicks
extern ModuleVar trim_position;         // 0x30F

// PITCH SELECTOR positions.
inline constexpr float kMachHold = 0, kIasHold = 1, kVertSpeed = 2, kGpExt = 3, kPitchHold = 4;
// NAV SELECTOR positions.
inline constexpr float kRnav = 0, kNavLoc = 1, kTurnKnobMode = 2, kIls = 3, kManGp = 4;

// The panel's own variables, read by no other gauge.
extern int32_t turn_knob_direction;  // 0 centred, 1 last turned up, 2 last turned down
extern int32_t fail_flash_request;   // 1 blinks the FAIL light
extern int32_t show_actual_vs;       // 1 after a capture: the thumbwheel shows actual climb
extern int32_t nav_beam_latch;       // 1 once a usable beam was in capture range

extern SoundSlot selector_sound;  // the knobs and the servo lever
extern SoundSlot click_sound;     // switches
extern SoundSlot trim_sound;      // pitch trim travel

// Whether an on/off token reads exactly 1.
inline bool is_on(const ModuleVar& var) { return var.current.number == 1.0; }

// The master is a flag token, read from its integer view like every flag: 1 on, 0 off.
inline bool master_on() { return master.current.integer == 1; }
inline bool master_off() { return master.current.integer == 0; }

// The vertical speed token refreshed and turned into feet per minute.
double take_vertical_speed();

inline void send(KeyEvent event, int32_t parameter = 1) {
    host::send_event(event, static_cast<uint32_t>(parameter));
}

// The per-frame mode logic, run at the gauge's draw service before its elements are drawn.
void run_mode_logic(GaugeHeader& gauge);

}  // namespace tavel::autopilot
