// The whole cockpit for the benchmarks: the bundled panel's windows and gauges, and beside them
// every other gauge of every module found in the gauges folder (read from the modules'
// linkages), so the benchmarks cover whatever instruments are built when they run. `copies`
// places every gauge that many times over, for the cost's growth with the number of gauges.
#pragma once

#include <string>

#include "sim/host.h"
#include "sim/panel_file.h"

namespace bench {

struct WholeCockpit {
    sim::Host host{{COCKPIT_GAUGE_DIR, COCKPIT_SIM_FOLDER}};
    sim::PanelConfig panel;
    bool ok = false;
    explicit WholeCockpit(int copies = 1);
    int gauges() const { return static_cast<int>(host.gauges().size()); }
};

// The climb the typical picture shows: the vertical-speed needle and the altimeter move.
void climb_step(sim::Host& host, double* vertical_speed);

}  // namespace bench
