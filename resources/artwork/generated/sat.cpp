// The air temperature gauge (pelk_sat): the bezel, the SAT dial from -80 to +40 C drawn along
// the needle's table, the TAS KTS window, the needle and the three digit strips.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPivotX = 145, kPivotY = 145;  // the needle's, on the bezel
constexpr double kFaceX = 18, kFaceY = 19;      // where the face sits on the bezel
// -80 at the lower left, 0 at the top, +40 at the right: the needle's own table.
constexpr ScalePoint kDial[] = {{-80, 99, 260}, {0, 146, 19}, {40, 266, 125}};
// The three digit windows, 20 x 30 each, at x 170, 198 and 226 on the row y 170.
constexpr double kWindowsLeft = 170, kWindowsTop = 170, kWindowsRight = 246;
constexpr double kDigitWindowHeight = 30;

void bezel(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 12);
    for (double sx : {14.0, w - 14.0}) {
        screw(cr, sx, 14, 5);
        screw(cr, sx, h - 14, 5);
    }
    set(cr, {0.12, 0.12, 0.13});
    cairo_arc(cr, kPivotX, kPivotY, 126, 0, 2 * M_PI);
    cairo_fill(cr);
}

void dial_face(cairo_t* cr, int, int) {
    cairo_translate(cr, -kFaceX, -kFaceY);  // draw in bezel pixels
    set(cr, kFacePaint);
    cairo_arc(cr, kPivotX, kPivotY, 121, 0, 2 * M_PI);
    cairo_fill(cr);
    for (int c = -80; c <= 40; c += 5) {
        const double a = scale_angle(kDial, kPivotX, kPivotY, c);
        const bool numbered = c % 20 == 0;
        mark_at(cr, kPivotX, kPivotY, a, numbered ? 96 : 104, 114, numbered ? 3 : 1.5);
        if (numbered) {
            char numeral[8];
            std::snprintf(numeral, sizeof numeral, c > 0 ? "+%d" : "%d", c);
            numeral_at(cr, numeral, kPivotX, kPivotY, a, 80, 15);
        }
    }
    legend(cr, "SAT", kPivotX - 40, kPivotY + 10, 16);
    legend(cr, "\u00B0C", kPivotX - 40, kPivotY + 28, 12, Align::Centre, kLegend, false);
    // The TAS window's frame round the three digit windows, its legend below.
    set(cr, {0.42, 0.43, 0.45});
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, kWindowsLeft - 4, kWindowsTop - 4, kWindowsRight - kWindowsLeft + 8,
                    kDigitWindowHeight + 8);
    cairo_stroke(cr);
    legend(cr, "TAS KTS", (kWindowsLeft + kWindowsRight) / 2, kWindowsTop + 52, 12);
}

void needle(cairo_t* cr, int w, int h) { hand_right(cr, w, h, 26, 20, 8); }

// 9 at the top of the strip to 0 at the bottom, each centred in the window in its place.
void digit_strip(cairo_t* cr, int w, int h) {
    std::vector<std::string> digits;
    for (int d = 9; d >= 0; --d) digits.push_back(std::to_string(d));
    window_strip(cr, w, h, kDigitWindowHeight, digits, 20);
}

void digit_window(cairo_t*, int, int) {}  // its size is what counts

constexpr Piece kPieces[] = {
    {0x1100, bezel},         // 280 x 286
    {0x2000, dial_face},     // 245 x 244 at 18,19
    {0x2001, dial_face},     // the same face
    {0x1200, needle},        // 130 x 39, pivot 26,20
    {0x1400, digit_strip},   // 20 x 297: hundreds
    {0x1401, digit_window},  // 20 x 30
    {0x1800, digit_strip},   // tens
    {0x1801, digit_window},
    {0x1600, digit_strip},   // units
    {0x1601, digit_window},
};

}  // namespace

std::span<const Piece> pelk_sat_pieces() { return kPieces; }

}  // namespace artwork
