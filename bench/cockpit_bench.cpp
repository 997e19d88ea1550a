// Frame costs of the stand-in host and its renderer on the bundled cockpit panel: one panel
// frame (every gauge's update, draw and element callbacks), and the panel picture brought up to
// date after that frame, with an instrument moving (only changed gauges are repainted) and with
// nothing moving.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/panel_file.h"
#include "sim/render/panel_picture.h"

namespace {

struct Cockpit {
    sim::Host host{{COCKPIT_GAUGE_DIR, COCKPIT_SIM_FOLDER}};
    sim::PanelConfig panel;
    bool ok = false;
    Cockpit() {
        std::string error;
        std::vector<std::string> problems;
        ok = sim::load_panel(COCKPIT_SOURCE_DIR "/panels/cockpit/panel.cfg", &panel, &error) &&
             sim::place_panel(panel, host, &problems) > 0;
        host.run_frame();
    }
};

void HostFrame(benchmark::State& state) {
    Cockpit c;
    if (!c.ok) state.SkipWithError("the bundled panel did not load");
    for (auto _ : state) c.host.run_frame();
}
BENCHMARK(HostFrame);

// A climb: the vertical-speed needle and the altimeter move every frame.
void PictureWithMovingNeedles(benchmark::State& state) {
    Cockpit c;
    if (!c.ok) state.SkipWithError("the bundled panel did not load");
    sim::render::PanelPicture picture(c.host, sim::render::module_resources());
    picture.update();
    double vs = 0;
    for (auto _ : state) {
        vs = vs > 5000 ? -5000 : vs + 150;
        c.host.world().set(0x41, vs / 60.0);
        c.host.world().set(0x4A, c.host.world().number(0x4A) + 10);
        c.host.run_frame();
        benchmark::DoNotOptimize(picture.update());
    }
}
BENCHMARK(PictureWithMovingNeedles)->Unit(benchmark::kMillisecond);

void PictureStill(benchmark::State& state) {
    Cockpit c;
    if (!c.ok) state.SkipWithError("the bundled panel did not load");
    sim::render::PanelPicture picture(c.host, sim::render::module_resources());
    picture.update();
    for (auto _ : state) {
        c.host.run_frame();
        benchmark::DoNotOptimize(picture.update());
    }
}
BENCHMARK(PictureStill)->Unit(benchmark::kMillisecond);

// Resident memory of this process, in bytes.
double resident_bytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A viewer that reloads its panel again and again: a whole host life (the stand-in libraries
// loaded and unloaded, two modules loaded, their gauges placed, run and removed), and the
// resident memory the lives leave behind, per life (it should stay near 0).
void HostLife(benchmark::State& state) {
    auto life = [] {
        sim::Host host({COCKPIT_GAUGE_DIR, COCKPIT_SIM_FOLDER});
        std::string error;
        host.add_gauge("tavel", "rcomm1", "rcomm1", &error);
        host.add_gauge("pelk_meter", "pelk_meter", "pelk_meter", &error);
        host.run_frame();
    };
    life();  // the first life brings in what every later one shares
    const double before = resident_bytes();
    for (auto _ : state) life();
    state.counters["resident_growth_per_life"] =
        (resident_bytes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(HostLife)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
