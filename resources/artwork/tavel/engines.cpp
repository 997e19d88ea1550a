// The engine stack: the starter switches (leftengstarter, rightengstarter), a toggle on a
// small plate with its ON and OFF positions; the EPR dial (epr1, epr2) with its reference
// window, reference pointer and set knob; the N1 and N2 dials with the small units dial; oil
// pressure with its green arc, oil quantity and exhaust temperature; and the pointers they
// share. Every scale is laid along its needle's own table.
#include <cmath>
#include <string>

#include "resources/artwork/engine_dial.h"
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The starter switch: a toggle on a small plate, ON printed above it and OFF below, the bat
// up at ON or down at OFF. Both engines' switches share these bitmaps, so the plate carries
// no engine name. The icon of the on position is drawn without a colour key over the off
// picture, so each bitmap is a whole picture, plate and legends included.
constexpr double kBushingX = 5.5, kBushingY = 8;
constexpr double kBatReach = 2.6;  // from the bushing to the bat's tip

void starter_switch(cairo_t* cr, int w, int h, bool on) {
    set(cr, kFacePaint);
    cairo_paint(cr);
    // The plate's edge: light along the top and left, shadow along the bottom and right.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    set(cr, {0.26, 0.27, 0.29});
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_rectangle(cr, 0, 0, 1, h);
    cairo_fill(cr);
    set(cr, {0.04, 0.045, 0.05});
    cairo_rectangle(cr, 0, h - 1, w, 1);
    cairo_rectangle(cr, w - 1, 0, 1, h);
    cairo_fill(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    pixel_legend(cr, "ON", (w - pixel_legend_width("ON") + 1) / 2, 0);
    pixel_legend(cr, "OFF", (w - pixel_legend_width("OFF") + 1) / 2, h - kPixelRows);
    // The bushing's nut in its dark recess, then the bat from it toward the position.
    set(cr, kInk);
    cairo_arc(cr, kBushingX, kBushingY, 3, 0, 2 * kPi);
    cairo_fill(cr);
    set(cr, {0.50, 0.51, 0.53});
    cairo_arc(cr, kBushingX, kBushingY, 2, 0, 2 * kPi);
    cairo_fill(cr);
    const double tip = kBushingY + (on ? -kBatReach : kBatReach);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    set(cr, {0.82, 0.83, 0.85});
    cairo_move_to(cr, kBushingX, kBushingY);
    cairo_line_to(cr, kBushingX, tip);
    cairo_stroke(cr);
    set(cr, {0.98, 0.98, 0.96});
    cairo_arc(cr, kBushingX, tip, 1.2, 0, 2 * kPi);
    cairo_fill(cr);
}

void starter_off(cairo_t* cr, int w, int h) { starter_switch(cr, w, h, false); }
void starter_on(cairo_t* cr, int w, int h) { starter_switch(cr, w, h, true); }

// ---- EPR ------------------------------------------------------------------------------------

// The ratio needle's table (the reference pointer's reads x 100 on the same points).
constexpr DialScale kEprDial = {179, 162, {1.0, 293, 160}, {2.4, 141, 52}};
constexpr ScaleMarks kEprMarks = {0.8, 2.4, 0.05, 0.2, 104, 113, 124};
constexpr int kEprWindowX[3] = {141, 167, 194};
constexpr int kEprWindowY = 205, kEprDigitW = 22, kEprDigitH = 27;

void epr_dial(cairo_t* cr, int, int) {
    engine_face(cr, kEprDial.px, kEprDial.py, 160);
    engine_scale(cr, kEprDial, kEprMarks, 86, 17, ratio_numeral);
    legend(cr, "EPR", 232, 70, 16);
    legend(cr, "PRESS RATIO", 232, 86, 10, Align::Centre, kLegend, false);
    // The reference window below the pivot, its point after the first digit.
    for (int x : kEprWindowX) window_cutout(cr, x - 2, kEprWindowY - 2, kEprDigitW + 4, kEprDigitH + 4, 2);
    set(cr, kLegend);
    cairo_arc(cr, 165.5, kEprWindowY + kEprDigitH - 3, 2, 0, 2 * kPi);
    cairo_fill(cr);
    legend(cr, "REF", 179, kEprWindowY + kEprDigitH + 16, 10, Align::Centre, kLegend, false);
    // The set knob's well in the lower right corner; the knob itself turns with its pointer.
    set(cr, kInk);
    cairo_arc(cr, 300, 312, 34, 0, 2 * kPi);
    cairo_fill(cr);
    legend(cr, "SET", 300, 270, 10);
}

void epr_needle(cairo_t* cr, int w, int h) { needle_from_pivot(cr, w, h, 29, 6, 4); }

// The reference bug: an amber wedge on the rim, pointing in at the scale.
void epr_reference_bug(cairo_t* cr, int w, int h) {
    set(cr, kAmber);
    cairo_move_to(cr, w - 24, h / 2.0);
    cairo_line_to(cr, w - 2, 1);
    cairo_line_to(cr, w - 2, h - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The set knob, its white pointer line to the right, the way the table turns it.
void epr_set_knob(cairo_t* cr, int, int) { knob(cr, 34, 35, 30, 90); }

// ---- N1, N2 -----------------------------------------------------------------------------------

constexpr DialScale kRpmDial = {150, 153, {0, 150, 34}, {108, 45, 120}};
constexpr ScaleMarks kRpmMarks = {0, 105, 5, 10, 112, 120, 132};
// The units dial: its pointer's ten marks about 114,99.
constexpr double kUnitsX = 114, kUnitsY = 99;
constexpr ScalePoint kUnitsMarks[10] = {
    {0, 114, 73}, {1, 129, 78}, {2, 136, 92}, {3, 136, 107}, {4, 129, 118},
    {5, 114, 121}, {6, 101, 117}, {7, 94, 105}, {8, 94, 92}, {9, 96, 73},
};

std::string rpm_numeral(double v) {
    const int tens = static_cast<int>(std::lround(v / 10));
    return tens % 2 == 0 ? std::to_string(tens) : "";
}

void rpm_dial(cairo_t* cr, const char* title) {
    engine_face(cr, kRpmDial.px, kRpmDial.py, 146);
    engine_scale(cr, kRpmDial, kRpmMarks, 98, 16, rpm_numeral);
    scale_band(cr, kRpmDial, 100, 105, 126, 132, kRed);
    legend(cr, title, 150, 196, 22);
    legend(cr, "PERCENT", 150, 214, 10, Align::Centre, kLegend, false);
    legend(cr, "RPM", 150, 227, 10, Align::Centre, kLegend, false);
    // The units dial in the scale's gap at the upper left.
    set(cr, kInk);
    cairo_arc(cr, kUnitsX, kUnitsY, 44, 0, 2 * kPi);
    cairo_fill(cr);
    for (const ScalePoint& p : kUnitsMarks) {
        mark_toward(cr, kUnitsX, kUnitsY, p.x, p.y, 28, 33, 2);
        numeral_toward(cr, std::to_string(static_cast<int>(p.value)), kUnitsX, kUnitsY, p.x, p.y,
                       39, 9);
    }
}

void n1_dial(cairo_t* cr, int, int) { rpm_dial(cr, "N1"); }
void n2_dial(cairo_t* cr, int, int) { rpm_dial(cr, "N2"); }

void engine_pointer(cairo_t* cr, int w, int h) { needle_from_pivot(cr, w, h, 23, 23, 5); }
void units_pointer(cairo_t* cr, int w, int h) { needle_from_pivot(cr, w, h, 28, 28, 3); }

// ---- oil, exhaust temperature ------------------------------------------------------------------

constexpr DialScale kOilPressureDial = {150, 150, {0, 199, 231}, {16383, 66, 114}};
constexpr double kPerPsi = 16383.0 / 100;
constexpr DialScale kOilQuantityDial = {204, 144, {0, 133, 226}, {16000, 134, 62}};
constexpr double kPerQuart = 1000;
constexpr DialScale kEgtDial = {150, 150, {0, 211, 197}, {16383, 212, 106}};
constexpr double kPerHundredC = 16383.0 / 8;

std::string psi_numeral(double v) { return std::to_string(static_cast<int>(std::lround(v / kPerPsi))); }
std::string quart_numeral(double v) {
    return std::to_string(static_cast<int>(std::lround(v / kPerQuart)));
}
std::string egt_numeral(double v) {
    const int hundreds = static_cast<int>(std::lround(v / kPerHundredC));
    return hundreds % 2 == 0 ? std::to_string(hundreds) : "";
}

void oil_pressure_dial(cairo_t* cr, int, int) {
    engine_face(cr, 150, 150, 146);
    // Normal pressure: the green arc, which a running engine's full-scale needle stands in.
    scale_band(cr, kOilPressureDial, 40 * kPerPsi, 16383, 100, 108, kGreen);
    engine_scale(cr, kOilPressureDial, {0, 16383, 10 * kPerPsi, 20 * kPerPsi, 100, 108, 120}, 84,
                 16, psi_numeral);
    legend(cr, "OIL", 196, 170, 18);
    legend(cr, "PRESS", 196, 188, 11, Align::Centre, kLegend, false);
    legend(cr, "PSI", 196, 204, 10, Align::Centre, kLegend, false);
}

void oil_quantity_dial(cairo_t* cr, int, int) {
    engine_face(cr, 150, 150, 146);
    engine_scale(cr, kOilQuantityDial, {0, 16000, kPerQuart, 4 * kPerQuart, 104, 112, 124}, 90, 16,
                 quart_numeral);
    legend(cr, "OIL", 196, 214, 14);
    legend(cr, "QUANTITY", 196, 230, 10, Align::Centre, kLegend, false);
    legend(cr, "QUARTS", 196, 244, 10, Align::Centre, kLegend, false);
}

void egt_dial(cairo_t* cr, int, int) {
    engine_face(cr, 150, 150, 146);
    engine_scale(cr, kEgtDial, {0, 16383, kPerHundredC / 2, kPerHundredC, 104, 112, 124}, 90, 16,
                 egt_numeral);
    legend(cr, "EXH", 150, 92, 16);
    legend(cr, "TEMP", 150, 108, 11, Align::Centre, kLegend, false);
    legend(cr, "C x 100", 150, 210, 10, Align::Centre, kLegend, false);
}

constexpr Piece kPieces[] = {
    {0x10F0, starter_off},        // 11 x 16: switch off, bat down at OFF
    {0x10F1, starter_on},         // 11 x 16: switch on, bat up at ON
    {0x10BA, epr_dial},           // 350 x 350
    {0x10BB, epr_needle},         // 150 x 12
    {0x10BC, epr_reference_bug},  // 284 x 22
    {0x10BD, epr_set_knob},       // 70 x 69: wider than tall, drawn pointing right
    {0x10BE, nine_to_zero_strip}, // 22 x 270
    {0x10F2, engine_pointer},     // 126 x 46
    {0x10F3, units_pointer},      // 56 x 55
    {0x10F4, n2_dial},            // 300 x 300
    {0x10F5, n1_dial},            // 300 x 300
    {0x10F6, oil_pressure_dial},  // 300 x 300
    {0x10F7, oil_quantity_dial},  // 300 x 300
    {0x10F8, egt_dial},           // 300 x 300
};

}  // namespace

std::span<const Piece> tavel_engine_pieces() { return kPieces; }

}  // namespace artwork
