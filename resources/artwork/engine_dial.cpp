/*
 * Draws the parts of a round dial with cairo: face, marks and numerals, coloured bands, needle and
 * digit strip. The scale and the bands both turn values into angles through DialScale::angle, so a
 * band's ends line up with the marks for the same values. Those angles are degrees clockwise from
 * up, and each function converts them to what cairo needs. Later calls paint over earlier ones, so
 * the face has to come first.
 */
#include "resources/artwork/engine_dial.h"

#include <cmath>
#include <cstdio>

namespace artwork {

namespace {
constexpr double kPi = 3.14159265358979323846;
double radians(double degrees) { return degrees * kPi / 180; }
}  // namespace

double DialScale::angle(double value) const {
    const ScalePoint points[] = {low, high};
    return scale_angle(points, px, py, value);
}

void engine_face(cairo_t* cr, double cx, double cy, double radius) {
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
    cairo_pattern_add_color_stop_rgb(rim, 0, 0.50, 0.51, 0.53);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.08, 0.08, 0.09);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    set(cr, kFacePaint);
    // The smaller disc leaves 6% of the radius showing as the bezel: 6 units on a radius of 100.
    cairo_arc(cr, cx, cy, radius * 0.94, 0, 2 * kPi);
    cairo_fill(cr);
}

void engine_scale(cairo_t* cr, const DialScale& dial, const ScaleMarks& marks, double r_numeral,
                  double numeral_size, std::string (*label)(double value)) {
    // Rounded because the division can land just under a whole number, and the cast below would
    // then drop the last mark.
    const double steps = std::round((marks.to - marks.from) / marks.minor);
    for (int i = 0; i <= static_cast<int>(steps); ++i) {
        const double value = marks.from + i * marks.minor;
        // Majors are counted from the scale's start, not from zero: from 0.8 with a major step of
        // 0.2, 1.0 gives 1 and is major, while 0.9 gives 0.5 and is minor.
        const double in_majors = (value - marks.from) / marks.major;
        const bool major = std::fabs(in_majors - std::round(in_majors)) < 1e-6;
        const double angle = dial.angle(value);
        mark_at(cr, dial.px, dial.py, angle, major ? marks.r_major : marks.r_minor, marks.r_outer,
                major ? 3.2 : 1.6);
        if (major && label != nullptr) {
            const double a = radians(angle);
            legend_centred(cr, label(value), dial.px + std::sin(a) * r_numeral,
                           dial.py - std::cos(a) * r_numeral, numeral_size);
        }
    }
}

void scale_band(cairo_t* cr, const DialScale& dial, double from, double to, double r0, double r1,
                Rgb colour) {
    // Cairo measures from the x axis, clockwise on the screen; the dial from straight up.
    const double a0 = radians(dial.angle(from) - 90), a1 = radians(dial.angle(to) - 90);
    cairo_save(cr);
    set(cr, colour);
    cairo_new_path(cr);
    // cairo_arc raises an end angle below its start by whole turns, so a falling scale needs the
    // negative arc first. From 90 to 30 degrees it would otherwise sweep 300 degrees instead of
    // 60.
    if (a1 >= a0) {
        cairo_arc(cr, dial.px, dial.py, r1, a0, a1);
        cairo_arc_negative(cr, dial.px, dial.py, r0, a1, a0);
    } else {
        cairo_arc_negative(cr, dial.px, dial.py, r1, a0, a1);
        cairo_arc(cr, dial.px, dial.py, r0, a1, a0);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void needle_from_pivot(cairo_t* cr, int w, int h, double pivot_x, double pivot_y, double shaft,
                       Rgb colour) {
    // The tail stops at the bitmap's left edge: with a pivot at 10 and a shaft of 4 it is 10 long,
    // not 12.
    const double half = shaft / 2, tail = std::fmin(pivot_x, shaft * 3);
    cairo_save(cr);
    set(cr, colour);
    cairo_move_to(cr, pivot_x - tail, pivot_y - half);
    cairo_line_to(cr, w - shaft * 3, pivot_y - half);
    cairo_line_to(cr, w - 0.5, pivot_y);
    cairo_line_to(cr, w - shaft * 3, pivot_y + half);
    cairo_line_to(cr, pivot_x - tail, pivot_y + half);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, {0.32, 0.32, 0.34});
    cairo_arc(cr, pivot_x, pivot_y, std::fmin(h / 2.0 - 0.5, shaft * 1.6), 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::string ratio_numeral(double v) {
    // Compared with a tolerance because engine_scale computes its values by multiplying and adding
    // steps, which need not give exactly 0.8.
    if (std::fabs(v - 0.8) < 1e-9) return ".8";
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

void nine_to_zero_strip(cairo_t* cr, int w, int h) {
    static const char* const kNineToZero[] = {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    digit_strip(cr, w, h, kNineToZero);
}

}  // namespace artwork
