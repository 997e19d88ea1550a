// The radio navigation instruments: the ADF heads (adf1, adf1FS2002, adf2), the radio
// indicators (vesk, vesk2), the radio magnetic indicators (rmi, rmi2), the selector knobs'
// transparent areas and the marker lights with their sensitivity switch. Windows, knobs, pivots
// and pointers sit where the gauge records put drums, areas and needles.
#include <cmath>
#include <string>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double rad(double degrees) { return degrees * kPi / 180; }

constexpr Rgb kCardWhite{0.92, 0.92, 0.88};
constexpr Rgb kPointerYellow{0.98, 0.86, 0.20};
constexpr Rgb kMarkerOrange{1.0, 0.55, 0.12};
constexpr Rgb kBeaconBlue{0.25, 0.45, 1.0};
constexpr Rgb kBeaconWhite{0.95, 0.95, 0.95};

// ---- ADF heads ---------------------------------------------------------------------------

// A window of four drums: thousands at `x`, each further drum 14 pixels right, 20 tall at y 33.
constexpr double kDrumTop = 33, kDrumHeight = 20, kDrumWidth = 14;
constexpr double kLeftWindowX = 42, kRightWindowX = 202;
constexpr double kToggleX = 168, kToggleY = 40;   // the transfer toggle's pivot
constexpr double kSwitchX = 180, kSwitchY = 123;  // the mode switch's pivot

// A lever on its round bushing about (cx, cy), its bat reaching `dx`, `dy` from the centre.
void lever(cairo_t* cr, double cx, double cy, double bushing, double width, double dx,
           double dy) {
    set(cr, {0.55, 0.56, 0.58});
    cairo_arc(cr, cx, cy, bushing, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    set(cr, {0.86, 0.87, 0.89});
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + dx, cy + dy);
    cairo_stroke(cr);
}

// The transfer toggle thrown toward the window it names: the face carries it thrown left, the
// icon (drawn opaque over it) thrown right.
void transfer_toggle(cairo_t* cr, double cx, double cy, bool right) {
    lever(cr, cx, cy, 11, 6, right ? 20 : -20, 0);
}

// The mode switch's lever: down-left at ANT, down-right at ADF.
void mode_lever(cairo_t* cr, double cx, double cy, bool adf) {
    lever(cr, cx, cy, 6, 4, adf ? 7 : -7, 7);
}

void adf_face(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 6);
    for (double sx : {9.0, w - 9.0}) {
        for (double sy : {9.0, h - 9.0}) screw(cr, sx, sy, 4);
    }
    for (double x : {kLeftWindowX, kRightWindowX}) {
        set(cr, kFacePaint);
        rounded_rect(cr, x - 6, kDrumTop - 6, 4 * kDrumWidth + 12, kDrumHeight + 12, 3);
        cairo_fill(cr);
        window_cutout(cr, x, kDrumTop, 4 * kDrumWidth, kDrumHeight, 2);
        // The knobs under the window: hundreds (with thousands), tens, units.
        for (double kx : {x + 12.5, x + 36, x + 56}) knob(cr, kx, 99, 8);
    }
    // The toggle's and the switch's plates fill the squares their icons are drawn over, opaque.
    set(cr, kFacePaint);
    cairo_rectangle(cr, kToggleX - 28, kToggleY - 28, 56, 56);
    cairo_rectangle(cr, kSwitchX - 11, kSwitchY - 11, 22, 22);
    cairo_fill(cr);
    transfer_toggle(cr, kToggleX, kToggleY, false);
    mode_lever(cr, kSwitchX, kSwitchY, true);
}

void adf_legends(cairo_t* cr, int w, int h) {
    legend(cr, "ADF", w / 2.0, 11, 9);
    legend(cr, "TFR", kToggleX, 74, 8);
    for (double x : {kLeftWindowX, kRightWindowX}) {
        legend(cr, "kHz", x + 4 * kDrumWidth + 3, kDrumTop + kDrumHeight + 9, 7, Align::Right);
        legend(cr, "HUND", x + 12.5, 78, 6);
        legend(cr, "TENS", x + 36, 78, 6);
        legend(cr, "UNIT", x + 56, 78, 6);
    }
    legend(cr, "ANT", kSwitchX - 17, kSwitchY + 4, 7);
    legend(cr, "ADF", kSwitchX + 17, kSwitchY + 4, 7);
    legend(cr, "ADF 1 / ADF 2", 24, h - 6, 8, Align::Left, kLegend, false);
}

void adf_toggle_right(cairo_t* cr, int w, int h) {
    set(cr, kFacePaint);
    cairo_paint(cr);
    transfer_toggle(cr, w / 2.0, h / 2.0, true);
}

// The units drum by half kilohertz: from the top 0 (that is 10.0), 9.5, 9, 8.5 ... 0.5, 0.
void adf_units_strip(cairo_t* cr, int w, int h) {
    set(cr, kInk);
    cairo_paint(cr);
    const int cells = 21;
    const double cell = static_cast<double>(h) / cells;
    for (int i = 0; i < cells; ++i) {
        const int tenths = 100 - 5 * i;
        const std::string digit(1, static_cast<char>('0' + (tenths / 10) % 10));
        const double cy = cell * (i + 0.5);
        legend_centred(cr, digit, w / 2.0 - (tenths % 10 ? 2 : 0), cy, cell * 0.7, kLegend);
        if (tenths % 10) legend_centred(cr, "5", w - 2.5, cy - cell * 0.25, cell * 0.32, kAmber);
    }
}

void ink_window(cairo_t* cr, int, int) {
    set(cr, kInk);
    cairo_paint(cr);
}

void adf_inactive_bar(cairo_t* cr, int, int) {
    set(cr, kAmber);
    cairo_paint(cr);
}

void adf_mode_lever_ant(cairo_t* cr, int w, int h) {
    set(cr, kFacePaint);
    cairo_paint(cr);
    mode_lever(cr, w / 2.0, h / 2.0, false);
}

// ---- Compass cards -------------------------------------------------------------------------

// A card with 0 at the top: a mark every 5 degrees, longer every 10 and 30, the longest at north,
// and the headings every 30 degrees in tens (N, 3, 6, E ...), read from the centre. The corners are the dark of the ring
// the card turns in, so that they never show as the card turns.
void compass_card(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    set(cr, kInk);
    cairo_paint(cr);
    set(cr, {0.14, 0.145, 0.15});
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    for (int deg = 0; deg < 360; deg += 5) {
        const double len = deg % 30 == 0 ? r * 0.12 : deg % 10 == 0 ? r * 0.09 : r * 0.05;
        mark_at(cr, cx, cy, deg, r - len, r - 1, deg % 10 == 0 ? 1.8 : 1.1, kCardWhite);
    }
    // North's mark reaches further in than any other.
    mark_at(cr, cx, cy, 0, r * 0.8, r - 1, 2.5, kCardWhite);
    static const char* const kNames[12] = {"N", "3", "6", "E", "12", "15",
                                           "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i) {
        const double a = rad(30.0 * i), rr = r * 0.76;
        cairo_save(cr);
        cairo_translate(cr, cx + std::sin(a) * rr, cy - std::cos(a) * rr);
        cairo_rotate(cr, a);
        legend_centred(cr, kNames[i], 0, 0, r * 0.13, kCardWhite);
        cairo_restore(cr);
    }
}

// ---- Radio indicators --------------------------------------------------------------------

constexpr double kCentreX = 220, kCentreY = 191;

// A round instrument's plate: four screws, the bezel about the centre and the dark ring the
// card turns in (the card itself turns above the face), `ring` pixels out.
void round_instrument(cairo_t* cr, int w, int h, double cx, double cy, double ring) {
    plate(cr, 0, 0, w, h, 8);
    for (double sx : {12.0, w - 12.0}) {
        for (double sy : {12.0, h - 12.0}) screw(cr, sx, sy, 5);
    }
    set(cr, kFacePaint);
    cairo_arc(cr, cx, cy, 150, 0, 2 * kPi);
    cairo_fill(cr);
    set(cr, kInk);
    cairo_arc(cr, cx, cy, ring, 0, 2 * kPi);
    cairo_fill(cr);
}

void indicator_face(cairo_t* cr, int w, int h) {
    round_instrument(cr, w, h, kCentreX, kCentreY, 132);
    for (int deg = 0; deg < 360; deg += 45) mark_at(cr, kCentreX, kCentreY, deg, 134, 146, 2.5);
    // The DME windows, the digits in their lower 15 pixels.
    for (double x : {60.0, 320.0}) {
        set(cr, kFacePaint);
        rounded_rect(cr, x - 4, 62, 57, 32, 3);
        cairo_fill(cr);
        window_cutout(cr, x + 2, 72, 45, 15, 2);
        legend(cr, x < 200 ? "DME 1" : "DME 2", x + 24, 60, 8);
        legend(cr, "NM", x + 24, 102, 7, Align::Centre, kLegend, false);
    }
    // The glideslope scale under the pointer's tip: two dots each side of the centre line.
    for (int dot = -2; dot <= 2; ++dot) {
        set(cr, dot == 0 ? kAmber : kLegend);
        if (dot == 0) {
            cairo_rectangle(cr, 356, 190, 9, 2);
        } else {
            cairo_arc(cr, 360, kCentreY + dot * 20, 2.5, 0, 2 * kPi);
        }
        cairo_fill(cr);
    }
    legend(cr, "GS", 372, 150, 8);
    // The heading-marker knob over its two areas: down on the left, up on the right.
    knob(cr, 388, 318, 20);
    turn_arrow(cr, 388, 318, 26, false);
    legend(cr, "HDG", 388, 292, 8);
    legend(cr, "-", 352, 322, 10);
    legend(cr, "+", 424, 322, 10);
}

void small_mark(cairo_t* cr, int w, int h) { index_mark(cr, w, h); }

// The course pointer lies along the middle row, pointing right from the centre (110, 88): a
// tail and an arrowhead with a gap for the deviation bar between them.
void course_pointer_parts(cairo_t* cr, int w, bool flagged) {
    const double y = 88;
    set(cr, kPointerYellow);
    cairo_rectangle(cr, 14, y - 3, 62, 6);
    cairo_fill(cr);
    cairo_rectangle(cr, 146, y - 3, w - 166, 6);
    cairo_fill(cr);
    cairo_move_to(cr, w - 1, y);
    cairo_line_to(cr, w - 22, y - 10);
    cairo_line_to(cr, w - 22, y + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (flagged) striped_flag(cr, 150, y + 6, 30, 12);
}

void course_pointer_flagged(cairo_t* cr, int w, int) { course_pointer_parts(cr, w, true); }
void course_pointer(cairo_t* cr, int w, int) { course_pointer_parts(cr, w, false); }

void to_from_arrow(cairo_t* cr, int w, int h) {
    set(cr, kLegend);
    cairo_move_to(cr, w - 1, h / 2.0);
    cairo_line_to(cr, 2, 1);
    cairo_line_to(cr, 2, h - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void deviation_bar(cairo_t* cr, int w, int h) {
    set(cr, kPointerYellow);
    cairo_rectangle(cr, 0, 1, w, h - 2);
    cairo_fill(cr);
}

// Bearing pointers point up from their centre: one bar (red) or two (green), head and tail.
void bearing_pointer(cairo_t* cr, int w, int h, Rgb colour, bool double_bar) {
    const double cx = w / 2.0, cy = h / 2.0;
    set(cr, colour);
    cairo_move_to(cr, cx, 2);
    cairo_line_to(cr, cx + 11, 24);
    cairo_line_to(cr, cx - 11, 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    const double bars[2] = {double_bar ? -5.0 : 0.0, 5.0};
    for (int i = 0; i < (double_bar ? 2 : 1); ++i) {
        const double dx = bars[i];
        cairo_move_to(cr, cx + dx, 22);
        cairo_line_to(cr, cx + dx, cy - 14);
        cairo_move_to(cr, cx + dx, cy + 14);
        cairo_line_to(cr, cx + dx, h - 6);
    }
    cairo_stroke(cr);
}

void green_pointer(cairo_t* cr, int w, int h) { bearing_pointer(cr, w, h, kGreen, true); }
void red_pointer(cairo_t* cr, int w, int h) { bearing_pointer(cr, w, h, kRed, false); }

void heading_marker(cairo_t* cr, int w, int h) {
    set(cr, kMarkerOrange);
    cairo_rectangle(cr, 4, 2, w - 4, 12);
    cairo_rectangle(cr, 4, h - 14, w - 4, 12);
    cairo_fill(cr);
}

void heading_flag(cairo_t* cr, int w, int h) { legend_flag(cr, 0, 0, w, h, "HDG", kRed, kLegend); }

// DME drums: from the top 0 (10), then 9 down to 0, each digit in the lower 15 pixels of its 20.
void dme_strip(cairo_t* cr, int w, int h) {
    set(cr, kInk);
    cairo_paint(cr);
    const double cell = h / 11.0;
    for (int i = 0; i < 11; ++i) {
        const std::string digit(1, static_cast<char>('0' + (10 - i) % 10));
        legend_centred(cr, digit, w / 2.0, cell * i + 12.5, 12, kLegend);
    }
}

void dme_shutter(cairo_t* cr, int w, int h) { striped_flag(cr, 0, 0, w, h); }

void glideslope_flag(cairo_t* cr, int w, int h) {
    set(cr, kRed);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    legend_centred(cr, "G", w / 2.0, h * 0.3, 11, kLegend);
    legend_centred(cr, "S", w / 2.0, h * 0.7, 11, kLegend);
}

// The glideslope pointer: a triangle pointing left at the scale, its tip on the middle row.
void glideslope_pointer(cairo_t* cr, int w, int h) {
    set(cr, kPointerYellow);
    cairo_move_to(cr, 1, h / 2.0);
    cairo_line_to(cr, w - 1, 1);
    cairo_line_to(cr, w - 1, h - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void lubber_index(cairo_t* cr, int w, int h) {
    set(cr, kLegend);
    cairo_move_to(cr, w / 2.0, h - 1);
    cairo_line_to(cr, w / 2.0 - 8, 1);
    cairo_line_to(cr, w / 2.0 + 8, 1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// ---- Radio magnetic indicators -------------------------------------------------------------

constexpr double kRmiX = 168, kRmiY = 163;

void rmi_face(cairo_t* cr, int w, int h) {
    round_instrument(cr, w, h, kRmiX, kRmiY, 128);
    for (int deg = 0; deg < 360; deg += 45) {
        mark_at(cr, kRmiX, kRmiY, deg, 130, deg == 0 ? 146 : 140, deg == 0 ? 4 : 2.5,
                deg == 0 ? kAmber : kLegend);
    }
}

void rmi_power_flag(cairo_t* cr, int w, int h) { legend_flag(cr, 0, 0, w, h, "OFF", kRed, kLegend); }

void rmi_double_pointer(cairo_t* cr, int w, int h) { bearing_pointer(cr, w, h, kGreen, true); }
void rmi_single_pointer(cairo_t* cr, int w, int h) { bearing_pointer(cr, w, h, kPointerYellow, false); }

// ---- Selector knobs, marker lights, sensitivity switch -----------------------------------

void nothing(cairo_t*, int, int) {}  // all transparent: the knob is the panel's

struct LampSpot {
    double x;
    Rgb colour;
    const char* letter;
};
// From the left: the inner marker's white lamp, the middle's amber, the outer's blue.
constexpr LampSpot kLamps[3] = {{1, kBeaconWhite, "I"}, {42, kAmber, "M"}, {83, kBeaconBlue, "O"}};

void one_lamp(cairo_t* cr, const LampSpot& spot, bool lit) {
    cairo_save(cr);
    cairo_translate(cr, spot.x, 1);
    lamp(cr, 25, 25, spot.letter, spot.colour, lit);
    cairo_restore(cr);
}

void marker_unit(cairo_t* cr, int w, int h) {
    set(cr, kFacePaint);
    rounded_rect(cr, 0, 0, w, h, 3);
    cairo_fill(cr);
    for (const LampSpot& spot : kLamps) one_lamp(cr, spot, false);
}

void outer_lamp(cairo_t* cr, int, int) { one_lamp(cr, kLamps[2], true); }
void middle_lamp(cairo_t* cr, int, int) { one_lamp(cr, kLamps[1], true); }
void inner_lamp(cairo_t* cr, int, int) { one_lamp(cr, kLamps[0], true); }

void sensitivity_plate(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 5);
    legend(cr, "MKR SENS", w / 2.0, 20, 11);
    legend(cr, "HI", 78, 56, 9);
    legend(cr, "LO", 78, 100 + 3, 9);
}

void sensitivity_lever(cairo_t* cr, int w, int h, bool low) {
    lever(cr, w / 2.0, h / 2.0, 8, 6, 0, low ? h / 2.0 - 4 : 4 - h / 2.0);
}

void lever_high(cairo_t* cr, int w, int h) { sensitivity_lever(cr, w, h, false); }
void lever_low(cairo_t* cr, int w, int h) { sensitivity_lever(cr, w, h, true); }

constexpr Piece kNavigationPieces[] = {
    // ADF heads
    {0x1068, adf_face},
    {0x1069, adf_legends},
    {0x106A, adf_toggle_right},
    {0x106B, adf_units_strip},
    {0x106C, ink_window},
    {0x106D, adf_inactive_bar},
    {0x106E, adf_mode_lever_ant},
    // radio indicators
    {0x1080, indicator_face},
    {0x1083, compass_card},
    {0x1091, small_mark},
    {0x1086, course_pointer_flagged},
    {0x1085, course_pointer},
    {0x108A, to_from_arrow},
    {0x1087, deviation_bar},
    {0x1082, green_pointer},
    {0x1081, red_pointer},
    {0x1089, heading_marker},
    {0x108B, heading_flag},
    {0x108C, dme_strip},
    {0x108D, ink_window},
    {0x108E, dme_shutter},
    {0x1090, glideslope_flag},
    {0x108F, glideslope_pointer},
    {0x1092, lubber_index},
    // radio magnetic indicators
    {0x1093, rmi_face},
    {0x1094, compass_card},
    {0x1098, rmi_power_flag},
    {0x1097, rmi_double_pointer},
    {0x1096, rmi_single_pointer},
    // selector knobs, marker lights, sensitivity switch
    {0x1103, nothing},
    {0x1104, marker_unit},
    {0x1105, outer_lamp},
    {0x1106, middle_lamp},
    {0x1107, inner_lamp},
    {0x1108, sensitivity_plate},
    {0x1109, lever_high},
    {0x110A, lever_low},
};

}  // namespace

std::span<const Piece> tavel_navigation_pieces() { return kNavigationPieces; }

}  // namespace artwork
