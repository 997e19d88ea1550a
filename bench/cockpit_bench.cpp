// Frame costs of the stand-in host and its renderer on the whole cockpit (bench/whole_cockpit.h):
// the logic frame (every gauge's update, draw and element callbacks) once, twice and four times
// over; a headless scenario through the runner; the panel picture with a climb moving needles,
// a full repaint, a naive full repaint drawn straight from the elements, and the memcpy of the
// same frame buffer as the floor. Every benchmark reports the number of gauges it ran.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/whole_cockpit.h"
#include "sim/render/panel_picture.h"
#include "sim/scenario.h"

namespace {

using bench::WholeCockpit;

void count_gauges(benchmark::State& state, const WholeCockpit& c) {
    state.counters["gauges"] = c.gauges();
}

// Resident memory of this process, in bytes.
double resident_bytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The logic frame of the cockpit placed range(0) times over.
void LogicFrame(benchmark::State& state) {
    WholeCockpit c(static_cast<int>(state.range(0)));
    if (!c.ok) state.SkipWithError("the whole cockpit did not load");
    for (auto _ : state) c.host.run_frame();
    count_gauges(state, c);
}
BENCHMARK(LogicFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// One refresh of a variable bound to the world, through the service table as a module calls
// it: the host reads the slot its binding names, without a look-up.
void RefreshVar(benchmark::State& state) {
    sim::Host host({COCKPIT_GAUGE_DIR, COCKPIT_SIM_FOLDER});
    std::string error;
    const sim::LoadedModule* m = host.load_module("tavel", &error);
    if (m == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const HostServices* services = m->imports->host.services;
    ModuleVar airspeed{};
    airspeed.token = 0x2A;
    for (auto _ : state) {
        services->refresh_var(&airspeed);
        benchmark::DoNotOptimize(airspeed.current);
    }
}
BENCHMARK(RefreshVar);

// A headless scenario: the script is parsed before, and its output goes to a stream nobody
// reads; the frames are the runner's.
void HeadlessScenario(benchmark::State& state) {
    WholeCockpit c;
    if (!c.ok) state.SkipWithError("the whole cockpit did not load");
    constexpr int64_t kFrames = 20000;
    sim::Script script;
    std::string error;
    if (!sim::parse_script("frames " + std::to_string(kFrames) + "\n", "bench", &script, &error)) {
        state.SkipWithError(error.c_str());
    }
    std::ostringstream out;
    for (auto _ : state) {
        // As `panelsim run` runs it: the events no later line prints are let go.
        if (!sim::run_script(script, c.host, out, &error, {}, nullptr, true)) {
            state.SkipWithError(error.c_str());
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(kFrames * state.iterations()),
                                               benchmark::Counter::kIsRate);
    count_gauges(state, c);
}
BENCHMARK(HeadlessScenario)->Unit(benchmark::kMillisecond);

struct Pictured {
    WholeCockpit c;
    sim::render::PanelPicture picture{c.host, sim::render::module_resources()};
    Pictured() { picture.update(); }
    size_t bytes() {
        cairo_surface_t* s = picture.update();
        return static_cast<size_t>(cairo_image_surface_get_stride(s)) *
               static_cast<size_t>(cairo_image_surface_get_height(s));
    }
};

void report_picture(benchmark::State& state, Pictured& p) {
    count_gauges(state, p.c);
    state.counters["width"] = p.picture.width();
    state.counters["height"] = p.picture.height();
}

// Logic frames with the picture brought up to date after each: with a climb moving needles
// (a typical frame: the gauges that moved are drawn again), or with nothing moving.
void picture_frames(benchmark::State& state, bool climbing) {
    Pictured p;
    if (!p.c.ok) state.SkipWithError("the whole cockpit did not load");
    double vs = 0;
    for (auto _ : state) {
        if (climbing) bench::climb_step(p.c.host, &vs);
        p.c.host.run_frame();
        benchmark::DoNotOptimize(p.picture.update());
    }
    report_picture(state, p);
}

void TypicalPicture(benchmark::State& state) { picture_frames(state, true); }
BENCHMARK(TypicalPicture)->Unit(benchmark::kMillisecond);

void StillPicture(benchmark::State& state) { picture_frames(state, false); }
BENCHMARK(StillPicture)->Unit(benchmark::kMillisecond);

// The whole picture composed again (as when a window is exposed), every gauge as last drawn.
void FullRepaint(benchmark::State& state) {
    Pictured p;
    if (!p.c.ok) state.SkipWithError("the whole cockpit did not load");
    for (auto _ : state) {
        p.picture.repaint_all();
        benchmark::DoNotOptimize(p.picture.update());
    }
    report_picture(state, p);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

// The same picture drawn the naive way, everything from scratch with Cairo at every frame: the
// backgrounds scaled with the good filter, every gauge's elements drawn into its box.
void NaiveRepaint(benchmark::State& state) {
    Pictured p;
    if (!p.c.ok) state.SkipWithError("the whole cockpit did not load");
    const sim::PanelConfig& panel = p.c.host.panel();
    std::vector<cairo_surface_t*> grounds;
    for (const sim::PanelWindow& w : panel.windows) {
        sim::Bitmap b;
        cairo_surface_t* s = nullptr;
        if (sim::render::read_background(panel, w, p.c.host.config().gauges_dir, &b)) {
            sim::render::Images one([&b](uint32_t, sim::Bitmap* out) {
                *out = b;
                return true;
            });
            s = cairo_surface_reference(one.surface(0, false));
        }
        grounds.push_back(s);
    }
    std::map<const sim::LoadedModule*, std::unique_ptr<sim::render::Images>> images;
    for (const auto& g : p.c.host.gauges()) {
        auto& slot = images[g->module];
        if (!slot) slot = std::make_unique<sim::render::Images>(sim::render::module_resources()(*g->module));
    }
    cairo_surface_t* target =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.picture.width(), p.picture.height());
    for (auto _ : state) {
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, 0.23, 0.25, 0.27);
        cairo_paint(cr);
        double top = 0;
        for (size_t w = 0; w < grounds.size(); ++w) {
            if (grounds[w] != nullptr) {
                cairo_save(cr);
                cairo_translate(cr, 0, top);
                cairo_scale(cr, double(panel.windows[w].width) / cairo_image_surface_get_width(grounds[w]),
                            double(panel.windows[w].height) / cairo_image_surface_get_height(grounds[w]));
                cairo_set_source_surface(cr, grounds[w], 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            top += panel.windows[w].height;
        }
        for (const auto& g : p.c.host.gauges()) {
            const sim::render::PanelPicture::Placement at = p.picture.placement(*g);
            sim::render::Images& im = *images[g->module];
            int nw = 0, nh = 0;
            sim::render::natural_size(g->chain, im, &nw, &nh);
            cairo_save(cr);
            cairo_translate(cr, at.x, at.y);
            cairo_scale(cr, at.width / nw, at.height / nh);
            sim::render::draw_gauge(cr, g->chain, g->states, im);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_surface_destroy(target);
    for (cairo_surface_t* s : grounds) {
        if (s) cairo_surface_destroy(s);
    }
    report_picture(state, p);
}
BENCHMARK(NaiveRepaint)->Unit(benchmark::kMillisecond);

// The floor: copying the frame buffer of the same picture once.
void MemcpyFrame(benchmark::State& state) {
    Pictured p;
    const size_t bytes = p.bytes();
    std::vector<unsigned char> from(bytes, 0x5a), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    report_picture(state, p);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(MemcpyFrame)->Unit(benchmark::kMillisecond);

// Resident memory of the whole cockpit with its picture drawn.
void CockpitResident(benchmark::State& state) {
    Pictured p;
    for (auto _ : state) benchmark::DoNotOptimize(p.picture.update());
    count_gauges(state, p.c);
    state.counters["resident_bytes"] = resident_bytes();
}
BENCHMARK(CockpitResident)->Iterations(1);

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
