// The panel clocks (pelk_clock_capt, pelk_clock_fo): the bezel with the chronograph button, the
// 8-day dial, and the hour, minute and second hands and the chronograph's minute index. The
// minute marks stand where the minute hand's table puts each minute (carried on past its 30 at
// the same rate, as the host carries the hand), the numerals where the hour hand's table puts
// each hour.
#include <cmath>
#include <string>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPivot = 155;       // every hand turns about 155,155 of the bezel
constexpr double kFaceOrigin = 23;   // where the dial sits on the bezel
constexpr ScalePoint kMinuteHand[] = {{0, 163, 36}, {30, 163, 291}};
constexpr ScalePoint kHourHand[] = {{0, 164, 36}, {3, 293, 162}, {6, 163, 291}, {9, 35, 162}};

void bezel(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w - 20, h, 14);
    set(cr, {0.12, 0.12, 0.13});
    cairo_arc(cr, kPivot, kPivot, 140, 0, 2 * M_PI);
    cairo_fill(cr);
    for (double s : {14.0, w - 34.0}) screw(cr, s, h - 14, 5);
    screw(cr, 14, 14, 5);
    // The chronograph push button at the top right, over its area from 258,12.
    push_button(cr, 262, 14, 44, 44, "CHR");
}

void dial(cairo_t* cr, int, int) {
    cairo_translate(cr, -kFaceOrigin, -kFaceOrigin);  // draw in bezel pixels
    set(cr, kFacePaint);
    cairo_arc(cr, kPivot, kPivot, 132, 0, 2 * M_PI);
    cairo_fill(cr);
    for (int minute = 0; minute < 60; ++minute) {
        const double a = scale_angle(kMinuteHand, kPivot, kPivot, minute);
        const bool five = minute % 5 == 0;
        mark_at(cr, kPivot, kPivot, a, five ? 110 : 118, 126, five ? 3 : 1.4);
    }
    for (int hour = 1; hour <= 12; ++hour) {
        numeral_at(cr, std::to_string(hour), kPivot, kPivot,
                   scale_angle(kHourHand, kPivot, kPivot, hour), 94, 20);
    }
    legend(cr, "8 DAYS", kPivot, kPivot + 50, 11, Align::Centre, kLegend, false);
}

// The hands, drawn pointing right through their pivots.
void hour_hand(cairo_t* cr, int w, int h) { hand_right(cr, w, h, 19, 19, 10); }
void minute_hand(cairo_t* cr, int w, int h) { hand_right(cr, w, h, 19, 19, 7); }
void second_hand(cairo_t* cr, int w, int h) { hand_right(cr, w, h, 19, 19, 3, kRed); }

// The chronograph's minute index: a small red triangle at the rim, pointing in.
void minute_index(cairo_t* cr, int w, int h) {
    set(cr, kRed);
    cairo_move_to(cr, w - 16, h / 2.0);
    cairo_line_to(cr, w - 2, h / 2.0 - 7);
    cairo_line_to(cr, w - 2, h / 2.0 + 7);
    cairo_close_path(cr);
    cairo_fill(cr);
}

constexpr Piece kPieces[] = {
    {0x100, bezel},          // 310 x 312: the button at the top right
    {0x1500, dial},          // 268 x 268 at 23,23
    {0x1501, dial},          // the same dial
    {0x1400, minute_index},  // 151 x 37, pivot 20,20
    {0x1100, hour_hand},     // 82 x 37, pivot 19,19
    {0x1200, minute_hand},   // 128 x 37
    {0x1300, second_hand},   // 151 x 37
};

}  // namespace

std::span<const Piece> pelk_clock_pieces() { return kPieces; }

}  // namespace artwork
