/*
 * Paints a survey as two columns of text with a foot line, and records where each clickable row
 * landed. Writers carry the drawing position down a column and drop lines once it is full.
 * Failures, one gauge's elements and events share the left column; the variables fill the right.
 * The row list is built during the same pass as the text, so it fits only the picture just drawn
 * and must be replaced with it.
 */
#include "sim/viewer/inspector_panel.h"

#include <cstdio>
#include <sstream>

namespace sim::viewer {

namespace {

constexpr double kLine = 14;    // pixels a line
constexpr double kMargin = 8;

// Lines down one column of the picture, from its top to its foot; a line too long for the
// column stops at its edge.
struct Writer {
    cairo_t* cr;
    double x, width;
    int height;
    double y = kMargin + kLine;

    // y is the baseline of the next line, not its top; a baseline exactly on the bottom margin
    // still fits.
    bool full() const { return y > height - kMargin; }
    void line(const std::string& text, double r = 0.85, double g = 0.85, double b = 0.85) {
        if (full()) return;
        cairo_save(cr);
        // The box reaches 4 pixels below the baseline to leave room for descenders. A Cairo clip
        // can only shrink, so the save and restore around it are what let the next line draw
        // outside this box.
        cairo_rectangle(cr, x, y - kLine, width - kMargin / 2, kLine + kMargin / 2);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_move_to(cr, x + kMargin, y);
        cairo_show_text(cr, text.c_str());
        cairo_restore(cr);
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

// Kind, number and name must all agree: named variables all carry number 0, so only the name tells
// them apart.
bool edits(const Edit& edit, const Pick& p) {
    return edit.active && edit.target.kind == p.kind && edit.target.number == p.number &&
           edit.target.name == p.name;
}

}  // namespace

cairo_surface_t* draw_inspector(const Survey& survey, const Edit& edit, const std::string& gauge,
                                int skip, int width, int height, std::vector<InspectorRow>* rows) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    // Left: what a pilot acts on and sees happen; right: the variables; the foot line below
    // both says what an edit did.
    const int columns = height - static_cast<int>(kLine);
    Writer w{cr, 0, width / 2.0, columns};
    Writer right{cr, width / 2.0, width / 2.0, columns};
    rows->clear();
    // A row a click acts on, where the writer's next line goes.
    const auto clickable = [&](const Writer& at, const Pick& pick) {
        rows->push_back({static_cast<int>(at.x), static_cast<int>(at.y - kLine + 3), width / 2,
                         static_cast<int>(kLine), pick});
    };

    w.heading("failures (click to fail or repair)");
    for (const FailureRow& f : survey.failures) {
        // Stops before a row is recorded, so no clickable area exists for a failure that was not
        // drawn.
        if (w.full()) break;
        clickable(w, {Pick::Failure, f.system, {}});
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
    // A variable being edited shows the text typed so far in place of its value.
    int skipped = 0;
    const auto variable = [&](const Pick& pick, const std::string& label, const std::string& value,
                              double shade) {
        // The count runs on through both lists: with 10 tokens and a skip of 12, all tokens and
        // the first two named variables are left out. Both headings stay, as they don't pass
        // through here. A skipped or undrawn variable gets no clickable row.
        if (right.full() || skipped++ < skip) return;
        clickable(right, pick);
        if (edits(edit, pick)) {
            right.line(label + " = " + edit.text + "_", 0.4, 0.9, 1.0);
        } else {
            right.line(label + value, shade, shade, shade);
        }
    };
    right.heading("simulation variables read (click to edit)");
    for (const TokenRow& t : survey.tokens) {
        variable({Pick::Token, t.token, {}}, t.label, " = " + number(t.value), 0.85);
    }
    right.heading("named variables");
    for (const NamedRow& n : survey.named) {
        variable({Pick::Named, 0, n.name}, n.name,
                 n.published ? " = " + std::to_string(n.value) : " (not published)",
                 n.published ? 0.85 : 0.55);
    }
    Writer foot{cr, 0, static_cast<double>(width), height};
    // Replaces the default start at the top. This is the lowest baseline that full() still
    // accepts; one pixel further down and nothing would be written.
    foot.y = height - kMargin;
    // A refused edit is still active, so the refusal is tested too; otherwise this hint would hide
    // the reason.
    if (edit.active && !edit.refused) {
        foot.line("type a number, Enter sets it, Esc cancels", 0.6, 0.6, 0.6);
    } else if (!edit.message.empty()) {
        foot.line(edit.message, edit.refused ? 1.0 : 0.4, edit.refused ? 0.4 : 0.9, 0.4);
    }
    cairo_destroy(cr);
    // Cairo needs the flush before the surface's pixels are read directly.
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace sim::viewer
