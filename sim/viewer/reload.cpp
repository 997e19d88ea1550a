/*
 * Polls file times and sizes to tell which modules were rebuilt, and swaps a module by taking its
 * gauges out, reloading it and adding them back. The two steps share only the module's name. Gauge
 * placements are copied out first, so they outlive the gauges they came from.
 */
#include "sim/viewer/reload.h"

#include <filesystem>
#include <system_error>

namespace sim::viewer {

namespace {

bool listed(const std::vector<PlacedGauge>& placed, const std::string& id) {
    for (const PlacedGauge& p : placed) {
        if (p.id == id) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> ModuleWatch::changed(const Host& host) {
    std::vector<std::string> changed;
    // Entries are not erased, so a module the host has lost keeps its last path.
    for (const auto& [name, module] : host.modules()) seen_[name].path = module->path;
    for (auto& [name, s] : seen_) {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(s.path, ec);
        if (ec) continue;  // gone for a moment while it is rebuilt
        const uintmax_t size = std::filesystem::file_size(s.path, ec);
        if (ec) continue;
        const Stamp now{static_cast<int64_t>(time.time_since_epoch().count()), size};
        if (!s.looked) {
            s.loaded = s.last = now;
            s.looked = true;
            continue;
        }
        // With stamp A loaded, a look that finds B only stores it as last; a second look finding B
        // reports the module and makes B the loaded stamp, so it is told once.
        if (!(now == s.loaded) && now == s.last) {
            changed.push_back(name);
            s.loaded = now;
        }
        s.last = now;
    }
    return changed;
}

bool reload_gauges(Host& host, const std::string& module, std::string* error,
                   std::vector<PlacedGauge>* waiting) {
    std::vector<PlacedGauge> placed = waiting ? *waiting : std::vector<PlacedGauge>();
    for (const auto& g : host.gauges()) {
        if (g->module->name != module || listed(placed, g->id)) continue;
        placed.push_back({g->id, g->header->name ? g->header->name : "", g->x, g->y, g->width,
                          g->height, g->window});
    }
    if (waiting) *waiting = placed;
    for (const PlacedGauge& p : placed) {
        if (host.gauge(p.id) != nullptr) host.remove_gauge(p.id);
    }
    if (host.module(module) != nullptr && !host.reload_module(module, error)) return false;
    for (const PlacedGauge& p : placed) {
        // On failure part way *waiting still lists them all, and the next try removes those
        // already placed before adding each again.
        GaugeInstance* g = host.add_gauge(module, p.gauge, p.id, error);
        if (g == nullptr) return false;
        g->x = p.x;
        g->y = p.y;
        g->width = p.width;
        g->height = p.height;
        g->window = p.window;
    }
    if (waiting) waiting->clear();
    return true;
}

}  // namespace sim::viewer
