// The generated EPR gauges (pelk_epr1, pelk_epr2): the PRESS RATIO dial with the target's window
// and the set knob at the lower right, the target index, the ratio needle and the window's
// digit strips. Both modules carry the same pictures; the index and the needle swap ids.
#include <cmath>
#include <string>

#include "resources/artwork/engine_dial.h"
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Both needles' table: 1.0 at 183,93 and 2.4 at 78,19 about the pivot 101,95.
constexpr DialScale kDial = {101, 95, {1.0, 183, 93}, {2.4, 78, 19}};
constexpr ScaleMarks kMarks = {0.8, 2.6, 0.05, 0.2, 70, 76, 86};
constexpr int kWindowX = 75, kWindowY = 103, kDigitW = 18, kDigitH = 25;

void dial(cairo_t* cr, int, int) {
    engine_face(cr, kDial.px, kDial.py, 95);
    scale_band(cr, kDial, 2.4, 2.6, 80, 86, kRed);
    engine_scale(cr, kDial, kMarks, 57, 10, ratio_numeral);
    window_cutout(cr, kWindowX - 2, kWindowY - 2, 3 * kDigitW + 4, kDigitH + 4, 2);
    set(cr, kLegend);
    cairo_arc(cr, kWindowX + kDigitW, kWindowY + kDigitH - 3, 1.6, 0, 2 * kPi);
    cairo_fill(cr);
    legend(cr, "EPR", kDial.px, 66, 11);
    legend(cr, "PRESS RATIO", kDial.px, 78, 7, Align::Centre, kLegend, false);
    // The set knob over its two areas: decrease on its left half, increase on its right.
    knob(cr, 172, 178, 21, 0);
    turn_arrow(cr, 172, 178, 25, true);
}

void target_index(cairo_t* cr, int w, int h) {
    set(cr, kAmber);
    cairo_move_to(cr, w - 12, h / 2.0);
    cairo_line_to(cr, w - 1, 1);
    cairo_line_to(cr, w - 1, h - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void ratio_needle(cairo_t* cr, int w, int h) { needle_from_pivot(cr, w, h, 8, 5, 3); }

void window(cairo_t*, int, int) {}  // all black: the window's size is what counts

constexpr Piece kEngine1[] = {
    {0x1200, dial},
    {0x1300, target_index},
    {0x1400, ratio_needle},
    {0x1800, nine_to_zero_strip}, {0x1801, window},
    {0x100, nine_to_zero_strip},  {0x101, window},
    {0x1600, nine_to_zero_strip}, {0x1601, window},
};
constexpr Piece kEngine2[] = {
    {0x1200, dial},
    {0x1400, target_index},
    {0x1300, ratio_needle},
    {0x1500, nine_to_zero_strip}, {0x1501, window},
    {0x100, nine_to_zero_strip},  {0x101, window},
    {0x1600, nine_to_zero_strip}, {0x1601, window},
};

}  // namespace

std::span<const Piece> pelk_epr_pieces(const std::string& module) {
    if (module == "pelk_epr1") return kEngine1;
    if (module == "pelk_epr2") return kEngine2;
    return {};
}

}  // namespace artwork
