// Frame costs of the stand-in host and its renderer on the bundled cockpit panel: one panel
// frame (every gauge's update, draw and element callbacks), and the panel picture brought up to
// date after that frame, with an instrument moving (only changed gauges are repainted) and with
// nothing moving.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
