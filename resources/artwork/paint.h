// Drawing helpers shared by every module's artwork: the panel's paint, bezels, window
// cut-outs, knobs, buttons, legends, dial marks, needles, digit strips, lamps and flags.
// Coordinates are the bitmap's own pixels. Pure black is the transparent colour of colour-keyed
// bitmaps, so anything meant to show dark is drawn in kInk, never in pure black.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>
#include <string>

namespace artwork {

struct Rgb {
    double r, g, b;
};

inline constexpr Rgb kTransparent{0, 0, 0};          // pure black: keyed out
inline constexpr Rgb kInk{0.045, 0.045, 0.05};        // the darkest visible colour
inline constexpr Rgb kPanelPaint{0.20, 0.22, 0.24};   // the cockpit's grey
inline constexpr Rgb kFacePaint{0.10, 0.105, 0.11};   // instrument faces
inline constexpr Rgb kLegend{0.93, 0.93, 0.90};       // white legends and marks
inline constexpr Rgb kAmber{1.0, 0.68, 0.10};
inline constexpr Rgb kGreen{0.25, 0.95, 0.35};
inline constexpr Rgb kRed{0.92, 0.12, 0.10};
inline constexpr Rgb kGlass{0.05, 0.075, 0.065};

void set(cairo_t* cr, Rgb c, double alpha = 1.0);

// Draws with `draw` into a fresh w x h bitmap that starts all transparent (pure black).
using DrawFn = void (*)(cairo_t* cr, int width, int height);

// An id of a module and the function that draws it: each module's table reads like the
// instrument's list of bitmaps.
struct Piece {
    uint32_t id;
    DrawFn draw;
};

// The tables of every module, by module name.
std::span<const Piece> pieces_of(const std::string& module);
std::span<const Piece> tavel_radio_pieces();
std::span<const Piece> tavel_engine_pieces();
std::span<const Piece> tavel_flight_pieces();
std::span<const Piece> tavel_autopilot_pieces();
std::span<const Piece> tavel_airspeed_pieces();
std::span<const Piece> tavel_navigation_pieces();
std::span<const Piece> tavel_warning_pieces();
std::span<const Piece> torv_pieces();
std::span<const Piece> gear_lights_pieces();
std::span<const Piece> suitcase_pieces();
std::span<const Piece> vesk_pieces();
std::span<const Piece> wexa_bearing_pieces();
std::span<const Piece> pelk_meter_pieces();
std::span<const Piece> pelk_logo_pieces();
std::span<const Piece> pelk_ice_pieces(const std::string& module);
std::span<const Piece> pelk_epr_pieces(const std::string& module);
std::span<const Piece> pelk_trp_pieces();
std::span<const Piece> pelk_sat_pieces();
std::span<const Piece> pelk_clock_pieces();
std::span<const Piece> pelk_spdbook_pieces(const std::string& module);
// The bundled panel's window backgrounds, by window number.
std::span<const Piece> panel_background_pieces();
std::span<const Piece> pelk_announ_pieces();
std::span<const Piece> pelk_adi_pieces();

// ---- plates, bezels, fixings --------------------------------------------------------------

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A painted plate with a light upper-left and dark lower-right edge.
void plate(cairo_t* cr, double x, double y, double w, double h, double radius,
           Rgb paint = kPanelPaint);
void screw(cairo_t* cr, double cx, double cy, double radius);
// A window through the face: a recessed bezel `rim` pixels wide round a pure-black hole.
void window_cutout(cairo_t* cr, double x, double y, double w, double h, double rim);

// ---- controls -----------------------------------------------------------------------------

// A knurled round knob with a white pointer line at `pointer_deg` (clockwise from up).
void knob(cairo_t* cr, double cx, double cy, double radius, double pointer_deg = 0);
// A square push button with its legend.
void push_button(cairo_t* cr, double x, double y, double w, double h, const std::string& label);
// A small curved arrow round (cx, cy): clockwise when `clockwise`.
void turn_arrow(cairo_t* cr, double cx, double cy, double radius, bool clockwise);

// ---- lettering ------------------------------------------------------------------------------

enum class Align { Left, Centre, Right };
// A legend with its baseline's anchor at (x, y); size in pixels.
void legend(cairo_t* cr, const std::string& text, double x, double y, double size,
            Align align = Align::Centre, Rgb colour = kLegend, bool bold = true);
// A legend centred on (cx, cy) both ways.
void legend_centred(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                    Rgb colour = kLegend, bool bold = true);
// The width and height of the ink a legend of that size lays down (legend_centred centres it).
struct InkSize {
    double width, height;
};
InkSize legend_size(cairo_t* cr, const std::string& text, double size, bool bold = true);

// A legend in whole pixels, kPixelRows tall, for plates too small for a font: its top left at
// (x, y), letters a pixel apart. Knows the letters of the tiny legends that use it.
inline constexpr int kPixelRows = 4;
void pixel_legend(cairo_t* cr, const std::string& text, int x, int y, Rgb colour = kLegend);
// How many pixels wide pixel_legend draws `text`.
int pixel_legend_width(const std::string& text);

// ---- dials ----------------------------------------------------------------------------------

// A mark on a dial: from radius r0 to r1 about the pivot along the direction of (x, y), the
// point a needle's table names for the value, so the needle and the mark agree exactly.
void mark_toward(cairo_t* cr, double px, double py, double x, double y, double r0, double r1,
                 double width, Rgb colour = kLegend);
// A numeral at radius r about the pivot, in the direction of (x, y).
void numeral_toward(cairo_t* cr, const std::string& text, double px, double py, double x,
                    double y, double r, double size, Rgb colour = kLegend);
// A dial scale as a needle's nonlinearity table gives it: the point on the dial where the
// needle points at each value.
struct ScalePoint {
    double value;
    int x, y;
};
// Degrees clockwise from straight up at which the needle points for `value`, by the host's own
// interpolation of the table, so that marks between the table's points agree with the needle.
double scale_angle(std::span<const ScalePoint> scale, double px, double py, double value);
// A mark at the angle (clockwise from up) from radius r0 to r1.
void mark_at(cairo_t* cr, double px, double py, double angle, double r0, double r1,
             double width, Rgb colour = kLegend);
// A compass card about (cx, cy): marks every 5 degrees, longer every 10, and the numerals 0 to
// 33 in tens of degrees every 30, upright at the top of the card with 0 (north) up. A card
// turned counter-clockwise by the heading shows that heading at the top.
void compass_card(cairo_t* cr, double cx, double cy, double radius, Rgb ground = kInk,
                  Rgb ink = kLegend);
// A triangle filling a w x h bitmap, its apex at the top middle: a small index mark.
void index_mark(cairo_t* cr, int width, int height, Rgb colour = kLegend);
// A right-pointing arrow needle in a w x h bitmap, shaft along the middle row.
void needle_right(cairo_t* cr, int width, int height, Rgb colour = kLegend);
// A clock-style hand in a w x h bitmap, pointing right through its pivot (px, py), with a
// short tail behind it and a round boss over the pivot.
void hand_right(cairo_t* cr, int width, int height, double px, double py, double hand_width,
                Rgb colour = kLegend);
// A numeral (or mark) at the angle (clockwise from up) at radius r about the pivot.
void numeral_at(cairo_t* cr, const std::string& text, double px, double py, double angle,
                double r, double size, Rgb colour = kLegend);
// A needle in a w x h bitmap, pointing straight up from its pivot (px, py).
void needle_up(cairo_t* cr, double px, double py, double length, double tail, double width,
               Rgb colour = kLegend);

// ---- digits, lamps, flags ----------------------------------------------------------------

// A vertical digit strip: `glyphs` from top to bottom, one per glyph_height, centred. With an
// inset, the drum's ground leaves that many pixels of each glyph's cell keyed out all round,
// so that the face under a colour-keyed strip frames the drum's window.
void digit_strip(cairo_t* cr, int width, int height, std::span<const char* const> glyphs,
                 Rgb ground = kInk, Rgb ink = kLegend, int inset = 0);
// A strip seen through a window `window_height` tall: `glyphs` from the top, each centred in
// the window when the strip stands at its place (the first at the top, the last at the
// bottom), as the host moves a strip between its two limits.
void window_strip(cairo_t* cr, int width, int height, double window_height,
                  std::span<const std::string> glyphs, double size, Rgb ground = kInk,
                  Rgb ink = kLegend);
// A lamp lens filling the bitmap with its legend, lit or dark.
void lamp(cairo_t* cr, int width, int height, const std::string& legend, Rgb colour, bool lit);
// A warning flag: red and white stripes, or a plain colour with a legend.
void striped_flag(cairo_t* cr, double x, double y, double w, double h);
void legend_flag(cairo_t* cr, double x, double y, double w, double h, const std::string& text,
                 Rgb ground, Rgb ink);

}  // namespace artwork
