// The communication radio heads (rcomm1, rcomm2): one face for both, its frequency windows cut
// out where the two strings draw, the transfer push between them and the two tuning knobs over
// their mouse areas.
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

// Where the gauge records put things, in the face's pixels.
struct FaceBox {
    double x, y, w, h;
};
constexpr FaceBox kLeftWindow{47, 35, 81, 21};    // active frequency
constexpr FaceBox kRightWindow{182, 35, 81, 21};  // standby frequency
constexpr FaceBox kTransfer{136, 24, 38, 39};
constexpr FaceBox kWholeKnob{212, 62, 41, 66};    // megahertz: increase above, decrease below
constexpr FaceBox kChannelKnob{259, 62, 39, 66};  // 25 kHz channels

void radio_head_face(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 6);
    for (double sx : {9.0, w - 9.0}) {
        for (double sy : {9.0, h - 9.0}) screw(cr, sx, sy, 4);
    }
    // The display bezel that carries both windows and the transfer push.
    set(cr, kFacePaint);
    rounded_rect(cr, kLeftWindow.x - 14, 14, kRightWindow.x + kRightWindow.w + 14 - (kLeftWindow.x - 14), 56, 5);
    cairo_fill(cr);
    for (const FaceBox& b : {kLeftWindow, kRightWindow}) window_cutout(cr, b.x, b.y, b.w, b.h, 3);
    legend(cr, "ACTIVE", kLeftWindow.x + kLeftWindow.w / 2, kLeftWindow.y - 6, 9);
    legend(cr, "STANDBY", kRightWindow.x + kRightWindow.w / 2, kRightWindow.y - 6, 9);
    legend(cr, "MHz", kLeftWindow.x + kLeftWindow.w, kLeftWindow.y + kLeftWindow.h + 11, 8, Align::Right);
    legend(cr, "MHz", kRightWindow.x + kRightWindow.w, kRightWindow.y + kRightWindow.h + 11, 8, Align::Right);
    push_button(cr, kTransfer.x + 3, kTransfer.y + 5, kTransfer.w - 6, kTransfer.h - 14, "TFR");
    legend(cr, "<   >", kTransfer.x + kTransfer.w / 2, kTransfer.y + kTransfer.h + 3, 9);
    // The two knobs with their legends and turning arrows.
    const double knob_y = kWholeKnob.y + kWholeKnob.h / 2;
    const double whole_x = kWholeKnob.x + kWholeKnob.w / 2, channel_x = kChannelKnob.x + kChannelKnob.w / 2;
    knob(cr, whole_x, knob_y, 17, -30);
    knob(cr, channel_x, knob_y, 17, 30);
    legend(cr, "MHz", whole_x, h - 5, 8);
    legend(cr, "kHz", channel_x, h - 5, 8);
    turn_arrow(cr, whole_x, knob_y, 23, true);
    turn_arrow(cr, channel_x, knob_y, 23, true);
    // The set's name plate.
    legend(cr, "VHF COMM", 24, h - 22, 13, Align::Left);
    set(cr, kLegend, 0.6);
    cairo_rectangle(cr, 24, h - 18, 110, 1.2);
    cairo_fill(cr);
    legend(cr, "25 kHz CHANNELS", 24, h - 8, 8, Align::Left, kLegend, false);
}

// The glass of both windows with a glare across its top, and the knobs' shadows falling to the
// lower right on the face; everything else keyed out.
void radio_head_overlay(cairo_t* cr, int, int) {
    for (const FaceBox& b : {kLeftWindow, kRightWindow}) {
        cairo_pattern_t* glass = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
        cairo_pattern_add_color_stop_rgb(glass, 0, 0.10, 0.13, 0.12);
        cairo_pattern_add_color_stop_rgb(glass, 0.45, kGlass.r, kGlass.g, kGlass.b);
        cairo_pattern_add_color_stop_rgb(glass, 1, 0.03, 0.045, 0.04);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        cairo_set_source(cr, glass);
        cairo_fill(cr);
        cairo_pattern_destroy(glass);
        // Glare: a paler band across the upper third, leaning with the light.
        cairo_move_to(cr, b.x + 6, b.y + 1);
        cairo_line_to(cr, b.x + 30, b.y + 1);
        cairo_line_to(cr, b.x + 22, b.y + 7);
        cairo_line_to(cr, b.x, b.y + 7);
        cairo_line_to(cr, b.x, b.y + 5);
        cairo_close_path(cr);
        set(cr, {0.16, 0.20, 0.19});
        cairo_fill(cr);
    }
    const double knob_y = kWholeKnob.y + kWholeKnob.h / 2;
    for (double cx : {kWholeKnob.x + kWholeKnob.w / 2, kChannelKnob.x + kChannelKnob.w / 2}) {
        // The crescent between the knob's rim and its shadow, a little down and right.
        cairo_new_path(cr);
        cairo_arc(cr, cx + 3, knob_y + 4, 18, 0, 2 * 3.14159265358979);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, knob_y, 17.5, 2 * 3.14159265358979, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        set(cr, {0.09, 0.095, 0.10});
        cairo_fill(cr);
    }
}

constexpr Piece kRadioPieces[] = {
    {0x1061, radio_head_face},     // radio head face, windows cut out
    {0x1062, radio_head_overlay},  // window glass
};

}  // namespace

std::span<const Piece> tavel_radio_pieces() { return kRadioPieces; }

}  // namespace artwork
