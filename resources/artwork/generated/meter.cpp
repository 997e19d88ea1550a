// The metric altimeter (pelk_meter): the bezel with its setting knob, the dial face marked 0 to
// 9 (one turn of the long hand is 1000 m), the hPa strip and its window, and the two hands.
#include <cmath>
#include <string>
#include <vector>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPivotX = 150, kPivotY = 151;  // both hands, on the bezel
constexpr double kFaceX = 29, kFaceY = 32;      // where the face sits on the bezel
// Where the hands point: 0 straight up, 5 straight down (their own tables), in bezel pixels.
constexpr ScalePoint kDial[] = {{0, 151, 32}, {5, 151, 273}};
constexpr double kStripTop = 1043, kStripBottom = 970;  // the strip's limits, top first
// The pressure window: where the strip stands on the bezel, the size of its window 0x1401.
constexpr double kWindowX = 200, kWindowY = 129, kWindowWidth = 54, kWindowHeight = 40;
constexpr double kWindowRim = 3;
constexpr double kNumeralRadius = 92, kNumeralSize = 20;
constexpr double kClearance = 2;  // between the window's rim and any numeral

void bezel(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 10);
    for (double sx : {12.0, w - 12.0}) screw(cr, sx, 12, 5);
    screw(cr, 12, h - 12, 5);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(rim, 0, 0.55, 0.56, 0.58);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.10, 0.10, 0.11);
    cairo_arc(cr, kPivotX, kPivotY, 128, 0, 2 * M_PI);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // The setting knob in the lower right corner, over its two mouse areas.
    knob(cr, 261, 268, 24, 0);
    legend(cr, "BARO", 261, h - 2, 9);
}

// A digit of the ring at its hand's angle; the two beside the pressure window (the 2 and the
// 3, which the window sits between) stand clear of its frame, straight above or below it.
void digit_beside_window(cairo_t* cr, int digit) {
    const std::string text = std::to_string(digit);
    const double a = scale_angle(kDial, kPivotX, kPivotY, digit) * M_PI / 180;
    const double cx = kPivotX + std::sin(a) * kNumeralRadius;
    double cy = kPivotY - std::cos(a) * kNumeralRadius;
    const InkSize ink = legend_size(cr, text, kNumeralSize);
    const double keep = kWindowRim + kClearance;
    const double left = kWindowX - keep, right = kWindowX + kWindowWidth + keep;
    const double top = kWindowY - keep, bottom = kWindowY + kWindowHeight + keep;
    const bool meets = cx + ink.width / 2 > left && cx - ink.width / 2 < right &&
                       cy + ink.height / 2 > top && cy - ink.height / 2 < bottom;
    if (meets) cy = cy < kWindowY + kWindowHeight / 2 ? top - ink.height / 2 : bottom + ink.height / 2;
    legend_centred(cr, text, cx, cy, kNumeralSize);
}

// The pressure window in the face: a recessed frame round the strip, the hPa legend and an
// index at the window's middle, where the setting read stands.
void pressure_window_frame(cairo_t* cr) {
    window_cutout(cr, kWindowX, kWindowY, kWindowWidth, kWindowHeight, kWindowRim);
    const double mid = kWindowY + kWindowHeight / 2, tip = kWindowX - kWindowRim - 1;
    cairo_save(cr);
    cairo_translate(cr, tip, mid - 4);
    cairo_rotate(cr, M_PI / 2);  // the index's apex to the right, at the window
    index_mark(cr, 8, 6);
    cairo_restore(cr);
    legend(cr, "hPa", tip - 1, mid + 16, 9, Align::Right, kLegend, false);
}

void dial_face(cairo_t* cr, int w, int h) {
    cairo_translate(cr, -kFaceX, -kFaceY);  // draw in bezel pixels
    set(cr, kFacePaint);
    cairo_arc(cr, kPivotX, kPivotY, std::min(w, h) / 2.0 - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    // Fifty marks: every 20 m of the long hand's turn; the digits' marks at the table's angles.
    for (int i = 0; i < 50; ++i) {
        const double angle = scale_angle(kDial, kPivotX, kPivotY, i / 5.0);
        const bool digit = i % 5 == 0;
        mark_at(cr, kPivotX, kPivotY, angle, digit ? 104 : 110, 117, digit ? 3.5 : 1.5);
    }
    for (int d = 0; d < 10; ++d) digit_beside_window(cr, d);
    legend(cr, "ALTITUDE", kPivotX, kPivotY - 30, 11, Align::Centre, kLegend, false);
    legend(cr, "METER", kPivotX, kPivotY - 17, 11, Align::Centre, kLegend, false);
    legend(cr, "13500 m", kPivotX - 30, kPivotY + 40, 10, Align::Centre, kLegend, false);
    pressure_window_frame(cr);
}

// The pressure strip: each setting's numerals centred in the window when it is shown.
void pressure_strip(cairo_t* cr, int w, int h) {
    std::vector<std::string> settings;
    for (int hpa = static_cast<int>(kStripTop); hpa >= kStripBottom; --hpa) {
        settings.push_back(std::to_string(hpa));
    }
    window_strip(cr, w, h, kWindowHeight, settings, 15);
}

void pressure_window(cairo_t*, int, int) {}  // all black: the window's size is what counts

void short_hand(cairo_t* cr, int w, int h) { hand_right(cr, w, h, 14, 12, 9); }
void long_hand(cairo_t* cr, int w, int h) { hand_right(cr, w, h, 20, 7, 6); }

constexpr Piece kPieces[] = {
    {0x100, bezel},            // 300 x 302: bezel, setting knob at the lower right
    {0x1600, dial_face},       // 240 x 238: dial face 0 to 9
    {0x1601, dial_face},       // the same face
    {0x1400, pressure_strip},  // 54 x 1399: 1043 at the top to 970 at the bottom
    {0x1401, pressure_window}, // 54 x 40: the window the strip shows through
    {0x1100, short_hand},      // 102 x 22, pivot 14,12: ten thousands of metres
    {0x1200, long_hand},       // 140 x 12, pivot 20,7: thousands of metres
};

}  // namespace

std::span<const Piece> pelk_meter_pieces() { return kPieces; }

}  // namespace artwork
