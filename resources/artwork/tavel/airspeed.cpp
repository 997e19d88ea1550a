// The airspeed indicators (ias, ias2): a face that is all transparent but for the speed
// reference knob, since the dial is the panel's own; the Mach disc; the airspeed needle; the
// reference marker. The dial itself (airspeed_dial below) is painted on the panel background
// under each indicator, along the very tables the needles turn by.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "resources/artwork/paint.h"
#include "resources/artwork/tavel/airspeed_dial_art.h"
#include "tavel/flight/airspeed_dial.h"

namespace artwork {

namespace {

namespace dial = airspeed_dial;

constexpr double kPivotX = dial::kPivotX, kPivotY = dial::kPivotY;

std::vector<ScalePoint> scale_of(std::span<const dial::DialPoint> points) {
    std::vector<ScalePoint> scale;
    for (const dial::DialPoint& p : points) scale.push_back({p.knots, p.x, p.y});
    return scale;
}

double needle_angle(double knots) {
    static const std::vector<ScalePoint> scale = scale_of(dial::kNeedle);
    return scale_angle(scale, kPivotX, kPivotY, knots);
}

// The disc: the Mach number M stands at this angle of the disc as drawn, so that the disc,
// turned back by its rotation, puts the Mach number flown under the needle.
double mach_angle(double mach) {
    return needle_angle(dial::kDiscFromKnots) +
           (mach - dial::kDiscFromMach) * dial::kDiscDegreesPerMach;
}

// The numerals the dial carries; marks every 10 kt.
constexpr int kNumerals[] = {60, 80, 100, 120, 140, 160, 180, 200, 220, 250, 300, 350, 400};

// The reference knob over its two areas (232..294, 257..306): down on the left, up on the right.
void face(cairo_t* cr, int, int) {
    knob(cr, 263, 281, 23, 0);
    legend(cr, "-", 240, 268, 12);
    legend(cr, "+", 287, 268, 12);
}

void mach_disc(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    // A dark ring round the Mach scale only, so the speed dial shows all round it.
    const double from = (mach_angle(0.40) - 4 - 90) * M_PI / 180;
    const double to = (mach_angle(0.96) + 4 - 90) * M_PI / 180;
    set(cr, kFacePaint);
    cairo_set_line_width(cr, 34);
    cairo_arc(cr, cx, cy, 71, from, to);
    cairo_stroke(cr);
    for (int hundredths = 40; hundredths <= 96; hundredths += 2) {
        const double a = mach_angle(hundredths / 100.0);
        const bool tenth = hundredths % 10 == 0;
        mark_at(cr, cx, cy, a, tenth ? 76 : 81, 87, tenth ? 2.5 : 1.2);
        if (tenth) {
            char numeral[8];
            std::snprintf(numeral, sizeof numeral, ".%d", hundredths);
            numeral_at(cr, numeral, cx, cy, a, 64, 13);
        }
    }
    legend(cr, "MACH", cx, cy - 34, 10, Align::Centre, kLegend, false);
}

// Both needles are drawn pointing right, the way the host turns them from.
void airspeed_needle(cairo_t* cr, int w, int h) {
    needle_right(cr, w, h, kLegend);
    set(cr, {0.35, 0.35, 0.37});
    cairo_arc(cr, 28, 11, 9, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The bug on the rim: a notched wedge, its notch toward the dial's centre.
void reference_marker(cairo_t* cr, int w, int h) {
    set(cr, kAmber);
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, w - 1, 1);
    cairo_line_to(cr, w - 1, h - 1);
    cairo_line_to(cr, 1, h - 1);
    cairo_line_to(cr, w * 0.45, h / 2.0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

constexpr Piece kPieces[] = {
    {0x10FE, face},              // 310 x 307: transparent but for the reference knob
    {0x10FF, mach_disc},         // 256 x 256: Mach .40 to .96 on a ring
    {0x1101, airspeed_needle},   // 150 x 22, pivot 28,11
    {0x1102, reference_marker},  // 24 x 20, 105 pixels out from the pivot
};

}  // namespace

void airspeed_dial(cairo_t* cr) {
    set(cr, kFacePaint);
    cairo_arc(cr, kPivotX, kPivotY, 140, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, {0.30, 0.31, 0.33});
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, kPivotX, kPivotY, 140, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int knots = 60; knots <= 400; knots += 10) {
        const bool numbered = std::find(std::begin(kNumerals), std::end(kNumerals), knots) !=
                              std::end(kNumerals);
        mark_at(cr, kPivotX, kPivotY, needle_angle(knots), numbered ? 104 : 112, 124,
                numbered ? 3 : 1.6);
    }
    for (int knots = 65; knots < 250; knots += 10) {  // the slow end reads to 5 kt
        mark_at(cr, kPivotX, kPivotY, needle_angle(knots), 117, 124, 1.2);
    }
    for (int knots : kNumerals) {
        numeral_at(cr, std::to_string(knots), kPivotX, kPivotY, needle_angle(knots), 91, 15);
    }
    // Inside the Mach disc's ring, below the needle's boss.
    legend(cr, "KNOTS", kPivotX, kPivotY + 32, 10, Align::Centre, kLegend, false);
}

std::span<const Piece> tavel_airspeed_pieces() { return kPieces; }

}  // namespace artwork
