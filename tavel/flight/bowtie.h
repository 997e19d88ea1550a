// What the bow-tie warning panels (bowtie.cpp) and their push buttons (bowtie_buttons.cpp)
// share inside the module: the simulation variables they read, refreshed by the panels and the
// reset buttons alike so that a press works with the values of its own frame.
#pragma once

#include "gauge_model/gauge_model.h"

namespace tavel::warnings {

struct WarningInputs {
    ModuleVar power;         // 0x16C: instrument power, 0 off
    ModuleVar quiet_state;   // 0x3C: an on/off state; SPEED watches it, it ends the heading fault
    ModuleVar airspeed;      // 0x3D: indicated airspeed, knots
    ModuleVar master;        // 0x67: the simulator's autopilot master, a flag
    ModuleVar throttle;      // 0x7B: the on/off state THROTTLE watches
    ModuleVar heading;       // 0x51: degrees
    ModuleVar altitude;      // 0x4A: feet
    ModuleVar fault_speed;   // 0x157: inputs of the scripted heading fault
    ModuleVar fault_from;    // 0x158
};
extern WarningInputs inputs;

// Tokens 0x16C, 0x3C, 0x3D, 0x67, 0x7B, 0x51 and 0x4A, as the panels and the resets refresh them.
void refresh_warning_inputs();

inline bool powered() { return !reads(inputs.power, 0); }
// The master is a flag token, read from its integer view: 1 on, 0 off.
inline bool master_on() { return inputs.master.current.integer == 1; }
inline bool master_off() { return inputs.master.current.integer == 0; }

}  // namespace tavel::warnings
