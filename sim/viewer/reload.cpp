#include "sim/viewer/reload.h"

#include <filesystem>
#include <system_error>

namespace sim::viewer {

std::vector<std::string> ModuleWatch::changed(const Host& host) {
    std::vector<std::string> changed;
    for (const auto& [name, module] : host.modules()) {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(module->path, ec);
        if (ec) continue;  // gone for a moment while it is rebuilt
        const uintmax_t size = std::filesystem::file_size(module->path, ec);
        if (ec) continue;
        const Stamp now{static_cast<int64_t>(time.time_since_epoch().count()), size};
        const auto it = seen_.find(name);
        if (it == seen_.end()) {
            seen_[name] = {now, now};
            continue;
        }
        Seen& s = it->second;
        if (!(now == s.loaded) && now == s.last) {
            changed.push_back(name);
            s.loaded = now;
        }
        s.last = now;
    }
    return changed;
}

bool reload_gauges(Host& host, const std::string& module, std::string* error) {
    struct Placed {
        std::string id, gauge;
        int x, y, width, height, window;
    };
    std::vector<Placed> placed;
    for (const auto& g : host.gauges()) {
        if (g->module->name != module) continue;
        placed.push_back({g->id, g->header->name ? g->header->name : "", g->x, g->y, g->width,
                          g->height, g->window});
    }
    for (const Placed& p : placed) host.remove_gauge(p.id);
    if (!host.reload_module(module, error)) return false;
    for (const Placed& p : placed) {
        GaugeInstance* g = host.add_gauge(module, p.gauge, p.id, error);
        if (g == nullptr) return false;
        g->x = p.x;
        g->y = p.y;
        g->width = p.width;
        g->height = p.height;
        g->window = p.window;
    }
    return true;
}

}  // namespace sim::viewer
