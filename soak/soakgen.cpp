// soakgen: writes a random scenario script that drives every gauge of every module with hostile
// values (huge, negative, subnormal, past the 32-bit and float ranges), clicks and holds inside
// and outside the gauges' mouse areas, failures and repairs, second placements, removals and
// placements again, module reloads, outside libraries taken away and given back, and named
// variables, printing what the gauges show along the way. The same seed writes the same script,
// so a native run and a Windows run of it can be compared line by line.
//
//   soakgen <gauges dir> <seed> <frames> [<module>,<module>...]
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/host.h"

namespace {

struct Area {
    int x, y, width, height;
};

struct Placed {
    std::string module, gauge, id;
    std::vector<Area> areas;
    bool on_panel = true;
};

std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

class Generator {
public:
    Generator(uint64_t seed) : random_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }

    // A value a hostile or careless script might set.
    std::string value() {
        static const char* const kHostile[] = {
            "0", "-0", "1", "-1", "0.5", "1e-310", "4.9e-324", "-4.9e-324", "2.2250738585072014e-308",
            "1e-308", "1e39", "-1e39", "3.4028235e38", "3.5e38", "-3.5e38", "1e300", "-1e300",
            "1.7976931348623157e308", "-1.7976931348623157e308", "2147483647", "2147483648",
            "-2147483648", "-2147483649", "4294967295", "4294967296", "0x80000000", "0xFFFFFFFF",
            "0x7FFFFFFF", "65535", "16383", "-16383", "1e9", "-1e9", "360", "-360", "720",
        };
        char text[64];
        switch (pick(4)) {
            case 0: return kHostile[pick(static_cast<int>(std::size(kHostile)))];
            case 1: std::snprintf(text, sizeof text, "%d", pick(20001) - 10000); return text;
            case 2: std::snprintf(text, sizeof text, "%d.%02d", pick(2001) - 1000, pick(100)); return text;
            default: std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(random_()));
                return text;
        }
    }

    std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: soakgen <gauges dir> <seed> <frames> [<module>,...]\n");
        return 2;
    }
    const uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    const long frames = std::strtol(argv[3], nullptr, 10);
    std::vector<std::string> modules = split(argc > 4 ? argv[4] : "");
    Generator gen(seed);

    // Every gauge of every module, with its mouse areas, and the tokens the modules read.
    sim::Host host({argv[1], ""});
    host.trace_services(true);
    std::vector<Placed> placed;
    std::printf("# soak, seed %" PRIu64 "\n", seed);
    int serial = 0;
    for (const std::string& module : modules) {
        std::string error;
        sim::LoadedModule* m = host.load_module(module, &error);
        if (m == nullptr) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        for (GaugeHeader** h = m->linkage->gauges; h != nullptr && *h != nullptr; ++h) {
            const int copies = gen.chance(15) ? 2 : 1;
            for (int copy = 0; copy < copies; ++copy) {
                const std::string id = "g" + std::to_string(serial++);
                sim::GaugeInstance* g = host.add_gauge(module, (*h)->name, id, &error);
                if (g == nullptr) continue;
                Placed p{module, (*h)->name, id, {}};
                for (MouseRect* r = g->mouse_rects; r != nullptr && r->kind != MouseTableEnd; ++r) {
                    if (r->kind == MouseArea) p.areas.push_back({r->x, r->y, r->width, r->height});
                }
                placed.push_back(p);
                std::printf("gauge %s!%s as %s\n", module.c_str(), (*h)->name, id.c_str());
            }
        }
    }
    host.run_frame();
    std::set<uint32_t> tokens;
    for (const sim::TokenInfo& t : sim::token_catalogue()) tokens.insert(t.token);
    for (const sim::ServiceCall& c : host.service_calls()) {
        if ((c.call == "refresh_var" || c.call == "init_var") && c.value != 0) tokens.insert(c.value);
    }
    const std::vector<uint32_t> token_list(tokens.begin(), tokens.end());
    static const char* const kNames[] = {"windshield_anti_ice", "windshield_anti_fog", "ADF1ACTIVE",
                                         "ADF2ACTIVE", "HDGONNAVACT", "weight", "fd_mode", "power",
                                         "anti_skid", "logo_lights"};
    if (placed.empty()) return 1;

    auto place = [](Placed& p) {
        std::printf("gauge %s!%s as %s\n", p.module.c_str(), p.gauge.c_str(), p.id.c_str());
        p.on_panel = true;
    };
    auto remove = [](Placed& p) {
        std::printf("remove %s\n", p.id.c_str());
        p.on_panel = false;
    };
    static const char* const kLibraries[] = {"GaugeSound", "FSSound"};
    static const char* const kGaugeSoundExports[] = {"GaugePlaySound", "GaugeStopSound",
                                                     "TerminateSounds"};
    long run = 0;
    int chunk = 0;
    while (run < frames) {
        Placed& g = placed[static_cast<size_t>(gen.pick(static_cast<int>(placed.size())))];
        const int op = gen.pick(100);
        if (!g.on_panel) {
            // A gauge taken off the panel comes back before anything else is done with it.
            place(g);
        } else if (op < 3) {
            remove(g);
        } else if (op < 5) {
            // A module goes and comes back with every outside library as it was: its gauges
            // are taken off, it is loaded afresh, and they are placed again.
            for (const char* library : kLibraries) std::printf("library %s present\n", library);
            for (Placed& p : placed) {
                if (p.module == g.module && p.on_panel) remove(p);
            }
            std::printf("reload %s\n", g.module.c_str());
            const std::string module = g.module;
            for (Placed& p : placed) {
                if (p.module == module) place(p);
            }
        } else if (op < 7) {
            const int library = gen.pick(2);
            const int mode = gen.pick(4);
            if (mode == 3 && library == 0) {
                std::printf("library GaugeSound without %s\n", kGaugeSoundExports[gen.pick(3)]);
            } else {
                static const char* const kModes[] = {"missing", "failing", "present", "present"};
                std::printf("library %s %s\n", kLibraries[library], kModes[mode]);
            }
        } else if (op < 40) {
            const uint32_t token = gen.chance(90) ? token_list[static_cast<size_t>(gen.pick(static_cast<int>(token_list.size())))]
                                                  : static_cast<uint32_t>(gen.pick(0x400));
            std::printf("set 0x%X %s\n", token, gen.value().c_str());
        } else if (op < 65) {
            int x = gen.pick(700) - 50, y = gen.pick(500) - 50;
            if (!g.areas.empty() && gen.chance(85)) {
                const Area& a = g.areas[static_cast<size_t>(gen.pick(static_cast<int>(g.areas.size())))];
                x = a.x + (a.width > 0 ? gen.pick(a.width) : 0);
                y = a.y + (a.height > 0 ? gen.pick(a.height) : 0);
            }
            const char* button = gen.chance(50) ? "left" : "right";
            if (gen.chance(25)) {
                const int held = 1 + gen.pick(30);
                std::printf("hold %s %d %d %s %d\n", g.id.c_str(), x, y, button, held);
                run += held;
            } else {
                std::printf("click %s %d %d %s\n", g.id.c_str(), x, y, button);
            }
        } else if (op < 72) {
            std::printf("%s %d\n", gen.chance(60) ? "fail" : "repair", 1 + gen.pick(60));
        } else if (op < 77) {
            std::printf("publish %s %u\n", kNames[gen.pick(static_cast<int>(std::size(kNames)))],
                        gen.chance(50) ? static_cast<unsigned>(gen.pick(3)) : static_cast<unsigned>(gen.random_()));
        } else {
            const int n = 1 + gen.pick(gen.chance(10) ? 400 : 20);
            std::printf("frames %d\n", n);
            run += n;
            if (++chunk % 4 == 0) std::printf("print events\nprint sounds\n");
            if (chunk % 25 == 0) std::printf("print states\nprint texts\nprint libraries\n");
            if (chunk % 7 == 0) {
                std::printf("print token 0x%X\n", token_list[static_cast<size_t>(gen.pick(static_cast<int>(token_list.size())))]);
            }
        }
    }
    std::printf("frames 1\nprint states\nprint texts\nprint events\nprint sounds\n");
    return 0;
}
