// Module values outside the cell block that more than one gauge of the main module reads or
// writes. Each is 0 when the module loads.
#pragma once

#include <cstdint>

namespace cockpit {

// Altitude preselect and the altitude alerters.
extern double alt_captured;             // 1 once the preselected altitude was captured
extern double alerter_target_ft;        // the altitude the alerters compare with
extern double alt_auto_armed;           // 1 while the preselect's AUTO is on, 0 while MAN
extern double alerter_press_countdown;  // frames left after an altitude alerter was pressed

// 0 while the autopilot master is on; left 0 after the master goes off, it is a disconnect the
// bow-tie lights show until reset.
extern int32_t ap_disconnect_acknowledged;

}  // namespace cockpit
