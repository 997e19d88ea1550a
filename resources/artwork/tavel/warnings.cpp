// The warning lights: the altitude alert light (altlt, altlt2) unlit and lit, and the bow-tie
// warning panel (bowtie, bowtie2) with every light dark on the panel and each light lit in its
// states, placed and sized from the panel's own data sheet, and the push button of the lamp
// test and the resets.
#include <cmath>
#include <vector>

#include "resources/artwork/paint.h"
#include "tavel/flight/bowtie_lights.h"

namespace artwork {

namespace {

using bowtie_sheet::kLights;
using bowtie_sheet::Light;

// ---- Altitude alert light -------------------------------------------------------------------

constexpr const char* kAlertLegend = "ALTITUDE\nPRESELECT\nPRESS TO\nRESET";

void alert_light_unlit(cairo_t* cr, int w, int h) { lamp(cr, w, h, kAlertLegend, kAmber, false); }
void alert_light_lit(cairo_t* cr, int w, int h) { lamp(cr, w, h, kAlertLegend, kAmber, true); }

// ---- Bow-tie panel --------------------------------------------------------------------------

const Rgb kStateColours[3] = {kAmber, kGreen, kRed};

Rgb dimmed(Rgb c) { return {c.r * 0.22 + 0.03, c.g * 0.22 + 0.03, c.b * 0.22 + 0.03}; }

// The shape of a light in its own w x h box: the bow-tie halves are triangles whose apexes meet
// between G/A above and INST below; the A/P light is an arrow; the rest are legend lenses.
enum class Shape { PointingDown, PointingUp, Arrow, Lens };

Shape shape_of(const Light& l) {
    if (l.states == 3) return l.legend[0] == 'G' ? Shape::PointingDown : Shape::PointingUp;
    if (l.states == 2) return Shape::Arrow;
    return Shape::Lens;
}

void outline(cairo_t* cr, Shape shape, double w, double h) {
    switch (shape) {
        case Shape::PointingDown:
            cairo_move_to(cr, 3, 3);
            cairo_line_to(cr, w - 3, 3);
            cairo_line_to(cr, w / 2, h - 2);
            cairo_close_path(cr);
            break;
        case Shape::PointingUp:
            cairo_move_to(cr, w / 2, 2);
            cairo_line_to(cr, w - 3, h - 3);
            cairo_line_to(cr, 3, h - 3);
            cairo_close_path(cr);
            break;
        case Shape::Arrow:
            cairo_move_to(cr, 3, h / 2);
            cairo_line_to(cr, h / 2 + 3, 3);
            cairo_line_to(cr, h / 2 + 3, h * 0.28);
            cairo_line_to(cr, w - 3, h * 0.28);
            cairo_line_to(cr, w - 3, h * 0.72);
            cairo_line_to(cr, h / 2 + 3, h * 0.72);
            cairo_line_to(cr, h / 2 + 3, h - 3);
            cairo_close_path(cr);
            break;
        case Shape::Lens: rounded_rect(cr, 2, 2, w - 4, h - 4, 3); break;
    }
}

// Where the legend sits in the shape: in the wide part of a triangle, along the arrow's shaft.
void letter(cairo_t* cr, const Light& l, Shape shape, Rgb ink) {
    const double w = l.width, h = l.height;
    switch (shape) {
        case Shape::PointingDown: legend_centred(cr, l.legend, w / 2, h * 0.28, h * 0.17, ink); break;
        case Shape::PointingUp: legend_centred(cr, l.legend, w / 2, h * 0.72, h * 0.17, ink); break;
        case Shape::Arrow: legend_centred(cr, l.legend, w * 0.6, h / 2, h * 0.34, ink); break;
        case Shape::Lens: legend_centred(cr, l.legend, w / 2, h / 2, h * 0.5, ink); break;
    }
}

// One light in its own box: lit in `colour`, or dark as it shows on the panel.
void draw_light(cairo_t* cr, const Light& l, Rgb colour, bool lit) {
    const Shape shape = shape_of(l);
    cairo_save(cr);
    set(cr, kInk);
    outline(cr, shape, l.width, l.height);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, l.width * 0.04, l.height * 0.04);
    cairo_scale(cr, 0.92, 0.92);
    outline(cr, shape, l.width, l.height);
    cairo_restore(cr);
    set(cr, lit ? colour : dimmed(colour));
    cairo_fill(cr);
    letter(cr, l, shape, lit ? Rgb{0.10, 0.07, 0.02} : Rgb{0.36, 0.36, 0.34});
    cairo_restore(cr);
}

void bowtie_panel(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 8, kPanelPaint);
    for (double x : {14.0, w - 14.0}) {
        for (double y : {14.0, h - 14.0}) screw(cr, x, y, 5);
    }
    for (const Light& l : kLights) {
        cairo_save(cr);
        cairo_translate(cr, l.x, l.y);
        draw_light(cr, l, kStateColours[0], false);
        cairo_restore(cr);
    }
    const auto& gp = bowtie_sheet::kUnlitLegend;
    const Light unlit = {gp.legend, 0, 1, gp.x, gp.y, gp.width, gp.height,
                         bowtie_sheet::Rule::TestOnly, 0};
    cairo_save(cr);
    cairo_translate(cr, gp.x, gp.y);
    draw_light(cr, unlit, kStateColours[0], false);
    cairo_restore(cr);
}

// Every light's lit bitmaps, by id: state k of a light is its bitmap + k.
struct LitPiece {
    int light;
    int state;
};

LitPiece lit_piece_of(uint32_t id) {
    for (int i = 0; i < bowtie_sheet::kLightCount; ++i) {
        const Light& l = kLights[i];
        const int state = static_cast<int>(id) - l.bitmap;
        if (state >= 0 && state < l.states) return {i, state};
    }
    return {-1, 0};
}

Rgb lit_colour(const Light& l, int state) {
    if (l.states == 2) return state == bowtie_sheet::kArrowRed ? kRed : kGreen;
    return kStateColours[state];
}

template <uint32_t Id>
void lit_light(cairo_t* cr, int, int) {
    const LitPiece p = lit_piece_of(Id);
    const Light& l = kLights[p.light];
    draw_light(cr, l, lit_colour(l, p.state), true);
}

void push_button_face(cairo_t* cr, int w, int h) {
    set(cr, kPanelPaint);
    cairo_arc(cr, w / 2.0, h / 2.0, w * 0.48, 0, 2 * 3.14159265358979323846);
    cairo_fill(cr);
    push_button(cr, w * 0.16, h * 0.16, w * 0.68, h * 0.68, "PUSH");
}

constexpr Piece kPieces[] = {
    {0x1099, alert_light_unlit},  // 100 x 100: the alert light dark, its legend
    {0x109A, alert_light_lit},    // 100 x 100: lit amber
    {0x110D, bowtie_panel},       // 700 x 288: the bow-tie panel, every light dark
    {0x110E, lit_light<0x110E>},  // left G/A: amber, green, red
    {0x110F, lit_light<0x110F>},
    {0x1110, lit_light<0x1110>},
    {0x1111, lit_light<0x1111>},  // right G/A
    {0x1112, lit_light<0x1112>},
    {0x1113, lit_light<0x1113>},
    {0x1114, lit_light<0x1114>},  // left INST
    {0x1115, lit_light<0x1115>},
    {0x1116, lit_light<0x1116>},
    {0x1117, lit_light<0x1117>},  // right INST
    {0x1118, lit_light<0x1118>},
    {0x1119, lit_light<0x1119>},
    {0x111A, lit_light<0x111A>},  // A/P arrow: green, red
    {0x111B, lit_light<0x111B>},
    {0x111C, lit_light<0x111C>},  // ATTITUDE
    {0x111D, lit_light<0x111D>},  // GP
    {0x111E, lit_light<0x111E>},  // HDG
    {0x111F, lit_light<0x111F>},  // LOC
    {0x1120, lit_light<0x1120>},  // MON PWR
    {0x1121, lit_light<0x1121>},  // RAD ALT
    {0x1122, lit_light<0x1122>},  // SPEED
    {0x1123, lit_light<0x1123>},  // THROTTLE
    {0x1125, push_button_face},   // 100 x 100: lamp test and reset
};

}  // namespace

std::span<const Piece> tavel_warning_pieces() { return kPieces; }

}  // namespace artwork
