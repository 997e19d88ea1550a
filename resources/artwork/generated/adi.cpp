// The attitude director indicators (pelk_adi, pelk_adi_fo), drawn from the indicator's data
// sheet (generated/adi/adi_sheet.h): the attitude sphere with its pitch lines, the bezel with
// its round window, bank scale and F/S legend, the flight-director bars, the pointers and their
// scales, the GA and DH lamps, the ATT flag and the knob. Every pointer's zero lies on its
// scale's centre mark, and every mark where the pointer's scale puts that value.
#include <cmath>
#include <string>

#include "generated/adi/adi_sheet.h"
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

using namespace adi;

constexpr Rgb kSky{0.22, 0.52, 0.86};
constexpr Rgb kGround{0.50, 0.31, 0.14};
constexpr Rgb kCommand{0.92, 0.25, 0.80};  // the flight director's magenta
constexpr Rgb kSymbol{1.0, 0.80, 0.15};
constexpr Rgb kCase{0.12, 0.125, 0.13};
constexpr double kPi = 3.14159265358979323846;

// A filled triangle pointing from its base's middle (bx, by) to its tip (tx, ty).
void pointer(cairo_t* cr, double tx, double ty, double bx, double by, double half_base, Rgb c) {
    const double dx = tx - bx, dy = ty - by, len = std::hypot(dx, dy);
    const double nx = -dy / len * half_base, ny = dx / len * half_base;
    set(cr, c);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, bx + nx, by + ny);
    cairo_line_to(cr, bx - nx, by - ny);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void dot(cairo_t* cr, double x, double y, double r, Rgb c) {
    set(cr, c);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

void case_back(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 18, kCase);
    set(cr, kInk);
    cairo_arc(cr, kSphereCentre.x, kSphereCentre.y, kWindowRadius + 4, 0, 2 * kPi);
    cairo_fill(cr);
}

// Sky over ground, the horizon across the middle, a line every 5 degrees (numbered every 10)
// at the sphere's own pixels per degree.
void sphere(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    set(cr, kSky);
    cairo_rectangle(cr, 0, 0, w, cy);
    cairo_fill(cr);
    set(cr, kGround);
    cairo_rectangle(cr, 0, cy, w, h - cy);
    cairo_fill(cr);
    set(cr, kLegend);
    cairo_rectangle(cr, 0, cy - 1, w, 2);
    cairo_fill(cr);
    for (int deg = kPitchLineEvery; deg <= kHighestPitchLine; deg += kPitchLineEvery) {
        for (int side : {-1, 1}) {
            const double y = cy - side * deg * kSpherePixelsPerDegree;
            const bool ten = deg % 10 == 0;
            const double half = ten ? 40 : 18;
            cairo_rectangle(cr, cx - half, y - 1, 2 * half, 2);
            cairo_fill(cr);
            if (ten) {
                for (double x : {cx - half - 14, cx + half + 14}) {
                    legend_centred(cr, std::to_string(deg), x, y, 11, kLegend);
                }
                set(cr, kLegend);
            }
        }
    }
}

void aircraft_symbol(cairo_t* cr, int, int) {
    const double x = kSphereCentre.x, y = kSphereCentre.y;
    set(cr, kInk);
    cairo_rectangle(cr, x - 102, y - 4, 74, 8);
    cairo_rectangle(cr, x + 28, y - 4, 74, 8);
    cairo_fill(cr);
    set(cr, kSymbol);
    cairo_rectangle(cr, x - 100, y - 2, 70, 4);
    cairo_rectangle(cr, x - 32, y - 2, 4, 14);
    cairo_rectangle(cr, x + 30, y - 2, 70, 4);
    cairo_rectangle(cr, x + 28, y - 2, 4, 14);
    cairo_fill(cr);
    dot(cr, x, y, 4, kSymbol);
}

// The command bars cross at the sphere's centre when both read 0.
void roll_bar(cairo_t* cr, int, int h) {
    const double x = kSphereCentre.x - kRollBar.at.x;
    set(cr, kCommand);
    cairo_rectangle(cr, x - 3, 0, 6, h);
    cairo_fill(cr);
}

void pitch_bar(cairo_t* cr, int, int) {
    const double x = kSphereCentre.x - kPitchBar.at.x, y = kSphereCentre.y - kPitchBar.at.y;
    set(cr, kCommand);
    cairo_rectangle(cr, x - 70, y, 140, 5);
    cairo_fill(cr);
}

void radio_altitude_line(cairo_t* cr, int w, int h) {
    set(cr, {0.95, 0.72, 0.25});
    cairo_rectangle(cr, 0, 1, w, h - 2);
    cairo_fill(cr);
}

// The case over the sphere: a round window, the bank scale round it (about the bank
// pointer's centre) and the fast/slow legend on the left.
void bezel(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 18, kCase);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    set(cr, kTransparent);
    cairo_arc(cr, kSphereCentre.x, kSphereCentre.y, kWindowRadius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    const double px = kBankPointerCentre.x, py = kBankPointerCentre.y;
    for (int bank : kBankMarks) {
        const bool long_mark = bank % 30 == 0;
        mark_at(cr, px, py, bank, kWindowRadius + 8, kWindowRadius + (long_mark ? 24 : 16),
                long_mark ? 3 : 2);
    }
    legend_centred(cr, "F", kFastSlowPointer.centre_x(), kFastSlowPointer.centre_y() - 82, 14);
    legend_centred(cr, "S", kFastSlowPointer.centre_x(), kFastSlowPointer.centre_y() + 82, 14);
}

void bezel_lamp(cairo_t* cr, int w, int h, const char* text, Rgb colour, bool lit) {
    lamp(cr, w, h, text, colour, lit);
}
void ga_dark(cairo_t* cr, int w, int h) { bezel_lamp(cr, w, h, "GA", kGreen, false); }
void ga_lit(cairo_t* cr, int w, int h) { bezel_lamp(cr, w, h, "GA", kGreen, true); }
void dh_dark(cairo_t* cr, int w, int h) { bezel_lamp(cr, w, h, "DH", kAmber, false); }
void dh_lit(cairo_t* cr, int w, int h) { bezel_lamp(cr, w, h, "DH", kAmber, true); }

// The scales every pointer reads against: glideslope dots on the right, localizer dots below
// the sphere, the inclinometer tube, the turn marks and the fast/slow marks.
void scales(cairo_t* cr, int, int) {
    const double gx = kGlideslopePointer.centre_x() - 16, gy = kGlideslopePointer.centre_y();
    set(cr, kLegend);
    cairo_rectangle(cr, gx - 6, gy - 1, 12, 2);
    cairo_fill(cr);
    for (double d : kGlideslopeDots) dot(cr, gx, gy + d * kGlideslopePixelsPerDot, 4, kLegend);
    const double lx = kLocalizerPointer.centre_x(), ly = kLocalizerPointer.centre_y() - 14;
    cairo_rectangle(cr, lx - 1, ly - 6, 2, 12);
    cairo_fill(cr);
    for (double d : kLocalizerDots) dot(cr, lx + d * kLocalizerPixelsPerUnit, ly, 4, kLegend);
    // The inclinometer tube: the ball's whole travel and its two centre lines.
    const double bx = kBall.centre_x(), by = kBall.centre_y(), travel = 127 * kBallPixelsPerUnit;
    set(cr, {0.78, 0.80, 0.76});
    rounded_rect(cr, bx - travel - 12, by - 12, 2 * (travel + 12), 24, 12);
    cairo_fill(cr);
    set(cr, kInk);
    for (double side : {-1.0, 1.0}) cairo_rectangle(cr, bx + side * 12 - 1, by - 12, 2, 24);
    cairo_fill(cr);
    const double tx = kTurnPointer.centre_x(), ty = kTurnPointer.at.y - 3;
    set(cr, kLegend);
    cairo_rectangle(cr, tx - 1, ty - 6, 2, 6);
    for (double m : kTurnMarks) cairo_rectangle(cr, tx + m * kTurnPixelsPerUnit - 2, ty - 8, 4, 8);
    cairo_fill(cr);
    const double fx = kFastSlowPointer.at.x - 4, fy = kFastSlowPointer.centre_y();
    cairo_rectangle(cr, fx - 10, fy - 1.5, 12, 3);
    for (double m : kSpeedMarks) {
        cairo_rectangle(cr, fx - 6, fy + m * kSpeedPixelsPerKnot - 1, 8, 2);
    }
    cairo_fill(cr);
}

void ball(cairo_t* cr, int w, int h) {
    dot(cr, w / 2.0, h / 2.0, w / 2.0 - 0.5, kInk);
    dot(cr, w / 2.0 - 3, h / 2.0 - 3, 2, {0.35, 0.35, 0.38});
}

void glideslope_pointer(cairo_t* cr, int w, int h) {  // points left at the dots
    pointer(cr, 1, h / 2.0, w - 2, h / 2.0, h / 2.0 - 2, kCommand);
}
void localizer_pointer(cairo_t* cr, int w, int h) {  // points up at the dots
    pointer(cr, w / 2.0, 1, w / 2.0, h - 2, w / 2.0 - 2, kCommand);
}
void turn_pointer(cairo_t* cr, int w, int h) {
    pointer(cr, w / 2.0, 1, w / 2.0, h - 1, w / 2.0 - 1, kLegend);
}
void fast_slow_pointer(cairo_t* cr, int w, int h) {  // points left at its marks
    pointer(cr, 1, h / 2.0, w - 2, h / 2.0, h / 2.0 - 3, kLegend);
}

void nothing(cairo_t*, int, int) {}
void att_flag(cairo_t* cr, int w, int h) { legend_flag(cr, 0, 0, w, h, "ATT", kRed, kLegend); }

void knob_pointer(cairo_t* cr, int, int) { needle_up(cr, 36, 36, 30, 4, 4, kLegend); }
void knob_face(cairo_t* cr, int w, int h) { knob(cr, w / 2.0, h / 2.0, w / 2.0 - 3, 0); }

// The sky pointer at the top of its circle, on the bank scale's zero when wings are level.
void bank_pointer(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, tip = h / 2.0 - (kWindowRadius + 6);
    pointer(cr, cx, tip, cx, tip + 14, 8, kLegend);
}

}  // namespace

std::span<const Piece> pelk_adi_pieces() {
    static const Piece pieces[] = {
        {0x3500, case_back},
        {0x2000, sphere},
        {0x2001, sphere},
        {0x1700, aircraft_symbol},
        {0x1701, aircraft_symbol},
        {0x1200, roll_bar},
        {0x1300, pitch_bar},
        {0x1600, radio_altitude_line},
        {0x1400, bezel},
        {0x1401, bezel},
        {0x2100, ga_dark},
        {0x2101, ga_lit},
        {0x2200, dh_dark},
        {0x2201, dh_lit},
        {0x3000, scales},
        {0x3001, scales},
        {0x2300, ball},
        {0x2400, glideslope_pointer},
        {0x2600, localizer_pointer},
        {0x2700, nothing},
        {0x2701, att_flag},
        {0x2800, knob_pointer},
        {0x1800, bank_pointer},
        {0x1801, bank_pointer},
        {0x3200, knob_face},
        {0x3201, knob_face},
        {0x3300, turn_pointer},
        {0x3600, fast_slow_pointer},
    };
    return pieces;
}

}  // namespace artwork
