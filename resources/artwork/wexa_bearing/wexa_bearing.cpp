// The radio magnetic indicator (wexa_bearing): the bezel with its four screws round a dark face
// and a lubber mark at the top, the compass card, its all-black companion, and the two pointers
// drawn pointing right from their pivot 105, 11: the yellow double bar and the white single bar.
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPivotX = 152, kPivotY = 152;  // the pointers turn about it
constexpr double kFaceRadius = 140;
constexpr double kPointerPivotX = 105, kPointerPivotY = 11;  // in the pointer bitmaps

constexpr Rgb kYellow{0.98, 0.82, 0.18};

void bezel(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 14);
    set(cr, kFacePaint);
    cairo_arc(cr, kPivotX, kPivotY, kFaceRadius, 0, 6.283185307179586);
    cairo_fill(cr);
    for (double x : {18.0, w - 18.0}) {
        for (double y : {18.0, h - 18.0}) screw(cr, x, y, 8);
    }
    // The lubber mark above the card: the aircraft's nose.
    set(cr, kLegend);
    cairo_move_to(cr, kPivotX - 7, 4);
    cairo_line_to(cr, kPivotX + 7, 4);
    cairo_line_to(cr, kPivotX, 20);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void card(cairo_t* cr, int w, int h) { compass_card(cr, w / 2.0, h / 2.0, w / 2.0 - 1); }

void card_companion(cairo_t*, int, int) {}  // all black

// A right-pointing pointer through its pivot: head and tail bars, `bars` of them side by side.
void pointer(cairo_t* cr, int w, int bars, Rgb colour) {
    const double y = kPointerPivotY + 0.5;
    set(cr, colour);
    cairo_move_to(cr, w, y);
    cairo_line_to(cr, w - 22, y - 10);
    cairo_line_to(cr, w - 22, y + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int b = 0; b < bars; ++b) {
        const double offset = bars == 1 ? 0 : (b == 0 ? -5 : 5);
        cairo_rectangle(cr, 4, y + offset - 1.5, w - 26, 3);
        cairo_fill(cr);
    }
    set(cr, {0.30, 0.30, 0.32});
    cairo_arc(cr, kPointerPivotX, y, 7, 0, 6.283185307179586);
    cairo_fill(cr);
}

void yellow_pointer(cairo_t* cr, int w, int) { pointer(cr, w, 2, kYellow); }
void white_pointer(cairo_t* cr, int w, int) { pointer(cr, w, 1, kLegend); }

constexpr Piece kPieces[] = {
    {0x1000, bezel},           // 302 x 302
    {0x3000, card},            // 256 x 256, 0 to 33 in tens of degrees
    {0x3003, card_companion},  // 256 x 256, all black
    {0x4000, yellow_pointer},  // 210 x 27, double bar
    {0x4100, white_pointer},   // 210 x 23, single bar
};

}  // namespace

std::span<const Piece> wexa_bearing_pieces() { return kPieces; }

}  // namespace artwork
