// The standalone radio indicator (vesk): the face with the card's bezel, the two DME windows,
// the glideslope scale and the heading knob; the compass card; the course pointers, deviation
// bar, ADF pointers, heading marker and TO/FROM arrow, each drawn the way the host turns it from
// (the ADF pointers upright about their pivot, the others pointing right); the flags, shutters
// and the DME drum strip.
#include <string>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

// Where the records put things, in the face's pixels.
constexpr double kPivotX = 220;  // the needles turn about 220, 191
constexpr double kCardX = 220, kCardY = 189;    // the card sprite's texture centre
constexpr double kCardRadius = 126.4;           // 258 pixels at the sprite's scale of 0.98
constexpr double kCardDiscRadius = 116;         // the marked disc, inside the card's own ring
struct Window {
    double x, y, w, h;
};
constexpr Window kDme1Window = {62, 67, 45, 20};   // three 15-pixel drums from x 62
constexpr Window kDme2Window = {322, 67, 45, 20};  // and from x 322
constexpr double kGlideslopeX = 373, kGlideslopeY = 191;  // the pointer's middle at zero
constexpr double kKnobX = 388, kKnobY = 318;  // between the down area (340..385), the up (391..436)

constexpr Rgb kAdf1Red{0.92, 0.20, 0.16};
constexpr Rgb kAdf2Green{0.30, 0.85, 0.40};
constexpr Rgb kCourseYellow{0.98, 0.85, 0.25};
constexpr Rgb kMarkerOrange{1.0, 0.55, 0.12};
constexpr Rgb kGlideslopeMagenta{0.95, 0.35, 0.85};

void face(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 10);
    // Flat paint inside the edge: the card's corners, in the same paint, turn over it unseen.
    set(cr, kPanelPaint);
    rounded_rect(cr, 3, 3, w - 6, h - 6, 8);
    cairo_fill(cr);
    // The distance windows, the drums show through them.
    for (const Window& win : {kDme1Window, kDme2Window}) {
        window_cutout(cr, win.x, win.y, win.w, win.h, 3);
        legend(cr, "NM", win.x + win.w + 14, win.y + win.h - 4, 10, Align::Centre, kLegend, false);
    }
    legend(cr, "DME 1", kDme1Window.x + kDme1Window.w / 2, kDme1Window.y - 8, 11);
    legend(cr, "DME 2", kDme2Window.x + kDme2Window.w / 2, kDme2Window.y - 8, 11);

    // The glideslope scale: two dots either side of the centre bar.
    set(cr, kLegend);
    cairo_rectangle(cr, kGlideslopeX - 9, kGlideslopeY - 1.5, 18, 3);
    cairo_fill(cr);
    for (int dot : {-2, -1, 1, 2}) {
        cairo_arc(cr, kGlideslopeX, kGlideslopeY + dot * 28, 3.5, 0, 6.283185307179586);
        cairo_stroke(cr);
    }
    legend(cr, "GS", kGlideslopeX, kGlideslopeY - 72, 10);

    // The heading knob: its left half turns the marker down, its right half up.
    knob(cr, kKnobX, kKnobY, 22);
    turn_arrow(cr, kKnobX - 34, kKnobY, 9, false);
    turn_arrow(cr, kKnobX + 34, kKnobY, 9, true);
    legend(cr, "HDG", kKnobX, kKnobY - 28, 10);
}

// The card's sprite is drawn without a colour key, so the whole square turns with the heading:
// the card carries its own bezel ring, and its corners are the face's paint, which they sweep
// over unseen.
void card(cairo_t* cr, int w, int h) {
    const double c = w / 2.0, scale = kCardRadius / c;  // card pixels to face pixels
    set(cr, kPanelPaint);
    cairo_paint(cr);
    set(cr, {0.12, 0.12, 0.13});
    cairo_arc(cr, c, h / 2.0, c, 0, 6.283185307179586);
    cairo_fill(cr);
    compass_card(cr, c, h / 2.0, kCardDiscRadius / scale);
}

// The course pointer lies along the course through the card's centre: its head 62 to 110
// pixels out, its tail the same behind, the deviation bar between; the deviation dots across.
void course_pointer_shape(cairo_t* cr, int w, int h) {
    const double px = 110, py = h / 2.0;
    set(cr, kCourseYellow);
    cairo_rectangle(cr, px + 62, py - 3, 30, 6);
    cairo_fill(cr);
    cairo_move_to(cr, w, py);
    cairo_line_to(cr, px + 92, py - 11);
    cairo_line_to(cr, px + 92, py + 11);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, py - 3, px - 62, 6);
    cairo_fill(cr);
    set(cr, kLegend);
    cairo_set_line_width(cr, 2);
    for (int dot : {-2, -1, 1, 2}) {
        cairo_arc(cr, px, py + dot * 32, 4, 0, 6.283185307179586);
        cairo_stroke(cr);
    }
}

void course_pointer(cairo_t* cr, int w, int h) { course_pointer_shape(cr, w, h); }

void flagged_course_pointer(cairo_t* cr, int w, int h) {
    course_pointer_shape(cr, w, h);
    striped_flag(cr, 128, h / 2.0 + 14, 36, 16);
}

void deviation_bar(cairo_t* cr, int w, int h) {
    set(cr, kCourseYellow);
    cairo_rectangle(cr, 0, 1, w, h - 2);
    cairo_fill(cr);
}

// ADF pointers: upright about (23, 128), reaching 124 pixels out, with a tail behind.
void adf1_pointer(cairo_t* cr, int, int) { needle_up(cr, 23, 128, 124, 110, 5, kAdf1Red); }

void adf2_pointer(cairo_t* cr, int, int) {
    const double px = 23, py = 128;
    set(cr, kAdf2Green);
    cairo_move_to(cr, px, py - 124);
    cairo_line_to(cr, px + 12, py - 100);
    cairo_line_to(cr, px - 12, py - 100);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double side : {-6.0, 6.0}) {
        cairo_rectangle(cr, px + side - 1.5, py - 100, 3, 210);
        cairo_fill(cr);
    }
    set(cr, {0.30, 0.30, 0.32});
    cairo_arc(cr, px, py, 6, 0, 6.283185307179586);
    cairo_fill(cr);
}

// The heading marker sits on the card's rim, 93 pixels out and beyond: a notched bug.
void heading_marker(cairo_t* cr, int w, int h) {
    set(cr, kMarkerOrange);
    cairo_rectangle(cr, w - 12, 3, 12, h - 6);
    cairo_fill(cr);
    set(cr, kTransparent);
    cairo_move_to(cr, w - 12, h / 2.0 - 6);
    cairo_line_to(cr, w - 2, h / 2.0);
    cairo_line_to(cr, w - 12, h / 2.0 + 6);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void to_from_arrow(cairo_t* cr, int w, int h) {
    set(cr, kLegend);
    cairo_move_to(cr, w - 1, h / 2.0);
    cairo_line_to(cr, 1, 1);
    cairo_line_to(cr, 1, h - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void heading_flag(cairo_t* cr, int w, int h) { legend_flag(cr, 0, 0, w, h, "HDG", kRed, kLegend); }

// Limits 10 (top) and 0 (bottom): the strip reads 0, 9, 8 ... 1, 0 downward.
void dme_drum(cairo_t* cr, int w, int h) {
    static const char* const kGlyphs[] = {"0", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    digit_strip(cr, w, h, kGlyphs);
}

void dme_shutter(cairo_t* cr, int w, int h) { striped_flag(cr, 0, 0, w, h); }

void glideslope_pointer(cairo_t* cr, int w, int h) {
    set(cr, kGlideslopeMagenta);
    cairo_move_to(cr, 0, h / 2.0);
    cairo_line_to(cr, w / 2.0, 0);
    cairo_line_to(cr, w, h / 2.0);
    cairo_line_to(cr, w / 2.0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void glideslope_flag(cairo_t* cr, int w, int h) {
    striped_flag(cr, 0, 0, w, h);
    legend_centred(cr, "G", w / 2.0, h / 2.0, 14, kInk);
}

void small_mark(cairo_t* cr, int w, int h) { index_mark(cr, w, h); }

// The lubber index points down at the card's top, straight above the pivot.
void lubber_index(cairo_t* cr, int w, int h) {
    set(cr, kLegend);
    cairo_move_to(cr, w / 2.0 - 9, 0);
    cairo_line_to(cr, w / 2.0 + 9, 0);
    cairo_line_to(cr, w / 2.0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
}

static_assert(kPivotX == kCardX, "the card turns about the needles' pivot");

constexpr Piece kPieces[] = {
    {0x1000, face},                    // 441 x 345
    {0x2000, card},                    // 258 x 258
    {0x2100, course_pointer},          // 220 x 176, pivot 110, 88
    {0x2250, flagged_course_pointer},  // 220 x 176, pivot 110, 88
    {0x2300, deviation_bar},           // 80 x 6, at 1.5 times
    {0x2400, adf1_pointer},            // 46 x 256, pivot 23, 128
    {0x2500, adf2_pointer},            // 46 x 256, pivot 23, 128
    {0x2510, heading_marker},          // 38 x 36, pivot 93 pixels to its left
    {0x2520, to_from_arrow},           // 30 x 22, pivot 27 pixels to its left
    {0x2600, heading_flag},            // 84 x 22
    {0x2700, dme_drum},                // 15 x 220
    {0x2740, dme_shutter},             // 50 x 14
    {0x2800, glideslope_pointer},      // 16 x 16
    {0x2840, glideslope_flag},         // 24 x 40
    {0x2900, small_mark},              // 10 x 12
    {0x2940, lubber_index},            // 40 x 16
};

}  // namespace

std::span<const Piece> vesk_pieces() { return kPieces; }

}  // namespace artwork
