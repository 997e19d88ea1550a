// The logo-light switch (pelk_logo): a panel section with its LOGO LIGHT legend, OFF above and
// ON below the toggle, and the lever up (off) and down (on).
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kLeverX = 237, kLeverY = 38, kLeverW = 21, kLeverH = 31;

void panel_section(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 5);
    screw(cr, 10, 10, 4);
    screw(cr, 10, h - 10, 4);
    legend(cr, "LOGO", 150, 60, 16);
    legend(cr, "LIGHT", 150, 80, 16);
    const double cx = kLeverX + kLeverW / 2;
    legend(cr, "OFF", cx, kLeverY - 8, 10);
    legend(cr, "ON", cx, kLeverY + kLeverH + 16, 10);
    // The switch's nut behind the lever.
    set(cr, {0.50, 0.51, 0.53});
    cairo_arc(cr, cx, kLeverY + kLeverH / 2, 9, 0, 6.2832);
    cairo_fill(cr);
}

void lever(cairo_t* cr, int w, int h, bool up) {
    const double cx = w / 2.0, cy = h / 2.0, tip = up ? 3.0 : h - 3.0;
    set(cr, {0.55, 0.56, 0.58});
    cairo_arc(cr, cx, cy, 7, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    set(cr, {0.86, 0.87, 0.89});
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, tip);
    cairo_stroke(cr);
    set(cr, kLegend);
    cairo_arc(cr, cx, tip, 4, 0, 6.2832);
    cairo_fill(cr);
}

void lever_off(cairo_t* cr, int w, int h) { lever(cr, w, h, true); }
void lever_on(cairo_t* cr, int w, int h) { lever(cr, w, h, false); }

constexpr Piece kPieces[] = {
    {0x2000, panel_section},  // 273 x 163: LOGO LIGHT, OFF above, ON below
    {0x1200, lever_off},      // 21 x 31: lever up
    {0x1201, lever_on},       // 21 x 31: lever down
};

}  // namespace

std::span<const Piece> pelk_logo_pieces() { return kPieces; }

}  // namespace artwork
