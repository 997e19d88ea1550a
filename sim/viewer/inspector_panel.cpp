#include "sim/viewer/inspector_panel.h"

#include <cstdio>
#include <sstream>

namespace sim::viewer {

namespace {

constexpr double kLine = 14;    // pixels a line
constexpr double kMargin = 8;

// Lines down one column of the picture, from its top to its foot.
struct Writer {
    cairo_t* cr;
    double x;
    int height;
    double y = kMargin + kLine;

    bool full() const { return y > height - kMargin; }
    void line(const std::string& text, double r = 0.85, double g = 0.85, double b = 0.85) {
        if (full()) return;
        cairo_set_source_rgb(cr, r, g, b);
        cairo_move_to(cr, x + kMargin, y);
        cairo_show_text(cr, text.c_str());
        y += kLine;
    }
    void heading(const std::string& text) {
        y += kLine / 2;
        line(text, 1.0, 0.8, 0.3);
    }
};

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string joined(const std::vector<std::string>& list) {
    std::string s;
    for (const std::string& item : list) s += (s.empty() ? "" : " ") + item;
    return s;
}

}  // namespace

cairo_surface_t* draw_inspector(const Survey& survey, const std::string& gauge, int width,
                                int height, std::vector<InspectorRow>* rows) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    // Left: what a pilot acts on and sees happen; right: the variables.
    Writer w{cr, 0, height};
    Writer right{cr, width / 2.0, height};
    rows->clear();

    w.heading("failures (click to fail or repair)");
    for (const FailureRow& f : survey.failures) {
        if (w.full()) break;
        rows->push_back({0, static_cast<int>(w.y - kLine + 3), width / 2, static_cast<int>(kLine),
                         f.system});
        w.line((f.failed ? "[X] " : "[ ] ") + std::to_string(f.system) + "  " + joined(f.gauges),
               f.failed ? 1.0 : 0.85, f.failed ? 0.4 : 0.85, f.failed ? 0.4 : 0.85);
    }
    for (const GaugeRows& g : survey.gauges) {
        if (g.id != gauge) continue;
        w.heading("gauge " + g.id);
        for (const std::string& e : g.elements) w.line(e);
    }
    w.heading("events");
    for (const EventRow& e : survey.events) {
        w.line(std::to_string(e.frame) + " " + e.label + " " +
               std::to_string(static_cast<int32_t>(e.parameter)) + (e.from_click ? " (click)" : ""));
    }
    right.heading("simulation variables the gauges read");
    for (const TokenRow& t : survey.tokens) right.line(t.label + " = " + number(t.value));
    right.heading("named variables");
    for (const NamedRow& n : survey.named) {
        right.line(n.name + (n.published ? " = " + std::to_string(n.value) : " (not published)"),
               n.published ? 0.85 : 0.55, n.published ? 0.85 : 0.55, n.published ? 0.85 : 0.55);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace sim::viewer
