// panelview: the panel in a window, live. It places a panel configuration's gauges on the
// stand-in host (or plays a scenario script), runs the host at the panel's 18 frames a second
// and shows the panel picture scaled into a resizable window, proportions kept. Mouse buttons
// over a gauge become the host's presses at the gauge-local pixel under the pointer; held
// buttons repeat as the gauge's areas ask. The window title tells the frame and the gauge and
// gauge-local pixel under the pointer, which is where a panel builder reads mouse areas from.
//
//   panelview [<panel.cfg>] [--scenario <script>] [--gauges <dir>] [--sim-folder <dir>]
//             [--out <dir>] [--size <w>x<h>] [--frames <n>] [--screenshot <file.png>]
//             [--all-events] [--click <x>,<y>[,right]]...
//
// Keys: space pauses and resumes, `.` runs one frame while paused, `s` writes the panel picture
// as a PNG (beside the panel file, or into --out), digits then `f` fail or repair that failure
// system (backspace forgets the digits), Page Up and Page Down move both engines' thrust levers
// by 10 percent, Esc or `q` quits.
//
// Standard output carries JSON lines in panelsim's form: the presses made and the events the
// mouse areas sent (with --all-events: every event), plus a scenario's own output.
// With --frames the viewer runs that many frames without waiting, then writes --screenshot
// (the window's own pixels, bars included) and exits; with SDL_VIDEODRIVER=dummy it needs no
// display. Each --click presses and releases a button at a window pixel, one a frame from the
// first frame on, through the same path as the mouse (for checks that script the viewer).
#include <SDL.h>
#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/json.h"
#include "sim/panel_file.h"
#include "sim/render/panel_picture.h"
#include "sim/render/render.h"
#include "sim/scenario.h"
#include "sim/world/systems.h"
#include "sim/viewer/mapping.h"

namespace {

constexpr double kFramesPerSecond = 18;
constexpr int kMinWindow = 320;

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string stem_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Swallows what a scenario still prints after the viewer was closed.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
};

struct Options {
    std::string panel;
    bool panel_named = false;
    std::string scenario;
    std::string out_dir;
    std::string screenshot;
    int width = 0, height = 0;
    int64_t frames = -1;  // -1: until closed
    bool all_events = false;
    // Clicks given on the command line, as if made with the mouse at window pixels: one a
    // frame from the first, each pressed and released.
    struct Click {
        int x, y;
        uint8_t button;
    };
    std::vector<Click> clicks;
};

struct Viewer {
    sim::Host& host;
    const Options& options;
    std::ostream& out;
    sim::render::PanelPicture picture;
    std::map<const sim::LoadedModule*, std::unique_ptr<sim::render::Images>> images;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_width = 0, texture_height = 0;
    std::string title;

    bool quit = false;
    bool paused = false;
    bool step = false;
    std::string digits;
    int mouse_x = -1, mouse_y = -1;  // window pixels, -1 when outside
    bool holding = false;            // a press of ours is held on a gauge
    uint8_t held_button = 0;
    size_t events_shown = 0;
    int64_t frames_seen = 0;
    uint64_t next_frame = 0;  // performance counter

    Viewer(sim::Host& h, const Options& o, std::ostream& os)
        : host(h), options(o), out(os), picture(h, sim::render::module_resources()) {}
    ~Viewer() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // ---- where the pointer is ----------------------------------------------------------

    void own_size(const sim::GaugeInstance& g, int* w, int* h) {
        auto& slot = images[g.module];
        if (!slot) {
            slot =
                std::make_unique<sim::render::Images>(sim::render::module_resources()(*g.module));
        }
        sim::render::natural_size(g.chain, *slot, w, h);
    }

    // The pointer's window pixel in the renderer's pixels (they differ on high-density screens).
    void output_point(int wx, int wy, int* ox, int* oy, int* ow, int* oh) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, ow, oh);
        *ox = static_cast<int>(static_cast<int64_t>(wx) * *ow / std::max(ww, 1));
        *oy = static_cast<int>(static_cast<int64_t>(wy) * *oh / std::max(wh, 1));
    }

    struct Under {
        sim::GaugeInstance* gauge = nullptr;
        int x = 0, y = 0;
    };
    Under under(int wx, int wy) {
        if (window == nullptr || wx < 0 || wy < 0) return {};
        int ox = 0, oy = 0, ow = 0, oh = 0;
        output_point(wx, wy, &ox, &oy, &ow, &oh);
        std::vector<sim::viewer::GaugeBox> boxes;
        for (const auto& g : host.gauges()) {
            const auto at = picture.placement(*g);
            sim::viewer::GaugeBox b{at.x, at.y, at.width, at.height, 0, 0};
            own_size(*g, &b.own_width, &b.own_height);
            boxes.push_back(b);
        }
        const auto view = sim::viewer::fit_picture(picture.width(), picture.height(), ow, oh);
        const auto hit = sim::viewer::hit_gauge(view, boxes, ox, oy);
        if (hit.gauge < 0) return {};
        return {host.gauges()[static_cast<size_t>(hit.gauge)].get(), hit.x, hit.y};
    }

    // ---- showing -----------------------------------------------------------------------

    bool open_window() {
        const int pw = std::max(picture.width(), 1), ph = std::max(picture.height(), 1);
        int w = options.width, h = options.height;
        if (w <= 0 || h <= 0) {
            // The picture at its own size, or as much of it as the screen holds.
            w = pw;
            h = ph;
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
                const double fit = std::min({1.0, 0.95 * usable.w / pw, 0.95 * usable.h / ph});
                w = static_cast<int>(pw * fit);
                h = static_cast<int>(ph * fit);
            }
            w = std::max(w, kMinWindow);
            h = std::max(h, kMinWindow * ph / pw);
        }
        window = SDL_CreateWindow("panelview", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) {
            std::cerr << "panelview: cannot open a window: " << SDL_GetError() << "\n";
            return false;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) {
            std::cerr << "panelview: cannot draw into the window: " << SDL_GetError() << "\n";
            return false;
        }
        return true;
    }

    // Brings the panel picture up to the host's states and copies it into the texture.
    bool upload() {
        cairo_surface_t* s = picture.update();
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        if (window == nullptr && !open_window()) return false;
        if (texture == nullptr || w != texture_width || h != texture_height) {
            if (texture) SDL_DestroyTexture(texture);
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            // Cairo's RGB24 is a 32-bit word per pixel, 0xXXRRGGBB, as SDL's RGB888.
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, w, h);
            if (texture == nullptr) {
                std::cerr << "panelview: " << SDL_GetError() << "\n";
                return false;
            }
            texture_width = w;
            texture_height = h;
        }
        cairo_surface_flush(s);
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(s),
                          cairo_image_surface_get_stride(s));
        return true;
    }

    void draw() {
        if (renderer == nullptr || texture == nullptr) return;
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const auto v = sim::viewer::fit_picture(texture_width, texture_height, ow, oh);
        SDL_Rect to{static_cast<int>(v.x), static_cast<int>(v.y),
                    static_cast<int>(texture_width * v.scale + 0.5),
                    static_cast<int>(texture_height * v.scale + 0.5)};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
        SDL_RenderPresent(renderer);
    }

    void show_title() {
        if (window == nullptr) return;
        std::ostringstream t;
        t << "panelview - frame " << host.frame();
        if (paused) t << " (paused)";
        const Under u = under(mouse_x, mouse_y);
        if (u.gauge) t << " - " << u.gauge->id << " (" << u.x << ", " << u.y << ")";
        if (!digits.empty()) t << " - failure " << digits << "_ (f: fail/repair)";
        if (t.str() != title) {
            title = t.str();
            SDL_SetWindowTitle(window, title.c_str());
        }
    }

    // ---- output ------------------------------------------------------------------------

    void print_events() {
        const auto& ev = host.events();
        for (; events_shown < ev.size(); ++events_shown) {
            const sim::EventRecord& e = ev[events_shown];
            if (!options.all_events && !(holding && e.from_click)) continue;
            sim::JsonLine(out)
                .field("frame", e.frame)
                .field("event", sim::hex(e.id))
                .field("parameter", static_cast<int64_t>(e.parameter));
        }
        out.flush();
    }

    // The panel picture at its own size, beside the panel (or into --out).
    void save_picture() {
        std::string folder = options.out_dir;
        std::string stem = "panel";
        if (!host.panel().file.empty()) {
            if (folder.empty()) folder = host.panel().folder;
            stem = stem_of(host.panel().file);
        } else if (!options.scenario.empty()) {
            if (folder.empty()) folder = folder_of(options.scenario);
            stem = stem_of(options.scenario);
        }
        if (folder.empty()) folder = ".";
        mkdir(folder.c_str(), 0777);  // --out may name a folder not made yet
        const std::string path =
            folder + "/" + stem + "-frame" + std::to_string(host.frame()) + ".png";
        if (cairo_surface_write_to_png(picture.update(), path.c_str()) == CAIRO_STATUS_SUCCESS) {
            std::cerr << "picture: " << path << "\n";
        } else {
            std::cerr << path << ": cannot write\n";
        }
    }

    // What the window shows, bars and all.
    bool save_window(const std::string& path) {
        if (renderer == nullptr) return false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_surface_flush(s);
        const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888,
                                               cairo_image_surface_get_data(s),
                                               cairo_image_surface_get_stride(s)) == 0;
        cairo_surface_mark_dirty(s);
        const bool written =
            read && cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        if (!written) {
            std::cerr << path << ": cannot write the window's picture"
                      << (read ? "" : std::string(": ") + SDL_GetError()) << "\n";
        }
        return written;
    }

    // ---- input -------------------------------------------------------------------------

    void press(const SDL_MouseButtonEvent& b) {
        if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return;
        mouse_x = b.x;
        mouse_y = b.y;
        const Under u = under(b.x, b.y);
        if (u.gauge == nullptr) return;
        const sim::Button button =
            b.button == SDL_BUTTON_LEFT ? sim::Button::Left : sim::Button::Right;
        print_events();  // what came before belongs to no press of ours
        sim::JsonLine(out)
            .field("frame", host.frame())
            .field("press", u.gauge->id)
            .field("x", u.x)
            .field("y", u.y)
            .field("button", button == sim::Button::Left ? "left" : "right");
        holding = host.press(*u.gauge, u.x, u.y, button);
        held_button = b.button;
        if (holding) {
            print_events();
        } else {
            out.flush();
        }
    }

    void release() {
        if (holding) host.release();
        holding = false;
        held_button = 0;
    }

    void toggle_failure() {
        if (digits.empty()) return;
        const uint32_t system = static_cast<uint32_t>(std::stoul(digits));
        digits.clear();
        const bool failed = host.world().failed(system);
        if (failed) {
            host.world().repair(system);
        } else {
            host.world().fail(system);
        }
        sim::JsonLine(out)
            .field("frame", host.frame())
            .field("note", (failed ? "repair " : "fail ") + std::to_string(system));
        out.flush();
    }

    // Both engines' thrust levers (tokens 0x8A and 0xAD, 0 idle to 100 full), a tenth a press.
    void move_thrust_levers(double by) {
        sim::World& w = host.world();
        const double lever = std::clamp(w.number(0x8A) + by, 0.0, 100.0);
        w.set(0x8A, lever);
        w.set(0xAD, lever);
        sim::JsonLine(out)
            .field("frame", host.frame())
            .field("note", "thrust levers " + std::to_string(static_cast<int>(lever)));
        out.flush();
    }

    void key(const SDL_KeyboardEvent& k) {
        const SDL_Keycode c = k.keysym.sym;
        // A key held down steps frame after frame; nothing else repeats.
        if (k.repeat && c != SDLK_PERIOD) return;
        if (c == SDLK_ESCAPE || c == SDLK_q) {
            quit = true;
        } else if (c == SDLK_SPACE) {
            paused = !paused;
        } else if (c == SDLK_PERIOD) {
            if (paused) step = true;
        } else if (c == SDLK_s) {
            save_picture();
        } else if (c >= SDLK_0 && c <= SDLK_9) {
            if (digits.size() < 9) digits += static_cast<char>('0' + (c - SDLK_0));
        } else if (c == SDLK_KP_0 || (c >= SDLK_KP_1 && c <= SDLK_KP_9)) {
            if (digits.size() < 9)
                digits += static_cast<char>(c == SDLK_KP_0 ? '0' : '1' + (c - SDLK_KP_1));
        } else if (c == SDLK_BACKSPACE) {
            digits.clear();
        } else if (c == SDLK_f) {
            toggle_failure();
        } else if (c == SDLK_PAGEUP || c == SDLK_PAGEDOWN) {
            move_thrust_levers(c == SDLK_PAGEUP ? 10 : -10);
        }
    }

    // The next command-line click, queued as the window system would send it.
    void queue_click() {
        const size_t next = static_cast<size_t>(frames_seen - 1);
        if (window == nullptr || next >= options.clicks.size()) return;
        const Options::Click& c = options.clicks[next];
        SDL_WarpMouseInWindow(window, c.x, c.y);
        for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.button.type = type;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = c.button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = c.x;
            e.button.y = c.y;
            SDL_PushEvent(&e);
        }
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_KEYDOWN:
                key(e.key);
                break;
            case SDL_MOUSEMOTION:
                mouse_x = e.motion.x;
                mouse_y = e.motion.y;
                break;
            case SDL_MOUSEBUTTONDOWN:
                press(e.button);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == held_button) release();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouse_x = mouse_y = -1;
                // A press is never left holding in a window that no longer has the pointer.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release();
                draw();
                break;
            default:
                break;
        }
    }

    // After every host frame: shows it, takes input, and waits for the next frame's time (or,
    // while paused, for a step or resume). With --frames nothing waits.
    void after_frame() {
        if (quit) return;
        ++frames_seen;
        print_events();
        if (!upload()) {
            failed = true;
            quit = true;
            return;
        }
        draw();
        show_title();
        if (options.frames >= 0 && frames_seen >= options.frames) {
            if (!options.screenshot.empty() && !save_window(options.screenshot)) failed = true;
            quit = true;
            return;
        }
        const uint64_t hz = SDL_GetPerformanceFrequency();
        const uint64_t period = static_cast<uint64_t>(hz / kFramesPerSecond);
        const uint64_t now = SDL_GetPerformanceCounter();
        next_frame =
            next_frame == 0 || now > next_frame + period ? now + period : next_frame + period;
        step = false;
        queue_click();
        SDL_Event e;
        for (;;) {
            if (options.frames >= 0) {
                while (SDL_PollEvent(&e)) handle(e);
                break;
            }
            const uint64_t t = SDL_GetPerformanceCounter();
            const bool due = !paused && t >= next_frame;
            if (quit || due || step) break;
            const int wait_ms = paused ? 100 : static_cast<int>((next_frame - t) * 1000 / hz) + 1;
            if (SDL_WaitEventTimeout(&e, wait_ms)) {
                handle(e);
                while (!quit && SDL_PollEvent(&e)) handle(e);
            }
            show_title();
        }
        if (step) next_frame = 0;
        show_title();
    }

    bool failed = false;
};

const char kUsage[] =
    "usage: panelview [<panel.cfg>] [--scenario <script>] [--gauges <dir>]\n"
    "                 [--sim-folder <dir>] [--out <dir>] [--size <w>x<h>]\n"
    "                 [--frames <n>] [--screenshot <file.png>] [--all-events]\n"
    "                 [--click <x>,<y>[,right]]...\n"
    "keys: space pause/resume, . one frame while paused, s save the picture,\n"
    "      <digits> f fail/repair that failure system, Esc or q quit\n"
    "exit status: 0 closed normally, 1 something was refused, 2 the command line was not\n"
    "understood\n";

// A command line that cannot be understood: what is wrong, then where to look.
int usage_error(const std::string& why) {
    std::cerr << "panelview: " << why << "\ntry 'panelview --help'\n";
    return 2;
}

bool ends_with(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Two whole numbers "<a><separator><b>", each from least to 16384.
bool parse_pair(const std::string& s, char separator, long least, int* a, int* b) {
    const size_t at = s.find(separator);
    if (at == std::string::npos || at == 0) return false;
    char* end = nullptr;
    const long first = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + at) return false;
    const long second = std::strtol(s.c_str() + at + 1, &end, 10);
    if (end == s.c_str() + at + 1 || *end != '\0') return false;
    if (first < least || second < least || first > 16384 || second > 16384) return false;
    *a = static_cast<int>(first);
    *b = static_cast<int>(second);
    return true;
}

// True when the script places gauges of its own.
bool places_gauges(const sim::Script& script) {
    return std::any_of(script.commands.begin(), script.commands.end(), [](const sim::Command& c) {
        return c.verb == "gauge" || c.verb == "panel";
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.panel = COCKPIT_DEFAULT_PANEL;
    sim::HostConfig config;
    const char* env = std::getenv("COCKPIT_GAUGES");
    config.gauges_dir = env ? env : folder_of(folder_of(argv[0])) + "/gauges";
    config.sim_folder = folder_of(folder_of(argv[0])) + "/simfolder";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--all-events") {
            options.all_events = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            if (options.panel_named) return usage_error("unexpected argument '" + a + "'");
            options.panel = a;
            options.panel_named = true;
            continue;
        }
        static const char* const kWithValue[] = {"--scenario", "--gauges", "--sim-folder",
                                                  "--out", "--screenshot", "--click",
                                                  "--size", "--frames"};
        if (std::find_if(std::begin(kWithValue), std::end(kWithValue),
                         [&](const char* o) { return a == o; }) == std::end(kWithValue)) {
            return usage_error("unknown option '" + a + "'");
        }
        if (i + 1 >= argc) return usage_error(a + " needs a value");
        const std::string v = argv[++i];
        const std::string bad_value = "bad " + a + " '" + v + "'";
        if (a == "--scenario") {
            options.scenario = v;
        } else if (a == "--gauges") {
            config.gauges_dir = v;
        } else if (a == "--sim-folder") {
            config.sim_folder = v;
        } else if (a == "--out") {
            options.out_dir = v;
        } else if (a == "--screenshot") {
            options.screenshot = v;
        } else if (a == "--click") {
            Options::Click c{0, 0, SDL_BUTTON_LEFT};
            std::string at = v;
            if (ends_with(at, ",right")) {
                c.button = SDL_BUTTON_RIGHT;
                at.resize(at.size() - 6);
            }
            if (!parse_pair(at, ',', 0, &c.x, &c.y)) return usage_error(bad_value + " (<x>,<y>[,right])");
            options.clicks.push_back(c);
        } else if (a == "--size") {
            if (!parse_pair(v, 'x', 1, &options.width, &options.height)) {
                return usage_error(bad_value + " (<width>x<height>, 1 to 16384)");
            }
        } else {  // --frames
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 1) return usage_error(bad_value + " (a count from 1)");
            options.frames = n;
        }
    }
    // A scenario named where the panel goes: say how to play it rather than read it as a panel.
    if (options.panel_named && !ends_with(options.panel, ".cfg") && options.scenario.empty()) {
        return usage_error("'" + options.panel + "' is no panel configuration (.cfg); to play a "
                           "scenario: panelview --scenario '" + options.panel + "'");
    }
    if (!options.screenshot.empty() && options.frames < 0) {
        return usage_error("--screenshot needs --frames");
    }

    std::string error;
    std::optional<sim::Script> script;
    if (!options.scenario.empty()) {
        script.emplace();
        if (!sim::load_script(options.scenario, &*script, &error)) {
            std::cerr << error << "\n";
            return 1;
        }
        for (const std::string& w : script->warnings) std::cerr << w << "\n";
    }
    sim::Host host(config);
    NullBuffer nothing;
    std::ostream out(std::cout.rdbuf());
    // The panel is placed unless a scenario places gauges of its own and no panel was named.
    if (!script || options.panel_named || !places_gauges(*script)) {
        sim::PanelConfig panel;
        if (!sim::load_panel(options.panel, &panel, &error)) {
            std::cerr << error << "\n";
            return 1;
        }
        std::vector<std::string> problems, warnings = panel.warnings;
        sim::check_panel(panel, host, &problems, &warnings);
        for (const std::string& w : warnings) std::cerr << w << "\n";
        problems.clear();  // placing reports them
        const int placed = sim::place_panel(panel, host, &problems);
        for (const std::string& p : problems) std::cerr << p << "\n";
        sim::JsonLine(out)
            .field("frame", host.frame())
            .field("panel", options.panel)
            .field("placed", placed);
    }

    // Live, the cockpit's outside systems run as in flight; a scenario sets its own.
    if (!script) sim::keep_outside_systems(host, sim::SystemsState::Running);

    if (options.frames < 0) {
        std::cerr << "panelview: space pause/resume, . one frame while paused, s save the "
                     "picture, <digits> f fail/repair, Esc or q quit\n";
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "panelview: cannot start SDL video: " << SDL_GetError() << "\n";
        return 1;
    }
    int rc = 0;
    {
        Viewer viewer(host, options, out);
        if (script) {
            std::vector<std::string> warnings;
            const bool ran = sim::run_script(*script, host, out, &error, [&](sim::Host&) {
                viewer.after_frame();
                if (viewer.quit) out.rdbuf(&nothing);
            }, &warnings);
            for (const std::string& w : warnings) std::cerr << w << "\n";
            if (!ran) {
                std::cerr << error << "\n";
                rc = 1;
            }
        }
        while (rc == 0 && !viewer.quit) {
            host.run_frame();
            viewer.after_frame();
        }
        for (const std::string& p : viewer.picture.problems()) std::cerr << p << "\n";
        if (viewer.failed) rc = 1;
    }
    out.flush();
    // SDL is left running to the process's end: shutting it down unloads the window system's
    // libraries, and the leak checker could then no longer name their lasting allocations.
    return rc;
}
