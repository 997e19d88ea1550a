// The autopilot controller (apcontroller): the panel with its PITCH and NAV SELECTOR legends,
// the thumbwheel slot, the TURN knob's scale, the HDG SEL and servo plates, the ALTITUDE
// PRESELECT with its windows and buttons, and the ATC transponder it does not operate; the
// knobs, switches, lever, thumbwheel, FAIL light and digit strips drawn over it.
#include <cmath>
#include <string>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

// Where the records put things, in the panel's pixels.
constexpr double kPitchX = 36, kPitchY = 29;   // PITCH SELECTOR icon, 84 x 60
constexpr double kNavX = 479, kNavY = 35;      // NAV SELECTOR icon, 82 x 60
constexpr double kSelectorCx = 42, kSelectorCy = 36, kSelectorR = 17;  // knob centre in the icon
constexpr double kTurnX = 295, kTurnY = 91;    // TURN knob pivot
constexpr double kWheelX = 196, kWheelY = 37;  // thumbwheel strip, 18 x 100
constexpr double kAltWindowX = 107, kBaroWindowX = 211, kWindowY = 195, kGlyph = 20;

// The selector positions: pointer directions, clockwise from up, state 0 to 4.
constexpr double kSelectorAngles[5] = {-72, -36, 0, 36, 72};
constexpr const char* kPitchLegends[5] = {"MACH HOLD", "IAS HOLD", "VERT SPEED", "G/P EXT", "PITCH HOLD"};
constexpr const char* kNavLegends[5] = {"R NAV", "NAV LOC", "TURN KNOB", "ILS", "MAN G/P"};

// Where the TURN knob points for each setting: the knob's own table.
constexpr ScalePoint kTurnScale[] = {
    {-80, 245, 82}, {-20, 271, 40}, {-15, 277, 36}, {-10, 283, 33}, {-5, 289, 33}, {0, 295, 33},
    {5, 301, 33},   {10, 307, 33},  {15, 313, 36},  {20, 319, 40},  {80, 349, 82},
};

void selector_legends(cairo_t* cr, double x, double y, const char* const legends[5],
                      const char* title) {
    const double cx = x + kSelectorCx, cy = y + kSelectorCy;
    for (int i = 0; i < 5; ++i) {
        const double angle = kSelectorAngles[i], a = angle * M_PI / 180;
        mark_at(cr, cx, cy, angle, kSelectorR + 3, kSelectorR + 8, 2);
        // Side legends run outward from their mark; the top one sits above it, centred.
        const double r = angle == 0 ? kSelectorR + 17 : kSelectorR + 11;
        const double lx = cx + std::sin(a) * r, ly = cy - std::cos(a) * r + 2.5;
        const Align align = angle < 0 ? Align::Right : angle > 0 ? Align::Left : Align::Centre;
        legend(cr, legends[i], lx, ly, 7, align);
    }
    legend(cr, title, cx, cy + 40, 8);
}

void plate_box(cairo_t* cr, double x, double y, double w, double h) {
    set(cr, kFacePaint);
    rounded_rect(cr, x, y, w, h, 4);
    cairo_fill(cr);
}

void digit_frame(cairo_t* cr, double x, double y, double w, double h) {
    set(cr, {0.42, 0.43, 0.45});
    rounded_rect(cr, x - 3, y - 3, w + 6, h + 6, 2);
    cairo_fill(cr);
    set(cr, kInk);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void transponder(cairo_t* cr, double x, double y, double w, double h) {
    plate_box(cr, x, y, w, h);
    legend(cr, "ATC", x + 14, y + 18, 11, Align::Left);
    digit_frame(cr, x + w / 2 - 44, y + 12, 88, 24);
    const char* code[4] = {"1", "2", "0", "0"};
    for (int i = 0; i < 4; ++i) legend_centred(cr, code[i], x + w / 2 - 33 + i * 22, y + 24, 16, kAmber);
    for (int i = 0; i < 4; ++i) knob(cr, x + 40 + i * (w - 80) / 3, y + h - 30, 13, 0);
    push_button(cr, x + w - 56, y + 8, 44, 24, "IDENT");
    legend(cr, "STBY  ON  ALT", x + 14, y + h - 6, 8, Align::Left, kLegend, false);
}

void panel(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 6);
    for (double sx : {8.0, w - 8.0}) {
        for (double sy : {8.0, h - 8.0}) screw(cr, sx, sy, 4);
    }
    // The upper row: selectors, thumbwheel, TURN knob, HDG SEL, servo lever.
    plate_box(cr, 14, 6, 172, 128);
    selector_legends(cr, kPitchX, kPitchY, kPitchLegends, "PITCH SELECTOR");
    plate_box(cr, 462, 6, 124, 128);
    selector_legends(cr, kNavX, kNavY, kNavLegends, "NAV SELECTOR");

    // Thumbwheel slot: DESCEND above, CLIMB below.
    set(cr, kInk);
    rounded_rect(cr, kWheelX - 3, kWheelY - 3, 24, 106, 3);
    cairo_fill(cr);
    legend(cr, "DESCEND", kWheelX + 9, kWheelY - 8, 7);
    legend(cr, "ALT", kWheelX - 14, kWheelY + 44, 7);
    legend(cr, "HOLD", kWheelX - 14, kWheelY + 53, 7);

    // TURN knob: its scale along the knob's own table, L to the left and R to the right.
    for (const ScalePoint& p : kTurnScale) {
        const bool end = std::fabs(p.value) == 80, centre = p.value == 0;
        mark_toward(cr, kTurnX, kTurnY, p.x, p.y, 44, centre ? 60 : 54, end || centre ? 3 : 1.8);
    }
    legend(cr, "L", 240, 100, 11);
    legend(cr, "R", 350, 100, 11);
    legend(cr, "TURN", kTurnX, kTurnY + 60, 9);

    plate_box(cr, 356, 8, 40, 62);
    legend(cr, "HDG SEL", 376, 66, 7);
    legend(cr, "ON", 376, 20, 7, Align::Centre, kLegend, false);
    plate_box(cr, 402, 8, 56, 134);
    legend(cr, "SERVOS", 430, 20, 7);
    legend(cr, "ENGAGED", 430, 29, 7);
    legend(cr, "DISENGAGED", 430, 148, 7);
    legend(cr, "SERVOS", 430, 157, 7);

    // ALTITUDE PRESELECT, lower left.
    plate_box(cr, 14, 150, 276, 126);
    legend(cr, "ALTITUDE PRESELECT", 152, 166, 10);
    legend(cr, "FAIL", 55, 194, 7);
    legend(cr, "AUTO", 50, 222, 7);
    legend(cr, "MAN", 50, 262, 7);
    digit_frame(cr, kAltWindowX, kWindowY, 70, kGlyph);
    digit_frame(cr, kBaroWindowX, kWindowY, 52, kGlyph);
    legend(cr, "ALT  FT", 142, 190, 7);
    legend(cr, "BARO  hPa", 237, 190, 7);
    push_button(cr, 90, 248, 116, 26, "-  ALT INCR  +");
    push_button(cr, 205, 244, 76, 26, "- BARO +");

    transponder(cr, 300, 172, 284, 104);
    legend(cr, "CLIMB", kWheelX + 9, kWheelY + 110, 7);  // over the preselect plate's edge
}

// A selector knob pointing at position `state`, over keyed-out ground.
template <int State>
void selector_knob(cairo_t* cr, int, int) {
    knob(cr, kSelectorCx, kSelectorCy, kSelectorR, kSelectorAngles[State]);
}

// The TURN knob, its pointer drawn to the right (the host turns it from there).
void turn_knob(cairo_t* cr, int, int) { knob(cr, 54, 51, 30, 90); }

void servo_lever(cairo_t* cr, int w, int h, bool up) {
    set(cr, kInk);
    rounded_rect(cr, w / 2.0 - 5, 8, 10, h - 16, 4);
    cairo_fill(cr);
    const double y = up ? 22 : h - 22;
    cairo_pattern_t* grip = cairo_pattern_create_linear(0, y - 10, 0, y + 10);
    cairo_pattern_add_color_stop_rgb(grip, 0, 0.85, 0.86, 0.88);
    cairo_pattern_add_color_stop_rgb(grip, 1, 0.35, 0.36, 0.38);
    rounded_rect(cr, 6, y - 10, w - 12, 20, 5);
    cairo_set_source(cr, grip);
    cairo_fill(cr);
}
void servo_lever_down(cairo_t* cr, int w, int h) { servo_lever(cr, w, h, false); }
void servo_lever_up(cairo_t* cr, int w, int h) { servo_lever(cr, w, h, true); }

void toggle(cairo_t* cr, int w, int h, bool on) {
    const double cx = w / 2.0, cy = h / 2.0, tip = on ? 3.0 : h - 3.0;
    set(cr, {0.55, 0.56, 0.58});
    cairo_arc(cr, cx, cy, w * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.28);
    set(cr, {0.86, 0.87, 0.89});
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, tip);
    cairo_stroke(cr);
}
void toggle_off(cairo_t* cr, int w, int h) { toggle(cr, w, h, false); }
void toggle_on(cairo_t* cr, int w, int h) { toggle(cr, w, h, true); }

// Thumbwheel ribs, with the gap of the ALT HOLD button in the middle.
void thumbwheel(cairo_t* cr, int w, int h) {
    set(cr, {0.16, 0.16, 0.17});
    cairo_paint(cr);
    for (double y = 1; y < h; y += 4) {
        set(cr, {0.55, 0.56, 0.58});
        cairo_rectangle(cr, 1, y, w - 2, 1.6);
        cairo_fill(cr);
    }
    set(cr, {0.30, 0.31, 0.33});
    rounded_rect(cr, 2, 38, w - 4, 15, 3);
    cairo_fill(cr);
}

void fail_light(cairo_t* cr, int w, int h) {
    set(cr, kAmber);
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
}

constexpr const char* kDigits9to0[] = {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
constexpr const char* kLeading9to1[] = {"9", "8", "7", "6", "5", "4", "3", "2", "1", ""};

void altitude_strip(cairo_t* cr, int w, int h) { digit_strip(cr, w, h, kDigits9to0); }
void leading_strip(cairo_t* cr, int w, int h) { digit_strip(cr, w, h, kLeading9to1); }

constexpr Piece kPieces[] = {
    {0x109B, panel},                   // 598 x 283: the autopilot panel
    {0x109C, turn_knob},               // 108 x 102: TURN knob, pivot 54,51
    {0x109D, selector_knob<0>},        // 84 x 60: PITCH SELECTOR at MACH HOLD
    {0x109E, selector_knob<1>},        // at IAS HOLD
    {0x109F, selector_knob<2>},        // at VERT SPEED
    {0x10A0, selector_knob<3>},        // at G/P EXT
    {0x10A1, selector_knob<4>},        // at PITCH HOLD
    {0x10A2, selector_knob<0>},        // 82 x 60: NAV SELECTOR at R NAV
    {0x10A3, selector_knob<1>},        // at NAV LOC
    {0x10A4, selector_knob<2>},        // at TURN KNOB
    {0x10A5, selector_knob<3>},        // at ILS
    {0x10A6, selector_knob<4>},        // at MAN G/P
    {0x10A7, servo_lever_down},        // 50 x 102: DISENGAGED SERVOS
    {0x10A8, servo_lever_up},          // SERVOS ENGAGED
    {0x10A9, toggle_off},              // 20 x 28: MAN, HDG SEL off
    {0x10AA, toggle_on},               // AUTO, HDG SEL on
    {0x10AB, thumbwheel},              // 18 x 100: thumbwheel ribs, ALT HOLD gap
    {0x10B6, fail_light},              // 14 x 14: FAIL lit
    {0x1064, altitude_strip},          // 13 x 200: 9 to 0
    {0x1066, leading_strip},           // 13 x 200: 9 to 1, blank for 0
    {0x10B7, altitude_strip},          // 12 x 200: BARO 9 to 0
};

}  // namespace

std::span<const Piece> tavel_autopilot_pieces() { return kPieces; }

}  // namespace artwork
