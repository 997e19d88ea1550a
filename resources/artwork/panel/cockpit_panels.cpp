// The backgrounds of the bundled cockpit's windows (panels/cockpit/panel.cfg), drawn from its
// table of gauge boxes (cockpit_layout.h): the main panel with the windshield, the glareshield
// and the three instrument panels, the overhead panel and the pedestal. Each gauge sits in the
// mount its box names; the airspeed dials and the selector knobs are the panel's own, drawn
// under their boxes. `artwork_preview panel <window> <width> <height> <file.bmp>` writes one;
// the build writes all three into <build>/panels/cockpit/ (cmake/PanelBackgrounds.cmake).
#include <cmath>

#include "resources/artwork/panel/cockpit_layout.h"
#include "resources/artwork/paint.h"
#include "resources/artwork/tavel/airspeed_dial_art.h"

namespace artwork {

namespace {

using cockpit::GaugeBox;
using cockpit::Mount;

constexpr Rgb kFrame{0.115, 0.12, 0.13};        // the windshield frame and pillars
constexpr Rgb kGasket{0.055, 0.055, 0.06};      // the rubber round each pane
constexpr Rgb kCoaming{0.075, 0.078, 0.085};    // the glareshield's matt black
constexpr Rgb kPedestalPaint{0.15, 0.16, 0.17}; // the pedestal, a shade darker than the panel
constexpr Rgb kRecess{0.07, 0.072, 0.078};      // the panel's depth seen round an instrument

// A linear fill from `top` to `bottom` over the rectangle.
void shade(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom,
           double alpha_top = 1, double alpha_bottom = 1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha_top);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha_bottom);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A hole in the panel `rim` pixels round the box, its bevel falling in from the upper left.
void recess(cairo_t* cr, double x, double y, double w, double h, double rim, double radius) {
    cairo_pattern_t* bevel = cairo_pattern_create_linear(x - rim, y - rim, x + w + rim, y + h + rim);
    cairo_pattern_add_color_stop_rgb(bevel, 0, 0.05, 0.05, 0.055);
    cairo_pattern_add_color_stop_rgb(bevel, 1, 0.36, 0.37, 0.39);
    rounded_rect(cr, x - rim, y - rim, w + 2 * rim, h + 2 * rim, radius + rim);
    cairo_set_source(cr, bevel);
    cairo_fill(cr);
    cairo_pattern_destroy(bevel);
    set(cr, kRecess);
    rounded_rect(cr, x - 1, y - 1, w + 2, h + 2, radius);
    cairo_fill(cr);
}

// A windshield pane: the gasket round it and the sky through it, pale at the horizon.
void pane(cairo_t* cr, double x, double y, double w, double h) {
    set(cr, kGasket);
    rounded_rect(cr, x - 7, y - 7, w + 14, h + 14, 9);
    cairo_fill(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.20, 0.42, 0.78);
    cairo_pattern_add_color_stop_rgb(sky, 0.75, 0.52, 0.70, 0.92);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.78, 0.85, 0.93);
    // square-cornered as the frost laid over it is
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // the glass's faint reflection across its upper corner
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_move_to(cr, x + w * 0.15, y);
    cairo_line_to(cr, x + w * 0.40, y);
    cairo_line_to(cr, x, y + h * 0.55);
    cairo_line_to(cr, x, y + h * 0.20);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_fill(cr);
    cairo_restore(cr);
}

// What the panel carries round and under one gauge's box.
void mount(cairo_t* cr, const GaugeBox& box) {
    const double h = box.drawn_height();
    switch (box.mount) {
        case Mount::Dial:
            recess(cr, box.x, box.y, box.width, h, 4, box.width * 0.06);
            break;
        case Mount::Airspeed:
            recess(cr, box.x, box.y, box.width, h, 4, box.width * 0.06);
            cairo_save(cr);
            cairo_translate(cr, box.x, box.y);
            cairo_scale(cr, box.width / box.own_width, h / box.own_height);
            airspeed_dial(cr);
            cairo_restore(cr);
            break;
        case Mount::Plate:
            recess(cr, box.x, box.y, box.width, h, 3, 3);
            break;
        case Mount::Switch:
            recess(cr, box.x, box.y, box.width, h, 3, box.width * 0.15);
            break;
        case Mount::Selector: {
            const double cx = box.x + box.width / 2, cy = box.y + h / 2;
            knob(cr, cx, cy, h * 0.42);
            legend(cr, "-", box.x + box.width * 0.1, cy + 4, 12);
            legend(cr, "+", box.x + box.width * 0.9, cy + 4, 12);
            break;
        }
        case Mount::Pane:
            pane(cr, box.x, box.y, box.width, h);
            break;
    }
    if (box.label != nullptr) {
        legend(cr, box.label, box.x + box.width / 2, box.y - (box.mount == Mount::Selector ? 4 : 7), 10);
    }
}

void mounts(cairo_t* cr, std::span<const GaugeBox> boxes) {
    for (const GaugeBox& box : boxes) {
        if (box.mount != Mount::Pane) mount(cr, box);
    }
}

// Screws along a seam or an edge, every `pitch` pixels from a to b.
void screws_along(cairo_t* cr, double x0, double y0, double x1, double y1, int count) {
    for (int i = 0; i < count; ++i) {
        const double t = count == 1 ? 0.5 : static_cast<double>(i) / (count - 1);
        screw(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 3);
    }
}

// ---- the main panel -----------------------------------------------------------------------

// The standby compass on the centre post: its card seen edge-on through a small window.
void standby_compass(cairo_t* cr, double cx, double y) {
    plate(cr, cx - 22, y, 44, 40, 5, {0.09, 0.09, 0.10});
    set(cr, kInk);
    rounded_rect(cr, cx - 16, y + 8, 32, 20, 3);
    cairo_fill(cr);
    set(cr, {0.85, 0.82, 0.70});
    cairo_rectangle(cr, cx - 14, y + 10, 28, 16);
    cairo_fill(cr);
    for (double dx = -12; dx <= 12; dx += 4) {
        set(cr, kInk);
        cairo_rectangle(cr, cx + dx - 0.5, y + 10, 1, dx == 0 ? 5 : 3);
        cairo_fill(cr);
    }
    legend(cr, "N", cx, y + 25, 9, Align::Centre, kInk);
    set(cr, kAmber);
    cairo_rectangle(cr, cx - 0.75, y + 6, 1.5, 24);
    cairo_fill(cr);
}

void windshield(cairo_t* cr, int w) {
    using namespace cockpit;
    shade(cr, 0, 0, w, kWindshieldBottom, {0.16, 0.17, 0.18}, kFrame);
    for (const GaugeBox& box : kMainPanel) {
        if (box.mount == Mount::Pane) pane(cr, box.x, box.y, box.width, box.drawn_height());
    }
    standby_compass(cr, 800, 30);
    // rivets along the frame's lower rail, below the panes
    for (double x = 20; x < w; x += 40) screw(cr, x, kWindshieldBottom - 12, 2);
}

void glareshield(cairo_t* cr, int w) {
    using namespace cockpit;
    const double top = kWindshieldBottom, bottom = kGlareshieldBottom;
    shade(cr, 0, top, w, bottom - top, {0.11, 0.115, 0.12}, kCoaming);
    // the coaming's rounded lip, and its shadow on the panel below
    shade(cr, 0, bottom - 10, w, 10, kCoaming, {0.16, 0.165, 0.17});
    shade(cr, 0, bottom, w, 12, {0.02, 0.02, 0.025}, kPanelPaint, 0.85, 0);
}

void instrument_panels(cairo_t* cr, int w, int h) {
    using namespace cockpit;
    const double top = kGlareshieldBottom;
    // the seams between the captain's, the centre and the first officer's panels
    for (double x : {kCaptainRight, kFirstOfficerLeft}) {
        set(cr, kInk);
        cairo_rectangle(cr, x - 1, top, 2, h - top);
        cairo_fill(cr);
        set(cr, {0.30, 0.32, 0.34});
        cairo_rectangle(cr, x + 1, top, 1, h - top);
        cairo_fill(cr);
        screws_along(cr, x - 8, top + 24, x - 8, h - 16, 6);
        screws_along(cr, x + 9, top + 24, x + 9, h - 16, 6);
    }
    screws_along(cr, 8, top + 24, 8, h - 16, 6);
    screws_along(cr, w - 8, top + 24, w - 8, h - 16, 6);
    legend(cr, "L ENG", 742, h - 12, 10);
    legend(cr, "R ENG", 858, h - 12, 10);
    legend(cr, "CAPTAIN", kCaptainRight / 2, h - 12, 10);
    legend(cr, "FIRST OFFICER", (kFirstOfficerLeft + w) / 2, h - 12, 10);
}

// The places of the main panel no instrument of the set fills, closed with blanking plates.
struct Blank {
    double x, y, w, h;
};
constexpr Blank kMainBlanks[] = {
    {396, 872, 158, 150},   // the captain's, beside his speed booklet
    {1418, 872, 160, 150},  // the first officer's
    {580, 880, 96, 200},    // the centre panel's, below the air temperature
    {924, 886, 96, 194},    // and below the trim handle
};

void blanking_plate(cairo_t* cr, const Blank& b) {
    plate(cr, b.x, b.y, b.w, b.h, 4);
    for (double sx : {b.x + 8, b.x + b.w - 8}) {
        screw(cr, sx, b.y + 8, 2.5);
        screw(cr, sx, b.y + b.h - 8, 2.5);
    }
}

void main_panel(cairo_t* cr, int w, int h) {
    set(cr, kPanelPaint);
    cairo_paint(cr);
    windshield(cr, w);
    glareshield(cr, w);
    instrument_panels(cr, w, h);
    for (const Blank& b : kMainBlanks) blanking_plate(cr, b);
    mounts(cr, cockpit::kMainPanel);
}

// ---- the overhead panel -------------------------------------------------------------------

// A section of the overhead: a plate with its title engraved at the top.
void section(cairo_t* cr, double x, double y, double w, double h, const char* title) {
    plate(cr, x, y, w, h, 4);
    for (double sx : {x + 7, x + w - 7}) {
        screw(cr, sx, y + 7, 2.5);
        screw(cr, sx, y + h - 7, 2.5);
    }
    legend(cr, title, x + w / 2, y + 15, 10);
}

void overhead(cairo_t* cr, int w, int h) {
    set(cr, kPanelPaint);
    cairo_paint(cr);
    section(cr, 54, 10, 915, 190, "ANNUNCIATOR");
    section(cr, 100, 214, 300, 160, "ENGINE START");
    section(cr, 610, 214, 270, 160, "EXTERIOR LIGHTS");
    legend(cr, "OFF", 200, 254, 9);
    legend(cr, "GRD START", 200, 340, 9);
    legend(cr, "N1 RDG", 330, 340, 9);
    // the blanked places of systems outside the cockpit's set
    for (double x : {420.0, 500.0}) {
        plate(cr, x, 230, 70, 130, 3);
        screw(cr, x + 8, 238, 2.5);
        screw(cr, x + 62, 352, 2.5);
    }
    for (double sx : {6.0, w - 6.0}) {
        screw(cr, sx, 6, 3);
        screw(cr, sx, h - 6, 3);
    }
    mounts(cr, cockpit::kOverhead);
}

// ---- the pedestal -------------------------------------------------------------------------

void pedestal(cairo_t* cr, int w, int h) {
    set(cr, kPedestalPaint);
    cairo_paint(cr);
    // the rails the units are fastened to, with a fastener beside every unit
    for (double x : {14.0, w - 26.0}) {
        set(cr, {0.10, 0.105, 0.11});
        cairo_rectangle(cr, x, 0, 12, h);
        cairo_fill(cr);
        for (const GaugeBox& box : cockpit::kPedestal) {
            if (box.mount == Mount::Plate && box.width > 200) {
                screw(cr, x + 6, box.y + 12, 3.5);
                screw(cr, x + 6, box.y + box.drawn_height() - 12, 3.5);
            }
        }
    }
    mounts(cr, cockpit::kPedestal);
}

constexpr Piece kPieces[] = {
    {0, main_panel},  // [Window00], 1600 x 1140
    {1, overhead},    // [Window01], 1024 x 390
    {2, pedestal},    // [Window02], 720 x 640
};

}  // namespace

std::span<const Piece> panel_background_pieces() { return kPieces; }

}  // namespace artwork
