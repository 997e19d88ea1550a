// The autopilot controller (apcontroller): the panel face with the PITCH and NAV SELECTOR
// legends, the thumbwheel's slot and its vertical-speed scale, the TURN knob's scale, the HDG
// SEL, AUTO/MAN and servo lever plates, the ALTITUDE PRESELECT with its FAIL light housing and
// its altitude and BARO windows, and the ATC transponder beside it; then every part that moves
// over the face: both selector knobs in each position, the servo lever, the toggle, the
// thumbwheel, the FAIL light, the TURN knob and the digit drums.
#include <cmath>
#include <string>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double radians(double d) {
    return d * kPi / 180.0;
}

// ---- Where the gauge records put things, in the panel's pixels ---------------------------------

struct Box {
    double x, y, w, h;
};

// Selector knobs: the icon's corner on the panel and the knob's centre inside the icon. The
// knob turns to these angles (clockwise from up) for positions 0 to 4.
constexpr Box kPitchIcon{36, 29, 84, 60};
constexpr Box kNavIcon{479, 35, 82, 60};
constexpr double kSelectorCentreY = 28;  // in the icons; x is each icon's middle
constexpr double kSelectorAngles[5] = {-70, -36, 0, 36, 70};
constexpr double kLegendRadius = 40, kIndexRadius = 25;

// Thumbwheel: the strip moves through a 18 x 100 window at 196,37 between 7 (strip top at the
// window's) and -7 thousand feet a minute. Its index sits on strip row kWheelIndexRow, so it
// crosses the window 6 pixels per thousand feet a minute: at window row 50 + 6 v, upward for a
// descent, toward DESCEND.
constexpr Box kWheelWindow{196, 37, 18, 100};
constexpr double kWheelPixelsPerKfpm = 6;
constexpr double kWheelIndexRow = 92;
constexpr double wheel_row(double kfpm) {
    return kWheelWindow.y + 50 + kWheelPixelsPerKfpm * kfpm;
}

// TURN knob: the needle's pivot, and its table (the needle shows minus the knob's command).
constexpr double kTurnX = 295, kTurnY = 91;
constexpr ScalePoint kTurnScale[] = {
    {-80, 245, 82}, {-20, 271, 40}, {-15, 277, 36}, {-10, 283, 33}, {-5, 289, 33}, {0, 295, 33},
    {5, 301, 33},   {10, 307, 33},  {15, 313, 36},  {20, 319, 40},  {80, 349, 82},
};
constexpr double kTurnKnobStop = 32;
// Where the knob points for a needle value, in degrees clockwise from up, -180 to 180.
double turn_angle(double value) {
    return std::remainder(scale_angle(kTurnScale, kTurnX, kTurnY, value), 360.0);
}
// In the needle bitmap (108 x 102, wider than tall: drawn pointing right) the pivot is 54,51.
constexpr double kKnobPivotX = 54, kKnobPivotY = 51;

// Toggle switches (20 x 28 icons) and the servo lever (50 x 102).
constexpr Box kHdgSel{366, 24, 20, 28};
constexpr Box kAutoMan{40, 225, 20, 28};
constexpr Box kServoLever{406, 36, 50, 102};

// FAIL light: a 14 x 14 lens at 48,167.
constexpr Box kFailLight{48, 167, 14, 14};

// Digit windows: altitude drums 13 wide, 14 apart from x 107; BARO drums 12 wide, 13 apart
// from x 211; all 20 high at y 195 (one glyph of the 200-pixel strips).
constexpr Box kAltitudeWindow{107, 195, 70, 20};
constexpr double kAltitudeDrumPitch = 14, kAltitudeDrumWidth = 13;
constexpr Box kBaroWindow{211, 195, 52, 20};
constexpr double kBaroDrumPitch = 13, kBaroDrumWidth = 12;

// INCR buttons inside their mouse areas: ALT INCR's two parts and the ALT button between them,
// BARO INCR's two parts (the ALT INCR right part's area overlaps BARO's left one by 6 pixels,
// so each button keeps clear of the other's area).
constexpr Box kAltDecr{91, 249, 38, 24};
constexpr Box kAltIncr{167, 249, 34, 24};
constexpr double kAltButtonX = 144, kAltButtonY = 254;
constexpr Box kBaroDecr{211, 246, 22, 24};
constexpr Box kBaroIncr{254, 246, 26, 24};

// ---- Paint -------------------------------------------------------------------------------

constexpr Rgb kFrame{0.07, 0.075, 0.08};    // the mounting frame between the plates
constexpr Rgb kSlot{0.06, 0.06, 0.065};     // slots and recesses, dark but not keyed out
constexpr Rgb kDrum{0.07, 0.07, 0.075};     // the digit drums
constexpr Rgb kDarkLens{0.30, 0.19, 0.04};  // the FAIL lens unlit

void fill_box(cairo_t* cr, Box b, Rgb c) {
    set(cr, c);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_fill(cr);
}

void disc(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0) {
    set(cr, c, alpha);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// A recess in the plate: dark, with a light lower-right lip.
void recess(cairo_t* cr, Box b, double rim, Rgb inside = kSlot) {
    cairo_pattern_t* bevel =
        cairo_pattern_create_linear(b.x - rim, b.y - rim, b.x + b.w + rim, b.y + b.h + rim);
    cairo_pattern_add_color_stop_rgb(bevel, 0, 0.07, 0.07, 0.08);
    cairo_pattern_add_color_stop_rgb(bevel, 1, 0.45, 0.46, 0.48);
    rounded_rect(cr, b.x - rim, b.y - rim, b.w + 2 * rim, b.h + 2 * rim, rim);
    cairo_set_source(cr, bevel);
    cairo_fill(cr);
    cairo_pattern_destroy(bevel);
    fill_box(cr, b, inside);
}

// Two lines of legend centred on (cx, cy).
void legend_pair(cairo_t* cr, const char* first, const char* second, double cx, double cy,
                 double size) {
    if (second == nullptr) {
        legend_centred(cr, first, cx, cy, size);
        return;
    }
    legend_centred(cr, first, cx, cy - size * 0.62, size);
    legend_centred(cr, second, cx, cy + size * 0.62, size);
}

// A knurled disc lit from the upper left: the skirt of every knob here.
void knurled(cairo_t* cr, double cx, double cy, double r, int ridges, double base) {
    for (int i = 0; i < ridges; ++i) {
        const double a0 = 2 * kPi * i / ridges, a1 = 2 * kPi * (i + 0.5) / ridges;
        const double shade = base + 0.09 * std::cos(a0 + kPi * 0.75);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, shade, shade, shade + 0.01);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a1, a1 + kPi / ridges);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, shade * 0.6, shade * 0.6, shade * 0.6 + 0.01);
        cairo_fill(cr);
    }
}

// A pointer bar across a knob: `length` ahead of the centre along `angle`, `tail` behind,
// `width` wide at the centre narrowing to `tip` ahead; a white line along its top from `line0`
// to `line1`. The bar's face is shaded across its width, light to the upper left.
void pointer_bar(cairo_t* cr, double cx, double cy, double angle, double length, double tail,
                 double width, double tip, double line0, double line1, double line_width) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, radians(angle));
    // Pointing up (-y) in the turned frame.
    cairo_move_to(cr, -width / 2, tail);
    cairo_line_to(cr, -tip / 2, -length + tip / 2);
    cairo_arc(cr, 0, -length + tip / 2, tip / 2, kPi, 2 * kPi);
    cairo_line_to(cr, width / 2, tail);
    cairo_arc(cr, 0, tail, width / 2, 0, kPi);
    cairo_close_path(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(-width / 2, 0, width / 2, 0);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.34, 0.35, 0.37);
    cairo_pattern_add_color_stop_rgb(face, 0.5, 0.22, 0.225, 0.235);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.11, 0.11, 0.12);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    set(cr, kSlot);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    set(cr, kLegend);
    cairo_set_line_width(cr, line_width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0, -line0);
    cairo_line_to(cr, 0, -line1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A digit on a drum, as the strips draw it: white, centred in its cell.
void drum_glyph(cairo_t* cr, const char* glyph, double x, double y, double w, double h) {
    legend_centred(cr, glyph, x + w / 2, y + h / 2, std::min(h * 0.72, w * 1.1));
}

// A bat-handle toggle seen from the front at (cx, cy): the hex nut, and the bat up (on) or down
// (off), its ball end nearer the eye and so the larger, its shadow on the plate.
void bat_toggle(cairo_t* cr, double cx, double cy, bool on) {
    const double tip = on ? cy - 9.5 : cy + 9.5;
    // The bat's shadow.
    set(cr, kInk, 0.55);
    cairo_set_line_width(cr, 3.4);
    cairo_move_to(cr, cx + 1.5, cy + 2);
    cairo_line_to(cr, cx + 1.5, tip + 2);
    cairo_stroke(cr);
    disc(cr, cx + 1.5, tip + 2, 4.2, kInk, 0.55);
    // The nut.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = radians(30 + 60 * i);
        cairo_line_to(cr, cx + 5.5 * std::cos(a), cy + 5.5 * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* nut = cairo_pattern_create_linear(cx - 5, cy - 5, cx + 5, cy + 5);
    cairo_pattern_add_color_stop_rgb(nut, 0, 0.80, 0.81, 0.83);
    cairo_pattern_add_color_stop_rgb(nut, 1, 0.30, 0.31, 0.33);
    cairo_set_source(cr, nut);
    cairo_fill(cr);
    cairo_pattern_destroy(nut);
    disc(cr, cx, cy, 2.8, {0.22, 0.22, 0.24});
    // The bat: a chrome shaft widening to its ball.
    cairo_pattern_t* chrome = cairo_pattern_create_linear(cx - 4, 0, cx + 4, 0);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.55, 0.56, 0.58);
    cairo_pattern_add_color_stop_rgb(chrome, 0.35, 0.98, 0.98, 0.99);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.38, 0.39, 0.41);
    cairo_move_to(cr, cx - 1.4, cy);
    cairo_line_to(cr, cx - 2.4, tip);
    cairo_line_to(cr, cx + 2.4, tip);
    cairo_line_to(cr, cx + 1.4, cy);
    cairo_close_path(cr);
    cairo_set_source(cr, chrome);
    cairo_fill(cr);
    cairo_arc(cr, cx, tip, 4, 0, 2 * kPi);
    cairo_set_source(cr, chrome);
    cairo_fill(cr);
    cairo_pattern_destroy(chrome);
    disc(cr, cx - 1.2, tip - 1.2, 1.2, {1, 1, 1}, 0.8);
}

// ---- The panel face ---------------------------------------------------------------------------

void plates(cairo_t* cr, int w, int h) {
    set(cr, kFrame);
    cairo_paint(cr);
    plate(cr, 3, 3, w - 6, 156, 5);
    plate(cr, 3, 162, 292, h - 165, 5);
    plate(cr, 298, 162, w - 301, h - 165, 5);
    for (double x : {11.0, w - 11.0}) {
        screw(cr, x, 11, 3.5);
        screw(cr, x, 151, 3.5);
        screw(cr, x, 170, 3.5);
        screw(cr, x, h - 11.0, 3.5);
    }
    screw(cr, 287, 170, 3.5);
    screw(cr, 287, h - 11.0, 3.5);
    screw(cr, 306, 170, 3.5);
    screw(cr, 306, h - 11.0, 3.5);
}

// A selector's legends round its knob, with an index dot for each position.
void selector_legends(cairo_t* cr, Box icon, const char* const (&names)[5][2], const char* title) {
    const double cx = icon.x + icon.w / 2, cy = icon.y + kSelectorCentreY;
    // The knob's seat: a dark ring on the plate under the skirt.
    disc(cr, cx, cy, 20, kSlot, 0.55);
    for (int i = 0; i < 5; ++i) {
        const double a = radians(kSelectorAngles[i]);
        disc(cr, cx + std::sin(a) * kIndexRadius, cy - std::cos(a) * kIndexRadius, 1.3, kLegend);
        legend_pair(cr, names[i][0], names[i][1], cx + std::sin(a) * kLegendRadius,
                    cy - std::cos(a) * kLegendRadius, 7);
    }
    legend(cr, title, cx, cy + 40, 8);
}

constexpr const char* kPitchNames[5][2] = {
    {"MACH", "HOLD"}, {"IAS", "HOLD"}, {"VERT", "SPEED"}, {"G/P", "EXT"}, {"PITCH", "HOLD"},
};
constexpr const char* kNavNames[5][2] = {
    {"R", "NAV"}, {"NAV", "LOC"}, {"TURN", "KNOB"}, {"ILS", nullptr}, {"MAN", "G/P"},
};

// The thumbwheel's slot, DESCEND above and CLIMB below, its scale in thousands of feet a minute
// on the left and the ALT HOLD push in the wheel's middle.
void thumbwheel_slot(cairo_t* cr) {
    recess(cr, kWheelWindow, 2.5);
    legend(cr, "DESCEND", kWheelWindow.x + kWheelWindow.w / 2, kWheelWindow.y - 6, 7);
    legend(cr, "CLIMB", kWheelWindow.x + kWheelWindow.w / 2, kWheelWindow.y + kWheelWindow.h + 12,
           7);
    const double right = kWheelWindow.x - 4;
    for (int v = -7; v <= 7; ++v) {
        const double y = wheel_row(v) + 0.5;
        const bool major = v % 2 == 0;
        set(cr, kLegend);
        cairo_set_line_width(cr, v == 0 ? 1.6 : 1.0);
        cairo_move_to(cr, right - (v == 0 ? 9 : major ? 6 : 4), y);
        cairo_line_to(cr, right, y);
        cairo_stroke(cr);
        if (major) legend_centred(cr, std::to_string(std::abs(v)), right - 12, y, 6);
    }
    legend_centred(cr, "DN", right - 11, kWheelWindow.y + 2, 5.5);
    legend_centred(cr, "UP", right - 11, kWheelWindow.y + kWheelWindow.h - 2, 5.5);
    // ALT HOLD: push the wheel in its middle.
    const double ax = kWheelWindow.x + kWheelWindow.w + 4, ay = wheel_row(0) - 4;
    set(cr, kLegend);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, ax + 4, ay - 3);
    cairo_line_to(cr, ax + 4, ay + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
    legend(cr, "ALT", ax + 6, ay - 1, 6.5, Align::Left);
    legend(cr, "HOLD", ax + 6, ay + 7, 6.5, Align::Left);
    legend(cr, "x1000 FPM", kWheelWindow.x - 5, kWheelWindow.y + kWheelWindow.h + 11, 5.5,
           Align::Right);
}

// The TURN knob's scale: a mark every 5 of the knob's travel, heavier every 10, along the
// directions the needle's table gives, L and R at the ends and the centre detent's triangle.
void turn_scale(cairo_t* cr) {
    // The knob's seat and shadow: the knob itself turns, so its shadow lives here.
    disc(cr, kTurnX + 1.5, kTurnY + 2.5, 30, kSlot, 0.6);
    for (int v = -30; v <= 30; v += 5) {
        const double angle = turn_angle(v);
        const bool major = v % 10 == 0;
        mark_at(cr, kTurnX, kTurnY, angle, major ? 52 : 54, 60, major ? 2.2 : 1.2);
    }
    const double stop = turn_angle(kTurnKnobStop);
    for (double a : {-stop - 9, stop + 9}) {
        legend_centred(cr, a < 0 ? "L" : "R", kTurnX + std::sin(radians(a)) * 57,
                       kTurnY - std::cos(radians(a)) * 57, 9);
    }
    // The arc the marks stand on.
    set(cr, kLegend, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_new_path(cr);
    cairo_arc(cr, kTurnX, kTurnY, 60.5, radians(-90 - stop), radians(-90 + stop));
    cairo_stroke(cr);
    // The detent: a triangle over the centre mark.
    set(cr, kLegend);
    cairo_move_to(cr, kTurnX, kTurnY - 62);
    cairo_line_to(cr, kTurnX - 3.5, kTurnY - 68);
    cairo_line_to(cr, kTurnX + 3.5, kTurnY - 68);
    cairo_close_path(cr);
    cairo_fill(cr);
    legend(cr, "TURN", kTurnX, kTurnY + 52, 8);
}

// A toggle's escutcheon with its two legends above and below.
void toggle_seat(cairo_t* cr, Box b, const char* on, const char* off) {
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    disc(cr, cx, cy, 9.5, {0.42, 0.43, 0.45});
    disc(cr, cx, cy, 8, kSlot);
    legend(cr, on, cx, b.y - 3, 7);
    legend(cr, off, cx, b.y + b.h + 9, 7);
}

// The servo lever's guide: a slot in a dark plate, ENGAGED at the top, DISENGAGED below.
void servo_guide(cairo_t* cr) {
    const double cx = kServoLever.x + kServoLever.w / 2;
    set(cr, kFacePaint);
    rounded_rect(cr, cx - 17, kServoLever.y + 2, 34, kServoLever.h - 4, 4);
    cairo_fill(cr);
    recess(cr, {cx - 3.5, kServoLever.y + 12, 7, kServoLever.h - 24}, 1.5);
    legend(cr, "SERVOS", cx, kServoLever.y - 13, 7);
    legend(cr, "ENGAGED", cx, kServoLever.y - 4, 7);
    legend(cr, "DISENGAGED", cx, kServoLever.y + kServoLever.h + 9, 7);
    legend(cr, "SERVOS", cx, kServoLever.y + kServoLever.h + 18, 7);
}

// The FAIL light's housing with its lens dark; the lit lens is drawn over it.
void fail_housing(cairo_t* cr) {
    const double cx = kFailLight.x + kFailLight.w / 2, cy = kFailLight.y + kFailLight.h / 2;
    disc(cr, cx + 1, cy + 1.5, 10, kSlot, 0.7);
    disc(cr, cx, cy, 10, {0.50, 0.51, 0.53});
    disc(cr, cx, cy, 8.5, kSlot);
    disc(cr, cx, cy, 6.5, kDarkLens);
    legend(cr, "FAIL", cx, kFailLight.y + kFailLight.h + 12, 7);
}

// A window of digit drums: the recess, and the frame between neighbouring drums.
void drum_window(cairo_t* cr, Box b, double pitch, double drum_width) {
    recess(cr, b, 3, kInk);
    for (double x = b.x + drum_width; x + 1 < b.x + b.w; x += pitch) {
        fill_box(cr, {x, b.y, pitch - drum_width, b.h}, kFrame);
    }
}

// A push button with an arrow pointing up (increase) or down.
void arrow_button(cairo_t* cr, Box b, bool up) {
    push_button(cr, b.x, b.y, b.w, b.h, "");
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2, s = std::min(b.w, b.h) * 0.22;
    set(cr, kLegend);
    cairo_move_to(cr, cx, cy + (up ? -s : s));
    cairo_line_to(cr, cx - s * 1.2, cy + (up ? s : -s) * 0.8);
    cairo_line_to(cr, cx + s * 1.2, cy + (up ? s : -s) * 0.8);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void altitude_preselect(cairo_t* cr) {
    legend(cr, "ALTITUDE PRESELECT", 176, 182, 8.5);
    fail_housing(cr);
    toggle_seat(cr, kAutoMan, "AUTO", "MAN");
    drum_window(cr, kAltitudeWindow, kAltitudeDrumPitch, kAltitudeDrumWidth);
    drum_window(cr, kBaroWindow, kBaroDrumPitch, kBaroDrumWidth);
    legend(cr, "FEET", kAltitudeWindow.x + kAltitudeWindow.w / 2, 230, 7);
    legend(cr, "BARO  mb", kBaroWindow.x + kBaroWindow.w / 2, 230, 7);
    legend(cr, "ALT INCR", (kAltDecr.x + kAltIncr.x + kAltIncr.w) / 2, 243, 7);
    arrow_button(cr, kAltDecr, false);
    arrow_button(cr, kAltIncr, true);
    // The ALT button: a small round push between the two halves.
    disc(cr, kAltButtonX + 0.8, kAltButtonY + 1.5, 6.5, kInk, 0.8);
    disc(cr, kAltButtonX, kAltButtonY, 6.5, {0.55, 0.56, 0.58});
    disc(cr, kAltButtonX, kAltButtonY, 5, {0.30, 0.31, 0.33});
    legend(cr, "ALT", kAltButtonX, kAltButtonY + 16, 7);
    arrow_button(cr, kBaroDecr, false);
    arrow_button(cr, kBaroIncr, true);
    legend_centred(cr, "INCR", (kBaroDecr.x + kBaroDecr.w + kBaroIncr.x) / 2, kBaroDecr.y + 12,
                   5.5);
}

// The ATC transponder: code window set to 2000, its two code knobs, the mode switch, IDENT,
// the reply light and the transponder 1/2 switch. Painted only: this gauge does not operate it.
void transponder(cairo_t* cr) {
    legend(cr, "ATC", 314, 186, 10, Align::Left);
    push_button(cr, 312, 200, 34, 18, "IDENT");
    disc(cr, 329, 246, 6, {0.50, 0.51, 0.53});
    disc(cr, 329, 246, 4.5, kDarkLens);
    legend(cr, "REPLY", 329, 264, 6.5);
    const Box code{417, 186, 56, 20};
    recess(cr, code, 3, kInk);
    const char* digits[] = {"2", "0", "0", "0"};
    for (int i = 0; i < 4; ++i) drum_glyph(cr, digits[i], code.x + i * 14, code.y, 13, code.h);
    for (int i = 1; i < 4; ++i) fill_box(cr, {code.x + i * 14 - 1, code.y, 1, code.h}, kFrame);
    legend(cr, "CODE", code.x + code.w / 2, code.y + code.h + 12, 7);
    // Dual code knobs: the outer ring sets the first digit of its pair, the inner the second.
    for (double kx : {378.0, 512.0}) {
        knob(cr, kx, 226, 21, 0);
        knob(cr, kx, 226, 12, 30);
    }
    // The mode switch.
    const double mx = 445, my = 254;
    const char* modes[] = {"OFF", "STBY", "ON", "ALT"};
    const double mode_angles[] = {-80, -35, 35, 80};
    for (int i = 0; i < 4; ++i) {
        const double a = radians(mode_angles[i]);
        legend_centred(cr, modes[i], mx + std::sin(a) * 24, my - std::cos(a) * 17, 6.5);
    }
    knob(cr, mx, my, 10, 35);
    // Which of the two transponders answers.
    disc(cr, 568, 224, 9.5, {0.42, 0.43, 0.45});
    disc(cr, 568, 224, 8, kSlot);
    bat_toggle(cr, 568, 224, true);
    legend(cr, "1", 568, 207, 7);
    legend(cr, "2", 568, 247, 7);
    legend(cr, "XPDR", 568, 260, 7);
}

void autopilot_panel(cairo_t* cr, int w, int h) {
    plates(cr, w, h);
    selector_legends(cr, kPitchIcon, kPitchNames, "PITCH SELECTOR");
    selector_legends(cr, kNavIcon, kNavNames, "NAV SELECTOR");
    thumbwheel_slot(cr);
    turn_scale(cr);
    toggle_seat(cr, kHdgSel, "ON", "OFF");
    legend(cr, "HDG SEL", kHdgSel.x + kHdgSel.w / 2, kHdgSel.y + kHdgSel.h + 19, 7);
    servo_guide(cr);
    altitude_preselect(cr);
    transponder(cr);
}

// ---- Parts that move over the face ------------------------------------------------------------

// A selector knob turned to a position: a knurled skirt and a pointer bar whose white line
// ends at the position's index dot.
void selector_knob(cairo_t* cr, int w, int position) {
    const double cx = w / 2.0, cy = kSelectorCentreY;
    disc(cr, cx + 1.5, cy + 2.5, 17, kInk, 0.7);
    knurled(cr, cx, cy, 17, 32, 0.17);
    pointer_bar(cr, cx, cy, kSelectorAngles[position], 23, 14, 12, 6, 5, 21, 2);
}

template <int Position>
void selector_at(cairo_t* cr, int w, int) {
    selector_knob(cr, w, Position);
}

// The TURN knob: a knurled skirt with a long pointer bar, drawn pointing right from its pivot
// (the needle bitmap is wider than tall). No shadow of its own: the panel carries it.
void turn_knob(cairo_t* cr, int, int) {
    cairo_save(cr);
    cairo_translate(cr, kKnobPivotX, kKnobPivotY);
    cairo_rotate(cr, radians(90));
    knurled(cr, 0, 0, 28, 40, 0.18);
    cairo_pattern_t* cap = cairo_pattern_create_radial(-6, -7, 2, 0, 0, 22);
    cairo_pattern_add_color_stop_rgb(cap, 0, 0.36, 0.37, 0.39);
    cairo_pattern_add_color_stop_rgb(cap, 1, 0.13, 0.13, 0.14);
    cairo_arc(cr, 0, 0, 21, 0, 2 * kPi);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    pointer_bar(cr, 0, 0, 0, 49, 24, 16, 8, 8, 46, 2.6);
    cairo_restore(cr);
}

void toggle(cairo_t* cr, int w, int h, bool on) {
    bat_toggle(cr, w / 2.0, h / 2.0, on);
}

void toggle_off(cairo_t* cr, int w, int h) {
    toggle(cr, w, h, false);
}
void toggle_on(cairo_t* cr, int w, int h) {
    toggle(cr, w, h, true);
}

// The servo lever: a T grip on a shaft in the guide's slot, up at SERVOS ENGAGED or down.
void servo_lever(cairo_t* cr, int w, int h, bool engaged) {
    const double cx = w / 2.0;
    const double grip = engaged ? 17 : h - 17;  // the grip's middle
    const double shaft_end = engaged ? grip + 22 : grip - 22;
    // The shaft in the slot.
    set(cr, {0.55, 0.56, 0.58});
    cairo_rectangle(cr, cx - 2, std::min(grip, shaft_end), 4, std::fabs(shaft_end - grip));
    cairo_fill(cr);
    // The grip: shadow, then a dark body with a white stripe across.
    set(cr, kInk, 0.7);
    rounded_rect(cr, cx - 19 + 1.5, grip - 10 + 2.5, 38, 20, 6);
    cairo_fill(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, grip - 10, 0, grip + 10);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.40, 0.41, 0.43);
    cairo_pattern_add_color_stop_rgb(body, 0.45, 0.18, 0.185, 0.195);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.09, 0.09, 0.10);
    rounded_rect(cr, cx - 19, grip - 10, 38, 20, 6);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    set(cr, kLegend);
    cairo_rectangle(cr, cx - 14, grip - 1.2, 28, 2.4);
    cairo_fill(cr);
}

void servo_lever_down(cairo_t* cr, int w, int h) {
    servo_lever(cr, w, h, false);
}
void servo_lever_up(cairo_t* cr, int w, int h) {
    servo_lever(cr, w, h, true);
}

// The thumbwheel strip: a ribbed drum, lit across its width, with a white index across it at
// kWheelIndexRow. The strip is 84 pixels taller than the window: 6 a thousand feet a minute.
void thumbwheel(cairo_t* cr, int w, int h) {
    cairo_pattern_t* drum = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(drum, 0, 0.10, 0.10, 0.11);
    cairo_pattern_add_color_stop_rgb(drum, 0.35, 0.30, 0.31, 0.33);
    cairo_pattern_add_color_stop_rgb(drum, 1, 0.08, 0.08, 0.09);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, drum);
    cairo_fill(cr);
    cairo_pattern_destroy(drum);
    for (int y = 1; y < h; y += 3) {
        set(cr, kSlot, 0.75);
        cairo_rectangle(cr, 0, y, w, 1);
        cairo_fill(cr);
    }
    set(cr, kLegend);
    cairo_rectangle(cr, 0, kWheelIndexRow - 1, w, 3);
    cairo_fill(cr);
}

// The thumbwheel's window: the slot it turns in, all of it showing the strip.
void thumbwheel_window(cairo_t* cr, int, int) {
    set(cr, {0.5, 0.5, 0.5});
    cairo_paint(cr);
}

// The FAIL light lit: an amber lens; the corners keyed out over the housing.
void fail_light_lit(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx - 1.5, cy - 1.5, 0.5, cx, cy, 6.5);
    cairo_pattern_add_color_stop_rgb(glow, 0, 1.0, 0.93, 0.70);
    cairo_pattern_add_color_stop_rgb(glow, 0.5, kAmber.r, kAmber.g, kAmber.b);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.80, 0.45, 0.05);
    cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

// Digit drums: one glyph per 20 pixels from the top, 9 to 0; the leading-digit drum shows
// nothing for 0 so that a preselect under 10,000 feet has no leading zero.
constexpr const char* kDrumDigits[] = {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
constexpr const char* kLeadingDigits[] = {"9", "8", "7", "6", "5", "4", "3", "2", "1", ""};

void altitude_drum(cairo_t* cr, int w, int h) {
    digit_strip(cr, w, h, kDrumDigits, kDrum);
}
void leading_drum(cairo_t* cr, int w, int h) {
    digit_strip(cr, w, h, kLeadingDigits, kDrum);
}
void baro_drum(cairo_t* cr, int w, int h) {
    digit_strip(cr, w, h, kDrumDigits, kDrum);
}

constexpr Piece kPieces[] = {
    {0x109B, autopilot_panel},    // 598 x 283: the panel face
    {0x109C, turn_knob},          // 108 x 102: TURN knob, pointing right from 54,51
    {0x109D, selector_at<0>},     // 84 x 60: PITCH SELECTOR at MACH HOLD
    {0x109E, selector_at<1>},     //          IAS HOLD
    {0x109F, selector_at<2>},     //          VERT SPEED
    {0x10A0, selector_at<3>},     //          G/P EXT
    {0x10A1, selector_at<4>},     //          PITCH HOLD
    {0x10A2, selector_at<0>},     // 82 x 60: NAV SELECTOR at R NAV
    {0x10A3, selector_at<1>},     //          NAV LOC
    {0x10A4, selector_at<2>},     //          TURN KNOB
    {0x10A5, selector_at<3>},     //          ILS
    {0x10A6, selector_at<4>},     //          MAN G/P
    {0x10A7, servo_lever_down},   // 50 x 102: DISENGAGED SERVOS
    {0x10A8, servo_lever_up},     //           SERVOS ENGAGED
    {0x10A9, toggle_off},         // 20 x 28: MAN, HDG SEL OFF
    {0x10AA, toggle_on},          //          AUTO, HDG SEL ON
    {0x10AB, thumbwheel},         // 18 x 184: the thumbwheel strip
    {0x10AC, thumbwheel_window},  // 18 x 100: its window
    {0x10B6, fail_light_lit},     // 14 x 14: FAIL lit
    {0x1064, altitude_drum},      // 13 x 200: altitude digits 9 to 0
    {0x1066, leading_drum},       // 13 x 200: leading digits 9 to 1, blank 0
    {0x10B7, baro_drum},          // 12 x 200: BARO digits 9 to 0
};

}  // namespace

std::span<const Piece> tavel_autopilot_pieces() {
    return kPieces;
}

}  // namespace artwork
