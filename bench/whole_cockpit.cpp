/*
 * Fills one host with the panel's gauges and those of every loadable module in the gauges folder.
 * The panel file is read first, because its gauge list decides which module gauges the first round
 * leaves to place_panel. The other gauges go in before the panel's own, and one frame runs last.
 * Between later frames, climb_step changes the world's values.
 */
#include "bench/whole_cockpit.h"

#include <dirent.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace bench {
namespace {

// Every module file of the gauges folder, by name, in name order.
std::vector<std::string> module_names(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string file = e->d_name;
            if (file.size() > 3 && file.compare(file.size() - 3, 3, ".so") == 0) {
                names.push_back(file.substr(0, file.size() - 3));
            }
        }
        closedir(d);
    }
    // readdir promises no order, so sorting keeps the gauges' order the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

using GaugeKey = std::pair<std::string, std::string>;  // module, gauge

// Every gauge the modules' linkages list; files that are no gauge module are passed over.
std::vector<GaugeKey> every_gauge(sim::Host& host) {
    std::vector<GaugeKey> all;
    for (const std::string& name : module_names(COCKPIT_GAUGE_DIR)) {
        std::string error;
        const sim::LoadedModule* m = host.load_module(name, &error);
        if (m == nullptr || m->linkage == nullptr || m->linkage->gauges == nullptr) continue;
        for (GaugeHeader** g = m->linkage->gauges; *g != nullptr; ++g) {
            if ((*g)->name != nullptr) all.emplace_back(name, (*g)->name);
        }
    }
    return all;
}

}  // namespace

WholeCockpit::WholeCockpit(int copies) {
    std::string error;
    std::vector<std::string> problems;
    // Returning here leaves ok false and the host without gauges.
    if (!sim::load_panel(COCKPIT_SOURCE_DIR "/panels/cockpit/panel.cfg", &panel, &error)) return;
    std::set<GaugeKey> on_panel;
    for (const sim::PanelWindow& w : panel.windows) {
        for (const sim::PanelGauge& g : w.gauges) on_panel.emplace(g.module, g.gauge);
    }
    const std::vector<GaugeKey> all = every_gauge(host);
    for (int copy = 0; copy < copies; ++copy) {
        // With copies = 2, round 0 keeps the plain names and round 1 adds "#2".
        const std::string suffix = copy == 0 ? "" : "#" + std::to_string(copy + 1);
        for (const GaugeKey& g : all) {
            // The panel's own gauges are placed from the panel, once; further copies beside it.
            if (copy == 0 && on_panel.count(g) != 0) continue;
            host.add_gauge(g.first, g.second, g.second + suffix, &error);
        }
    }
    ok = sim::place_panel(panel, host, &problems) > 0 && problems.empty();
    host.run_frame();
}

// The caller keeps the vertical speed between calls. From 0 it rises by 150 a call to 5100, the
// first value above 5000, and the next call drops it to -5000.
void climb_step(sim::Host& host, double* vertical_speed) {
    *vertical_speed = *vertical_speed > 5000 ? -5000 : *vertical_speed + 150;
    host.world().set(0x41, *vertical_speed / 60.0);
    host.world().set(0x4A, host.world().number(0x4A) + 10);
}

}  // namespace bench
