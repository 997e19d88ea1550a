// What the engine instruments' dials share, in the main module and the generated EPR gauges:
// a round face, a scale of marks and numerals laid along a needle's two-point table by the
// host's own interpolation, a coloured band along the scale, and a needle drawn pointing right
// from its pivot.
#pragma once

#include <cairo.h>

#include <string>

#include "resources/artwork/paint.h"

namespace artwork {

struct DialScale {
    double px, py;         // the needle's pivot on the dial
    ScalePoint low, high;  // the needle's table
    // Degrees clockwise from up at which the needle points for `value`.
    double angle(double value) const;
};

struct ScaleMarks {
    double from, to;          // the values the scale runs over
    double minor, major;      // mark steps
    double r_major, r_minor;  // inner ends of the marks
    double r_outer;           // where every mark ends
};

// A round face with a bevelled bezel about (cx, cy).
void engine_face(cairo_t* cr, double cx, double cy, double radius);
// The scale's marks; a numeral from `label` at each major mark, `r_numeral` from the pivot.
void engine_scale(cairo_t* cr, const DialScale& dial, const ScaleMarks& marks, double r_numeral,
                  double numeral_size, std::string (*label)(double value));
// A band along the scale between two values, from radius r0 to r1.
void scale_band(cairo_t* cr, const DialScale& dial, double from, double to, double r0, double r1,
                Rgb colour);
// A needle pointing right in a w x h bitmap: its hub at (pivot_x, pivot_y), a short tail
// behind it, the tip at the right edge.
void needle_from_pivot(cairo_t* cr, int width, int height, double pivot_x, double pivot_y,
                       double shaft, Rgb colour = kLegend);

// The numerals of a pressure-ratio scale: ".8", then "1.0", "1.2" and so on.
std::string ratio_numeral(double value);
// A window's digit strip: 9 at the top down to 0, one glyph a tenth of its height.
void nine_to_zero_strip(cairo_t* cr, int width, int height);

}  // namespace artwork
