// The pitch-trim suitcase handle: a keyed-out background and the handle, which the gauge slides
// up for a nose-down step and down for a nose-up step.
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

void background(cairo_t*, int, int) {}  // all black: nothing of it shows

void handle(cairo_t* cr, int w, int h) {
    // Two posts from the pedestal and the grip between them.
    const double grip_top = 30, grip_h = 120;
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.22, 0.23, 0.25);
    cairo_pattern_add_color_stop_rgb(metal, 0.4, 0.62, 0.63, 0.66);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.18, 0.19, 0.2);
    for (double y : {4.0, h - 24.0}) {
        rounded_rect(cr, w / 2.0 - 8, y, 16, 22, 3);
        cairo_set_source(cr, metal);
        cairo_fill(cr);
    }
    rounded_rect(cr, 10, grip_top - 8, w - 20, grip_h + 16, 14);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    set(cr, kInk);
    rounded_rect(cr, 22, grip_top + 6, w - 44, grip_h - 12, 8);
    cairo_fill(cr);
    legend_centred(cr, "NOSE", w / 2.0, grip_top + 20, 11);
    legend_centred(cr, "DN", w / 2.0, grip_top + 34, 11);
    legend_centred(cr, "TRIM", w / 2.0, grip_top + grip_h / 2, 10, kAmber);
    legend_centred(cr, "NOSE", w / 2.0, grip_top + grip_h - 34, 11);
    legend_centred(cr, "UP", w / 2.0, grip_top + grip_h - 20, 11);
}

constexpr Piece kPieces[] = {
    {0x1000, background},  // 89 x 209, all black
    {0x3000, handle},      // 89 x 186: the handle
};

}  // namespace

std::span<const Piece> suitcase_pieces() { return kPieces; }

}  // namespace artwork
