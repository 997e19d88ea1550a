// panelsim: the stand-in panel host on the command line.
//
//   panelsim run <scenario> [--gauges <dir>] [--sim-folder <dir>]
//   panelsim render <scenario> --out <dir> [--gauges <dir>] [--sim-folder <dir>]
//   panelsim render <panel.cfg> --out <dir> ...
//
// `run` runs a scenario script and prints what the gauges show, the events they send and the
// sounds they play, as JSON lines. `render` (native builds) runs it the same way and also
// records the panel: <dir>/<scenario>.png is the picture after the last frame and
// <dir>/<scenario>.apng (an animated PNG) every frame of the run, 18 to the second. Given a
// panel configuration (.cfg) instead, it places the panel's gauges and draws one frame. Modules are
// found in --gauges (default: the gauges folder next to this program's folder, or
// $COCKPIT_GAUGES).
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "sim/host.h"
#include "sim/scenario.h"

#if PANELSIM_RENDER
#include <sys/stat.h>

#include "sim/render/animation.h"
#include "sim/render/panel_picture.h"
#endif

namespace {

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

[[maybe_unused]] std::string stem_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

int usage() {
    std::cerr << "usage: panelsim run <scenario> [--gauges <dir>] [--sim-folder <dir>]\n"
                 "       panelsim render <scenario> --out <dir> [--gauges <dir>] "
                 "[--sim-folder <dir>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string verb = argv[1];
    if (verb != "run" && verb != "render") return usage();
    const std::string scenario = argv[2];
    sim::HostConfig config;
    const char* env = std::getenv("COCKPIT_GAUGES");
    config.gauges_dir = env ? env : folder_of(folder_of(argv[0])) + "/gauges";
    config.sim_folder = folder_of(folder_of(argv[0])) + "/simfolder";
    std::string out_dir;
    for (int i = 3; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return usage();
        if (flag == "--gauges") {
            config.gauges_dir = argv[++i];
        } else if (flag == "--sim-folder") {
            config.sim_folder = argv[++i];
        } else if (flag == "--out" && verb == "render") {
            out_dir = argv[++i];
        } else {
            return usage();
        }
    }
    if (verb == "render" && out_dir.empty()) return usage();
    sim::Script script;
    std::string error;
    const bool panel_only = scenario.size() > 4 && scenario.compare(scenario.size() - 4, 4, ".cfg") == 0;
    if (panel_only) {
        // A panel alone: place it and draw its first frame.
        const size_t slash = scenario.find_last_of("/\\");
        const std::string file = slash == std::string::npos ? scenario : scenario.substr(slash + 1);
        if (!sim::parse_script("panel " + file + "\nframes 1\n", scenario, &script, &error)) {
            std::cerr << error << "\n";
            return 1;
        }
    } else if (!sim::load_script(scenario, &script, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    sim::Host host(config);
    if (verb == "run") {
        if (!sim::run_script(script, host, std::cout, &error)) {
            std::cerr << error << "\n";
            return 1;
        }
        return 0;
    }
#if PANELSIM_RENDER
    mkdir(out_dir.c_str(), 0777);
    sim::render::PanelPicture picture(host, sim::render::module_resources());
    sim::render::Animation animation;
    const bool ran = sim::run_script(script, host, std::cout, &error,
                                     [&](sim::Host&) {
                                         cairo_surface_t* now = picture.update();
                                         if (picture.changed() || animation.frames() == 0) {
                                             animation.add(now);
                                         } else {
                                             animation.hold();
                                         }
                                     });
    if (!ran) {
        std::cerr << error << "\n";
        return 1;
    }
    for (const std::string& p : picture.problems()) std::cerr << p << "\n";
    cairo_surface_t* last = picture.update();
    const std::string base = out_dir + "/" + stem_of(scenario);
    if (!picture.too_large().empty()) {
        std::cerr << base << ".png: " << picture.too_large() << "\n";
        return 1;
    }
    if (animation.frames() == 0) animation.add(last);
    if (cairo_surface_write_to_png(last, (base + ".png").c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << base << ".png: cannot write\n";
        return 1;
    }
    if (!animation.write(base + ".apng", &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cerr << "picture:   " << base << ".png\n"
              << "animation: " << base << ".apng (" << animation.frames() << " pictures)\n";
    return 0;
#else
    std::cerr << "panelsim: this build draws no pictures (render is native only)\n";
    return 2;
#endif
}
