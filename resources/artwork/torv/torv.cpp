// The traffic alert and vertical-speed display (torv): a round dial with the vertical-speed
// scale on the left half, climb above and descent below the zero mark, the traffic display's
// ring of twelve range dots and the own-aircraft symbol; and the white arrow needle.
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPivotX = 214, kPivotY = 218;  // the needle's pivot on the dial

// Where the needle points at each vertical speed (ft/min): the needle's own table.
constexpr ScalePoint kVerticalSpeed[] = {
    {-6000, 393, 235}, {-4000, 362, 318}, {-2000, 252, 395}, {-1000, 123, 374},
    {-500, 58, 308},   {0, 37, 220},      {500, 60, 130},    {1000, 123, 66},
    {2000, 253, 48},   {4000, 363, 122},  {6000, 393, 205},
};

// Numerals in thousands of feet per minute, one at each table point.
std::string numeral_for(double fpm) {
    const double k = std::fabs(fpm) / 1000;
    if (k == 0.5) return ".5";
    return std::to_string(static_cast<int>(k));
}

constexpr double kNumeralRadius = 158, kNumeralSize = 22;
// Numerals read apart when their middles stand at least this far apart along the ring.
constexpr double kNumeralSpacing = kNumeralSize * 1.6;

// The direction (degrees clockwise from up) of each table point's numeral: along its mark, but
// for neighbours too close to read apart, which are turned apart about their middle. The
// scale's two ends, the climb and descent 6, meet so across the gap at the right.
std::vector<double> numeral_angles() {
    std::vector<double> at;
    for (const ScalePoint& p : kVerticalSpeed) {
        at.push_back(scale_angle(kVerticalSpeed, kPivotX, kPivotY, p.value));
    }
    const double least = kNumeralSpacing / kNumeralRadius * 180 / M_PI;
    for (size_t i = 0; i < at.size(); ++i) {
        const size_t next = (i + 1) % at.size();  // the table runs clockwise round the dial
        const double apart = std::remainder(at[next] - at[i], 360.0);
        if (apart >= least) continue;
        at[i] -= (least - apart) / 2;
        at[next] += (least - apart) / 2;
    }
    return at;
}

void dial(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, outer = std::min(w, h) / 2.0 - 1;
    // Bezel and face: everything outside the bezel stays keyed out.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(rim, 0, 0.45, 0.46, 0.48);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.08, 0.08, 0.09);
    cairo_arc(cr, cx, cy, outer, 0, 2 * 3.14159265358979);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    set(cr, kFacePaint);
    cairo_arc(cr, cx, cy, outer - 9, 0, 2 * 3.14159265358979);
    cairo_fill(cr);

    // The scale: minor marks every 100 ft/min to 1000, every 500 to 6000, by the needle's table.
    for (int fpm = -6000; fpm <= 6000; fpm += 100) {
        const int a = std::abs(fpm);
        if (a > 1000 && a % 500 != 0) continue;
        const double angle = scale_angle(kVerticalSpeed, kPivotX, kPivotY, fpm);
        const bool major = a == 500 || a % 1000 == 0;
        mark_at(cr, kPivotX, kPivotY, angle, major ? 176 : 182, 196, major ? 3.5 : 1.8);
    }
    // Major marks exactly along the table's points, each with its numeral.
    const std::vector<double> at = numeral_angles();
    for (size_t i = 0; i < std::size(kVerticalSpeed); ++i) {
        const ScalePoint& p = kVerticalSpeed[i];
        mark_toward(cr, kPivotX, kPivotY, p.x, p.y, 176, 198, 4);
        numeral_at(cr, numeral_for(p.value), kPivotX, kPivotY, at[i], kNumeralRadius, kNumeralSize);
    }
    legend(cr, "VERT SPEED", kPivotX + 92, kPivotY - 62, 11, Align::Centre, kLegend, false);
    legend(cr, "1000 FPM", kPivotX + 92, kPivotY - 48, 10, Align::Centre, kLegend, false);
    legend(cr, "UP", 110, 150, 12);
    legend(cr, "DN", 110, 300, 12);

    // The traffic display: twelve range dots round the aircraft, and the aircraft itself.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159265358979 / 6;
        set(cr, kLegend);
        cairo_arc(cr, kPivotX + std::sin(a) * 62, kPivotY - std::cos(a) * 62, 3, 0, 2 * 3.14159265358979);
        cairo_fill(cr);
    }
    set(cr, kAmber);
    cairo_move_to(cr, kPivotX, kPivotY - 16);
    cairo_line_to(cr, kPivotX + 4, kPivotY - 4);
    cairo_line_to(cr, kPivotX + 15, kPivotY + 2);
    cairo_line_to(cr, kPivotX + 15, kPivotY + 6);
    cairo_line_to(cr, kPivotX + 4, kPivotY + 4);
    cairo_line_to(cr, kPivotX + 3, kPivotY + 12);
    cairo_line_to(cr, kPivotX + 7, kPivotY + 16);
    cairo_line_to(cr, kPivotX - 7, kPivotY + 16);
    cairo_line_to(cr, kPivotX - 3, kPivotY + 12);
    cairo_line_to(cr, kPivotX - 4, kPivotY + 4);
    cairo_line_to(cr, kPivotX - 15, kPivotY + 6);
    cairo_line_to(cr, kPivotX - 15, kPivotY + 2);
    cairo_line_to(cr, kPivotX - 4, kPivotY - 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    legend(cr, "TA ONLY", kPivotX + 95, kPivotY + 70, 11, Align::Centre, kAmber);
}

void needle(cairo_t* cr, int w, int h) { needle_right(cr, w, h); }

constexpr Piece kPieces[] = {
    {0x1000, dial},    // 435 x 435: the dial, keyed out round the bezel
    {0x2000, needle},  // 167 x 14: the arrow, pointing right
};

}  // namespace

std::span<const Piece> torv_pieces() { return kPieces; }

}  // namespace artwork
