// panelview: the panel in a window, live. It places a panel configuration's gauges on the
// stand-in host (or plays a scenario script), runs the host at the panel's 18 frames a second
// and shows the panel picture scaled into a resizable window, proportions kept. Mouse buttons
// over a gauge become the host's presses at the gauge-local pixel under the pointer; held
// buttons repeat as the gauge's areas ask. The window title tells the frame and the gauge and
// gauge-local pixel under the pointer, which is where a panel builder reads mouse areas from.
//
//   panelview [<panel.cfg>] [--scenario <script>] [--gauges <dir>] [--sim-folder <dir>]
//             [--out <dir>] [--size <w>x<h>] [--frames <n>] [--screenshot <file.png>]
//             [--all-events] [--click <x>,<y>[,right]]... [--key [shift+]<key>]...
//
// Keys: space pauses and resumes, `.` runs one frame while paused, `s` writes the panel picture
// as a PNG (beside the panel file, or into --out), digits then `f` fail or repair that failure
// system (backspace forgets the digits), `m` mutes the gauges' sounds, `i` opens the inspector,
// `a` outlines the mouse areas, `[` and `]` halve and double the speed, Shift+1 to Shift+9 show
// one panel window alone and Shift+0 all of them (as the tabs above a panel of several windows
// do), the flight keys of flight_keys.h fly the aircraft, Esc or `q` quits. A variable's value
// clicked in the inspector is edited: the keys that type go to it, Enter sets, Esc cancels.
//
// Standard output carries JSON lines in panelsim's form: the presses made and the events the
// mouse areas sent (with --all-events: every event), plus a scenario's own output.
// With --frames the viewer runs that many frames without waiting, then writes --screenshot
// (the window's own pixels, bars included) and exits; with SDL_VIDEODRIVER=dummy it needs no
// display. Each --click presses and releases a button at a window pixel, one a frame from the
// first frame on, through the same path as the mouse (for checks that script the viewer); each
// --key types a key the same way (an SDL key name: "Left", "Page Up", "shift+2").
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
#include "sim/viewer/audio.h"
#include "sim/viewer/display.h"
#include "sim/viewer/flight_keys.h"
#include "sim/viewer/inspector.h"
#include "sim/viewer/inspector_panel.h"
#include "sim/viewer/mapping.h"
#include "sim/viewer/reload.h"
#include "sim/viewer/window_tabs.h"

namespace {

constexpr double kFramesPerSecond = 18;
constexpr int kMinWindow = 320;
constexpr int kInspectorWidth = 660;
constexpr int kFramesBetweenLooks = 18;  // at the module files, for a rebuild  // renderer pixels at the window's right, while open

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
    // Keys given on the command line (SDL key names, "shift+" before one held with Shift), one
    // a frame from the first, as if typed.
    struct Key {
        SDL_Keycode code;
        bool shift;
    };
    std::vector<Key> keys;
};

struct Viewer {
    sim::Host& host;
    const Options& options;
    std::ostream& out;
    std::unique_ptr<sim::render::PanelPicture> picture;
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
    int shown_window = -1;    // the one panel window shown (Shift+1 ...), -1: all of them
    std::unique_ptr<sim::viewer::Audio> audio;  // live runs only: headless runs stay silent
    sim::viewer::Inspector inspector;
    sim::viewer::ModuleWatch watch;
    std::map<std::string, std::vector<sim::viewer::PlacedGauge>> waiting;  // by module
    bool areas_shown = false;  // the mouse areas outlined over the panel
    double speed = 1;          // frames a panel frame's time: 0.25 to 16
    bool inspector_open = false;
    SDL_Texture* inspector_texture = nullptr;
    SDL_Texture* tabs_texture = nullptr;
    std::vector<sim::viewer::InspectorRow> inspector_rows;  // in the inspector's own pixels
    std::string inspected_gauge;  // the gauge last under the pointer
    int inspector_scroll = 0;     // variables scrolled past by the mouse wheel

    Viewer(sim::Host& h, const Options& o, std::ostream& os)
        : host(h),
          options(o),
          out(os),
          picture(std::make_unique<sim::render::PanelPicture>(h, sim::render::module_resources())),
          inspector(h) {}
    ~Viewer() {
        if (inspector_texture) SDL_DestroyTexture(inspector_texture);
        if (tabs_texture) SDL_DestroyTexture(tabs_texture);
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
        const auto hit = sim::viewer::hit_gauge(view_in(ow, oh), gauge_boxes(), ox, oy);
        if (hit.gauge < 0) return {};
        return {host.gauges()[static_cast<size_t>(hit.gauge)].get(), hit.x, hit.y};
    }

    // Every placed gauge's box in the picture, with its own size, in placing order.
    std::vector<sim::viewer::GaugeBox> gauge_boxes() {
        std::vector<sim::viewer::GaugeBox> boxes;
        for (const auto& g : host.gauges()) {
            const auto at = picture->placement(*g);
            sim::viewer::GaugeBox b{at.x, at.y, at.width, at.height, 0, 0};
            own_size(*g, &b.own_width, &b.own_height);
            boxes.push_back(b);
        }
        return boxes;
    }

    // The mouse area under the pointer, for the title: "area 3, help 0x1234".
    std::string area_under(const Under& u) const {
        const auto areas = sim::Host::mouse_areas(*u.gauge);
        for (size_t n = 0; n < areas.size(); ++n) {
            const MouseRect& r = *areas[n];
            if (u.x >= r.x && u.y >= r.y && u.x < r.x + r.width && u.y < r.y + r.height) {
                std::ostringstream s;
                s << "area " << n << ", help 0x" << std::hex << r.help_id;
                return s.str();
            }
        }
        return {};
    }

    // ---- showing -----------------------------------------------------------------------

    // The renderer's width left to the panel beside the inspector.
    int panel_width(int ow) const {
        return inspector_open ? std::max(ow - kInspectorWidth, 1) : ow;
    }

    // A panel of more than one window gets the row of tabs above it that switches them.
    int tabs() const {
        const size_t windows = host.panel().windows.size();
        return windows > 1 ? static_cast<int>(windows) + 1 : 0;
    }
    int tabs_height() const { return tabs() > 0 ? sim::viewer::kTabHeight : 0; }

    // The picture, or the one panel window shown, fitted into the renderer's pixels below the
    // tabs.
    sim::viewer::View view_in(int ow, int oh) {
        ow = panel_width(ow);
        const int top = tabs_height();
        sim::viewer::View v =
            sim::viewer::fit_picture(picture->width(), picture->height(), ow, oh - top);
        if (shown_window >= 0) {
            const auto at = picture->window_placement(static_cast<size_t>(shown_window));
            if (at.width >= 1 && at.height >= 1) {
                v = sim::viewer::fit_part(at.x, at.y, static_cast<int>(at.width),
                                          static_cast<int>(at.height), ow, oh - top);
            }
        }
        v.y += top;
        return v;
    }

    // Shift+1 to Shift+9 (or a tab) show that panel window alone, as the simulator's keys do;
    // Shift+0 (or the "all" tab) shows them all, stacked.
    void show_window(int n) {
        const size_t count = host.panel().windows.size();
        if (n == 0 || count == 0) {
            shown_window = -1;
        } else if (static_cast<size_t>(n) <= count) {
            shown_window = n - 1;
        } else {
            say("the panel has " + std::to_string(count) + " windows, no window " +
                std::to_string(n));
            return;
        }
        say(shown_window < 0 ? std::string("all windows")
                             : "window " + std::to_string(n) + ": " +
                                   host.panel().windows[static_cast<size_t>(shown_window)].title);
        draw();
    }

    bool open_window() {
        const int pw = std::max(picture->width(), 1), ph = std::max(picture->height(), 1);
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
        cairo_surface_t* s = picture->update();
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
        const auto v = view_in(ow, oh);
        const SDL_Rect from{static_cast<int>(v.origin_x), static_cast<int>(v.origin_y),
                            v.picture_width, v.picture_height};
        SDL_Rect to{static_cast<int>(v.x), static_cast<int>(v.y),
                    static_cast<int>(v.picture_width * v.scale + 0.5),
                    static_cast<int>(v.picture_height * v.scale + 0.5)};
        SDL_RenderCopy(renderer, texture, &from, &to);
        if (areas_shown) draw_mouse_areas(v);
        if (tabs() > 0) draw_tabs(ow);
        if (inspector_open) draw_inspector(ow, oh);
        SDL_RenderPresent(renderer);
    }

    // Every registered mouse area outlined over its gauge.
    void draw_mouse_areas(const sim::viewer::View& v) {
        SDL_SetRenderDrawColor(renderer, 255, 64, 255, 255);
        const auto boxes = gauge_boxes();
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (const MouseRect* r : sim::Host::mouse_areas(*host.gauges()[i])) {
                const auto w =
                    sim::viewer::gauge_rect_in_window(v, boxes[i], r->x, r->y, r->width, r->height);
                const SDL_Rect rect{static_cast<int>(w.x), static_cast<int>(w.y),
                                    std::max(static_cast<int>(w.width), 1),
                                    std::max(static_cast<int>(w.height), 1)};
                SDL_RenderDrawRect(renderer, &rect);
            }
        }
    }

    // The inspector at the window's right: the survey drawn anew each time.
    void draw_inspector(int ow, int oh) {
        const int width = std::min(kInspectorWidth, ow);
        cairo_surface_t* s =
            sim::viewer::draw_inspector(inspector.survey(), inspector.edit(), inspected_gauge,
                                        inspector_scroll, width, oh, &inspector_rows);
        if (inspector_texture) SDL_DestroyTexture(inspector_texture);
        inspector_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                              SDL_TEXTUREACCESS_STATIC, width, oh);
        if (inspector_texture) {
            SDL_UpdateTexture(inspector_texture, nullptr, cairo_image_surface_get_data(s),
                              cairo_image_surface_get_stride(s));
            const SDL_Rect to{ow - width, 0, width, oh};
            SDL_RenderCopy(renderer, inspector_texture, nullptr, &to);
        }
        cairo_surface_destroy(s);
    }

    // The tabs above the panel, the one shown lit.
    void draw_tabs(int ow) {
        std::vector<std::string> titles;
        for (const auto& w : host.panel().windows) titles.push_back(w.title);
        const int width = panel_width(ow);
        cairo_surface_t* s = sim::viewer::draw_tabs(titles, shown_window + 1, width);
        if (tabs_texture) SDL_DestroyTexture(tabs_texture);
        tabs_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                         width, sim::viewer::kTabHeight);
        if (tabs_texture) {
            SDL_UpdateTexture(tabs_texture, nullptr, cairo_image_surface_get_data(s),
                              cairo_image_surface_get_stride(s));
            const SDL_Rect to{0, 0, width, sim::viewer::kTabHeight};
            SDL_RenderCopy(renderer, tabs_texture, nullptr, &to);
        }
        cairo_surface_destroy(s);
    }

    // A press on the row of tabs shows that tab's window (or all of them). True when the press
    // fell on the row.
    bool press_tabs(int wx, int wy) {
        if (tabs() == 0 || window == nullptr) return false;
        int ox = 0, oy = 0, ow = 0, oh = 0;
        output_point(wx, wy, &ox, &oy, &ow, &oh);
        if (oy >= sim::viewer::kTabHeight || ox >= panel_width(ow)) return false;
        const int tab = sim::viewer::tab_at(tabs(), panel_width(ow), ox, oy);
        if (tab >= 0) show_window(tab);
        return true;
    }

    // A press on the inspector: a failure row fails or repairs its system, a variable's row
    // takes it for editing. True when the press fell on the inspector.
    bool press_inspector(int wx, int wy) {
        if (!inspector_open || window == nullptr) return false;
        int ox = 0, oy = 0, ow = 0, oh = 0;
        output_point(wx, wy, &ox, &oy, &ow, &oh);
        const int left = ow - std::min(kInspectorWidth, ow);
        if (ox < left) return false;
        for (const auto& r : inspector_rows) {
            if (ox - left >= r.x && ox - left < r.x + r.width && oy >= r.y && oy < r.y + r.height) {
                say(inspector.pick(r.pick));
                draw();
                break;
            }
        }
        return true;
    }

    // The mouse wheel over the inspector scrolls its variables, three a notch.
    void scroll_inspector(int notches) {
        if (!inspector_open || window == nullptr || mouse_x < 0) return;
        int ox = 0, oy = 0, ow = 0, oh = 0;
        output_point(mouse_x, mouse_y, &ox, &oy, &ow, &oh);
        if (ox < ow - std::min(kInspectorWidth, ow)) return;
        const auto survey = inspector.survey();
        const int most = static_cast<int>(survey.tokens.size() + survey.named.size()) - 1;
        inspector_scroll = std::clamp(inspector_scroll - 3 * notches, 0, std::max(most, 0));
        draw();
    }

    void show_title() {
        if (window == nullptr) return;
        std::ostringstream t;
        t << "panelview - frame " << host.frame();
        if (paused) t << " (paused)";
        if (audio && audio->muted()) t << " (muted)";
        if (shown_window >= 0) {
            t << " - " << host.panel().windows[static_cast<size_t>(shown_window)].title;
        }
        const Under u = under(mouse_x, mouse_y);
        if (u.gauge) t << " - " << u.gauge->id << " (" << u.x << ", " << u.y << ")";
        if (u.gauge && areas_shown) {
            const std::string area = area_under(u);
            if (!area.empty()) t << " " << area;
        }
        if (speed != 1) t << " x" << speed;
        if (u.gauge) inspected_gauge = u.gauge->id;
        if (!digits.empty()) t << " - failure " << digits << "_ (f: fail/repair)";
        if (t.str() != title) {
            title = t.str();
            SDL_SetWindowTitle(window, title.c_str());
        }
    }

    // ---- output ------------------------------------------------------------------------

    void print_events() {
        const auto& ev = host.events();
        for (events_shown = std::max(events_shown, ev.first()); events_shown < ev.size();
             ++events_shown) {
            const sim::EventRecord& e = ev[events_shown];
            if (!options.all_events && !(holding && e.from_click)) continue;
            sim::JsonLine(out)
                .field("frame", e.frame)
                .field("event", sim::hex(e.id))
                .field("parameter", static_cast<int64_t>(e.parameter));
        }
        out.flush();
        // A session of hours keeps the latest events for the inspector, and lets the older go
        // once printed.
        constexpr size_t kEventsKept = 65536;
        const size_t latest = ev.size() > kEventsKept ? ev.size() - kEventsKept : 0;
        host.forget_events_before(std::min(events_shown, latest));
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
        if (cairo_surface_write_to_png(picture->update(), path.c_str()) == CAIRO_STATUS_SUCCESS) {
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

    // ---- modules rebuilt while shown ---------------------------------------------------

    // Reloads each module whose file changed, its gauges placed again; the picture and the
    // bitmaps are made afresh, since they came from the module's files.
    void reload_changed_modules() {
        for (const std::string& m : watch.changed(host)) {
            release();
            std::string why;
            // A module that could not be loaded keeps its gauges waiting for the next change.
            if (sim::viewer::reload_gauges(host, m, &why, &waiting[m])) {
                say("reloaded " + m);
            } else {
                sim::JsonLine(out).field("frame", host.frame()).field("problem", why).field("module", m);
                out.flush();
            }
            images.clear();
            picture = std::make_unique<sim::render::PanelPicture>(host, sim::render::module_resources());
        }
    }

    // ---- input -------------------------------------------------------------------------

    void press(const SDL_MouseButtonEvent& b) {
        if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return;
        mouse_x = b.x;
        mouse_y = b.y;
        if (press_inspector(b.x, b.y) || press_tabs(b.x, b.y)) return;
        const Under u = under(b.x, b.y);
        if (u.gauge) inspected_gauge = u.gauge->id;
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
        toggle_failure(system);
    }

    void toggle_failure(uint32_t system) {
        say(inspector.pick({sim::viewer::Pick::Failure, system, {}}));
    }

    // A note line of what a key did.
    void say(const std::string& what) {
        sim::JsonLine(out).field("frame", host.frame()).field("note", what);
        out.flush();
    }

    // The flight control a key works, if it is one (see flight_keys.h).
    static std::optional<sim::viewer::FlightKey> flight_key(SDL_Keycode c, bool shift) {
        using sim::viewer::FlightKey;
        switch (c) {
            case SDLK_PAGEUP: return FlightKey::ThrottleUp;
            case SDLK_PAGEDOWN: return FlightKey::ThrottleDown;
            case SDLK_LEFT: return FlightKey::BankLeft;
            case SDLK_RIGHT: return FlightKey::BankRight;
            case SDLK_HOME: return FlightKey::WingsLevel;
            case SDLK_UP: return shift ? FlightKey::AltitudeUp : FlightKey::ClimbMore;
            case SDLK_DOWN: return shift ? FlightKey::AltitudeDown : FlightKey::ClimbLess;
            case SDLK_PLUS:
            case SDLK_EQUALS:
            case SDLK_KP_PLUS: return FlightKey::Faster;
            case SDLK_MINUS:
            case SDLK_KP_MINUS: return FlightKey::Slower;
            default: return std::nullopt;
        }
    }

    // The character a key types into the inspector's edit, or 0.
    static char typed(SDL_Keycode c, bool shift) {
        if (c >= SDLK_KP_1 && c <= SDLK_KP_9) return static_cast<char>('1' + (c - SDLK_KP_1));
        if (c == SDLK_KP_0) return '0';
        if (c == SDLK_KP_PERIOD) return '.';
        if (c == SDLK_KP_MINUS) return '-';
        if (c == SDLK_KP_PLUS || (c == SDLK_EQUALS && shift)) return '+';
        if (c < ' ' || c > '~') return 0;
        const char ch = static_cast<char>(c);
        return shift && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }

    // A key while a variable is edited in the inspector: text keys type, Enter sets, Escape
    // cancels, Backspace takes back. True when the key went to the edit.
    bool edit_key(SDL_Keycode c, bool shift) {
        if (!inspector.edit().active) return false;
        if (c == SDLK_RETURN || c == SDLK_KP_ENTER) {
            say(inspector.commit());
        } else if (c == SDLK_ESCAPE) {
            say(inspector.cancel());
        } else if (c == SDLK_BACKSPACE) {
            inspector.erase();
        } else if (const char ch = typed(c, shift)) {
            inspector.type(ch);
        } else {
            return false;  // the flight keys still fly
        }
        draw();
        return true;
    }

    void key(const SDL_KeyboardEvent& k) {
        const SDL_Keycode c = k.keysym.sym;
        const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
        if (edit_key(c, shift)) return;
        if (const auto fk = flight_key(c, shift)) {
            say(sim::viewer::fly(*fk, host.world()));  // held, it steps on
            return;
        }
        // A key held down steps frame after frame; nothing else repeats.
        if (k.repeat && c != SDLK_PERIOD) return;
        if (shift && c >= SDLK_0 && c <= SDLK_9) {
            show_window(c - SDLK_0);
        } else if (c == SDLK_a) {
            areas_shown = !areas_shown;
            draw();
        } else if (c == SDLK_LEFTBRACKET || c == SDLK_RIGHTBRACKET) {
            speed = std::clamp(c == SDLK_LEFTBRACKET ? speed / 2 : speed * 2, 0.25, 16.0);
            std::ostringstream said;
            said << "speed x" << speed;
            say(said.str());
        } else if (c == SDLK_i) {
            inspector_open = !inspector_open;
            draw();
        } else if (c == SDLK_m) {
            if (audio) audio->toggle_mute();
            show_title();
        } else if (c == SDLK_ESCAPE || c == SDLK_q) {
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
        }
    }

    // The next command-line key, queued as the window system would send it.
    void queue_key() {
        const size_t next = static_cast<size_t>(frames_seen - 1);
        if (window == nullptr || next >= options.keys.size()) return;
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = options.keys[next].code;
        e.key.keysym.mod = options.keys[next].shift ? KMOD_LSHIFT : KMOD_NONE;
        SDL_PushEvent(&e);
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
            case SDL_MOUSEWHEEL:
                scroll_inspector(e.wheel.y);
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
        if (audio) audio->after_frame(host);
        inspector.observe();
        if (frames_seen % kFramesBetweenLooks == 0) reload_changed_modules();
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
        const uint64_t period = static_cast<uint64_t>(hz / (kFramesPerSecond * speed));
        const uint64_t now = SDL_GetPerformanceCounter();
        next_frame =
            next_frame == 0 || now > next_frame + period ? now + period : next_frame + period;
        step = false;
        queue_click();
        queue_key();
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
    "                 [--click <x>,<y>[,right]]... [--key [shift+]<key>]...\n"
    "keys: space pause/resume, . one frame while paused, s save the picture,\n"
    "      <digits> f fail/repair that failure system, m mute, i inspector, a mouse areas,\n"
    "      [ ] half/twice the speed, Shift+1..9 (or a tab) one panel window,\n"
    "      Shift+0 all, Page Up/Down thrust, Left/Right bank, Home wings level,\n"
    "      Up/Down vertical speed, Shift+Up/Down altitude, +/- airspeed, Esc or q quit\n"
    "inspector: click a failure to fail/repair it, a value to edit it (type a number,\n"
    "      Enter sets, Esc cancels), the mouse wheel scrolls the variables\n"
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

// Starts SDL's video; a live run also needs a driver that shows its windows on a screen.
bool start_video(bool live) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "panelview: cannot start SDL video: " << SDL_GetError() << "\n";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (live && !sim::viewer::shows_windows(driver ? driver : "")) {
        std::cerr << "panelview: no display to show the panel on (SDL found only its '"
                  << (driver ? driver : "") << "' video driver)\n";
        return false;
    }
    return true;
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
                                                  "--out", "--screenshot", "--click", "--key",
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
        } else if (a == "--key") {
            Options::Key k{SDLK_UNKNOWN, v.rfind("shift+", 0) == 0};
            k.code = SDL_GetKeyFromName(v.c_str() + (k.shift ? 6 : 0));
            if (k.code == SDLK_UNKNOWN) return usage_error(bad_value + " (an SDL key name)");
            options.keys.push_back(k);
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

    const sim::viewer::VideoChoice video =
        sim::viewer::choose_video(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                  std::getenv("WAYLAND_DISPLAY"), options.frames < 0);
    if (!video.ok) {
        std::cerr << "panelview: " << video.message << "\n";
        return 1;
    }
    if (!video.driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, video.driver.c_str());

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
                     "picture, <digits> f fail/repair, m mute, i inspector, Shift+1..9 one window, "
                     "Shift+0 all, Page Up/Down thrust, arrows bank and climb, +/- airspeed, Esc "
                     "or q quit\n";
    }
    if (!start_video(options.frames < 0)) return 1;
    int rc = 0;
    {
        Viewer viewer(host, options, out);
        if (options.frames < 0) {
            viewer.audio = std::make_unique<sim::viewer::Audio>(config.sim_folder);
            if (!viewer.audio->open()) viewer.audio.reset();
        }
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
        for (const std::string& p : viewer.picture->problems()) std::cerr << p << "\n";
        if (viewer.failed) rc = 1;
    }
    out.flush();
    // SDL is left running to the process's end: shutting it down unloads the window system's
    // libraries, and the leak checker could then no longer name their lasting allocations.
    return rc;
}
