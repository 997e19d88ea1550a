// The engine starter switches (leftengstarter, rightengstarter): a small toggle on a dark plate,
// the lever down while off and up while on.
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

// A toggle lever seen from the front: the round bushing and the bat toward `up` or down.
void toggle(cairo_t* cr, int w, int h, bool up) {
    set(cr, kFacePaint);
    rounded_rect(cr, 0, 0, w, h, 1.5);
    cairo_fill(cr);
    const double cx = w / 2.0, cy = h / 2.0;
    set(cr, {0.55, 0.56, 0.58});
    cairo_arc(cr, cx, cy, w * 0.3, 0, 6.2832);
    cairo_fill(cr);
    const double tip = up ? 1.5 : h - 1.5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.28);
    set(cr, {0.85, 0.86, 0.88});
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, tip);
    cairo_stroke(cr);
    set(cr, up ? kAmber : kLegend);
    cairo_arc(cr, cx, tip, w * 0.2, 0, 6.2832);
    cairo_fill(cr);
}

void starter_off(cairo_t* cr, int w, int h) { toggle(cr, w, h, false); }
void starter_on(cairo_t* cr, int w, int h) { toggle(cr, w, h, true); }

constexpr Piece kPieces[] = {
    {0x10F0, starter_off},  // 11 x 16: switch off, lever down
    {0x10F1, starter_on},   // 11 x 16: switch on, lever up
};

}  // namespace

std::span<const Piece> tavel_engine_pieces() { return kPieces; }

}  // namespace artwork
