/*
 * Turns a run into a PNG, an animated PNG and, on request, a video. check_framing judges the
 * options against the script beforehand; start opens the video, after_frame takes in each frame,
 * and finish writes the files. Both after_frame and finish pass the panel's picture through
 * framed, which cuts out the window or gauge asked for. A panel shown alone goes through settle
 * instead, and finish then supplies the single picture itself.
 */
#include "sim/render/recording.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "sim/panel_file.h"
#include "sim/paths.h"
#include "sim/scenario.h"

namespace sim::render {

namespace {

// A panel shown alone waits at most this long for its gauges to settle (a blinking light
// never does; a bearing pointer swinging to rest at 2 degrees a frame takes 45 frames from
// north).
constexpr int kMostSettlingFrames = 72;
// The progress line is brought up to date every this many frames.
constexpr int64_t kProgressEvery = 9;

// The caller owns the copy. It keeps its pixels when later updates or cuts paint over the surface
// it was taken from.
cairo_surface_t* copy_of(cairo_surface_t* picture) {
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                       cairo_image_surface_get_width(picture),
                                                       cairo_image_surface_get_height(picture));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

bool window_matches(const PanelWindow& w, const std::string& name) {
    return same_name(w.title, name) || same_name(w.section, name);
}

}  // namespace

// Gauge ids come from the script's gauge commands and from its panel files, windows from the panel
// files alone. One match in any panel is enough; the collected names serve the error text.
bool check_framing(const RecordingOptions& options, const Script& script, std::string* error) {
    if (options.window.empty() && options.gauge.empty()) return true;
    std::vector<std::string> ids, windows;
    bool found = false;
    for (const Command& c : script.commands) {
        if (c.verb == "gauge") ids.push_back(c.id);
        if (c.verb != "panel") continue;
        PanelConfig panel;
        std::string why;
        if (!load_panel(c.name, &panel, &why)) continue;  // the run reports it
        for (const std::string& id : panel_gauge_ids(panel)) ids.push_back(id);
        for (const PanelWindow& w : panel.windows) {
            windows.push_back(w.title);
            found = found || window_matches(w, options.window);
        }
    }
    auto listed = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
        return text.empty() ? std::string("none") : text;
    };
    if (!options.window.empty() && !found) {
        *error = "--window: the script places no window '" + options.window + "' (its windows: " +
                 listed(windows) + ")";
        return false;
    }
    if (!options.gauge.empty() && std::find(ids.begin(), ids.end(), options.gauge) == ids.end()) {
        *error = "--gauge: the script places no gauge '" + options.gauge + "' (its gauges: " +
                 listed(ids) + ")";
        return false;
    }
    return true;
}

Recording::Recording(Host& host, RecordingOptions options)
    : host_(host), options_(std::move(options)), picture_(host, module_resources()) {}

Recording::~Recording() {
    if (cut_) cairo_surface_destroy(cut_);
    if (kept_) cairo_surface_destroy(kept_);
}

bool Recording::start(std::string* error) {
    // Without a video file video_ stays null, which after_frame and finish test before using it.
    if (options_.video.empty()) return true;
    video_ = std::make_unique<Video>();
    return video_->open(options_.video, error);
}

// Where the window or gauge asked for sits in the picture; false for the whole picture.
bool Recording::region(PanelPicture::Placement* at) {
    // A gauge takes precedence when both a gauge and a window are set.
    if (!options_.gauge.empty()) {
        const GaugeInstance* g = host_.gauge(options_.gauge);
        // While the host has no such gauge, the whole picture is used.
        if (g == nullptr) return false;
        *at = picture_.placement(*g);
        return true;
    }
    if (!options_.window.empty()) {
        const std::vector<PanelWindow>& windows = host_.panel().windows;
        for (size_t w = 0; w < windows.size(); ++w) {
            if (!window_matches(windows[w], options_.window)) continue;
            *at = picture_.window_placement(w);
            return true;
        }
    }
    return false;
}

cairo_surface_t* Recording::framed(cairo_surface_t* whole) {
    PanelPicture::Placement at{};
    if (!region(&at)) return whole;
    // The box is rounded outwards so that no partly covered pixel is lost: x 10.4 and width 20.3
    // give left edge 10, right edge 31 and w 21. An empty box still gives one pixel.
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    const int w = std::max(1, static_cast<int>(std::ceil(at.x + at.width)) - x);
    const int h = std::max(1, static_cast<int>(std::ceil(at.y + at.height)) - y);
    // The surface is reused while the size stays the same, so each call overwrites the cut
    // returned before.
    if (cut_ == nullptr || cairo_image_surface_get_width(cut_) != w ||
        cairo_image_surface_get_height(cut_) != h) {
        if (cut_) cairo_surface_destroy(cut_);
        cut_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    }
    cairo_t* cr = cairo_create(cut_);
    // Black covers what the previous cut left, wherever the region reaches beyond the picture.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, whole, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(cut_);
    return cut_;
}

void Recording::after_frame() {
    const int64_t frame = host_.frame();
    cairo_surface_t* whole = picture_.update();
    if (options_.progress) show_progress();
    if (frame < options_.first || frame > options_.last) return;
    cairo_surface_t* now = framed(whole);
    // changed() speaks of the last update and the whole panel. The first recorded frame is added
    // even when nothing moved: with first at 10 and a panel still since frame 3, frame 10 is added
    // and frame 11 held.
    if (picture_.changed() || animation_.frames() == 0 || now == cut_) {
        animation_.add(now);  // a cut region is compared by the animation itself
    } else {
        animation_.hold();
    }
    if (video_) video_->add(now);
    // Later frames repaint the surface, so the end of the range is copied here. A run that stops
    // earlier leaves kept_ null, and finish takes the current picture.
    if (frame == options_.last) kept_ = copy_of(now);
}

void Recording::show_progress() {
    const int64_t frame = host_.frame();
    if (frame % kProgressEvery != 0) return;
    std::cerr << "\rframe " << frame;
    if (options_.expected_frames > 0) std::cerr << " of " << options_.expected_frames;
    std::cerr << std::flush;
}

void Recording::settle() {
    // Draws the starting state, so that changed() in the loop tells of the frames run there.
    picture_.update();
    for (int i = 0; i < kMostSettlingFrames; ++i) {
        host_.run_frame();
        picture_.update();
        // At least two frames run, so a panel that has not begun to move after the first is not
        // taken for settled.
        if (i > 0 && !picture_.changed()) break;
    }
}

bool Recording::finish(const std::string& base, std::string* error) {
    // Wipes the progress line, which has no newline, before messages are printed.
    if (options_.progress) std::cerr << "\r\033[K" << std::flush;
    for (const std::string& p : picture_.problems()) std::cerr << p << "\n";
    cairo_surface_t* last = kept_ != nullptr ? kept_ : framed(picture_.update());
    if (!picture_.too_large().empty()) {
        *error = base + ".png: " + picture_.too_large();
        return false;
    }
    // The floor of 1 keeps the default first of 1 from warning when no frame has run.
    if (options_.first > std::max<int64_t>(host_.frame(), 1)) {
        std::cerr << "panelsim: warning: the run ends at frame " << host_.frame()
                  << ", before the frames asked for: its last frame is pictured\n";
    }
    // Nothing was recorded, as after settle or a run shorter than first: the animation gets this
    // one picture.
    if (animation_.frames() == 0) animation_.add(last);
    // The files are written in turn, and a failure leaves those already written in place.
    if (cairo_surface_write_to_png(last, (base + ".png").c_str()) != CAIRO_STATUS_SUCCESS) {
        *error = base + ".png: cannot write";
        return false;
    }
    if (!animation_.write(base + ".apng", error)) return false;
    std::cerr << "picture:   " << base << ".png\n"
              << "animation: " << base << ".apng (" << animation_.frames() << " pictures)\n";
    if (video_) {
        // The video too gets one frame when none fell in the range.
        if (video_->frames() == 0) video_->add(last);
        const int64_t first = std::max<int64_t>(options_.first, 1);
        if (!video_->finish(host_.sounds(), first, host_.config().sim_folder, error)) return false;
        std::cerr << "video:     " << options_.video << " (" << video_->frames() << " frames)\n";
    }
    return true;
}

}  // namespace sim::render
