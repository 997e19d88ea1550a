// The speed booklets (pelk_spdbook, pelk_spdbook_21): the takeoff and landing pages of the
// crew's card, printed on paper. The values themselves are the gauge's strings, printed in the
// cells left-aligned at the tops of their boxes, so each grid cell begins just left of where
// its string's box does. The landing page is also the background under the page icon.
#include <cmath>
#include <string>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr Rgb kPaper{0.95, 0.94, 0.88};
constexpr Rgb kPrint{0.10, 0.10, 0.11};
constexpr Rgb kShade{0.80, 0.80, 0.76};

struct Variant {
    bool flaps5_column;
    const char* takeoff_title;
    const char* landing_note;  // under LANDING
    const char* first_landing_row;
};
constexpr Variant kThreeFlaps = {true, "TAKEOFF", "FLAPS 50 INOP", "REF"};
constexpr Variant kTwoFlaps = {false, "TAKE OFF", "AIRCOND ARMED", "VA"};

void text(cairo_t* cr, const std::string& s, double x, double baseline, double size,
          bool bold = true) {
    legend(cr, s, x, baseline, size, Align::Left, kPrint, bold);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width = 1.2) {
    set(cr, kPrint);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void shade(cairo_t* cr, double x0, double y0, double x1, double y1) {
    set(cr, kShade);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
}

void hatch(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    set(cr, kShade);
    cairo_set_line_width(cr, 1.5);
    for (double x = x0 - (y1 - y0); x < x1; x += 7) {
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x + (y1 - y0), y0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The page, its top-left corner (the turning corner, 1,1 117 x 92) folded, the G.W. field.
void paper(cairo_t* cr, int w, int h, double gw_x) {
    set(cr, kPaper);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    set(cr, kShade);
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 28, 1);
    cairo_line_to(cr, 1, 28);
    cairo_close_path(cr);
    cairo_fill(cr);
    text(cr, "G.W.", gw_x - 44, 58, 13);
    line(cr, gw_x - 2, 64, 318, 64, 0.8);
    text(cr, "t", 310, 58, 13);
}

void takeoff_page(cairo_t* cr, int w, int h, const Variant& v) {
    paper(cr, w, h, 236);
    text(cr, v.takeoff_title, 10, 34, 20);
    text(cr, "FLAPS / SLATS EXTENDED", 10, 54, 10, false);
    if (v.flaps5_column) text(cr, "-1A POWER SPEEDS", 10, 70, 10, false);
    // The flap columns start where their strings do: 117, then 189 and 256 (or 189 alone).
    const double columns[] = {113, 185, 252, 325};
    const char* flaps[] = {"0\u00B0", v.flaps5_column ? "5\u00B0" : "15\u00B0",
                           v.flaps5_column ? "15\u00B0" : ""};
    shade(cr, 113, 136, 325, 178);  // the second V1 row
    text(cr, "FLAPS", 10, 90, 11);
    for (int c = 0; c < 3; ++c) text(cr, flaps[c], columns[c] + 4, 90, 13);
    for (double y : {95.0, 136.0, 178.0, 217.0, 252.0}) line(cr, 8, y, 325, y);
    for (double x : columns) line(cr, x, 72, x, 252);
    text(cr, "V1", 20, 147, 18);
    // The brace joining the two V1 rows.
    set(cr, kPrint);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 78, 100);
    cairo_curve_to(cr, 70, 100, 74, 137, 66, 137);
    cairo_curve_to(cr, 74, 137, 70, 174, 78, 174);
    cairo_stroke(cr);
    text(cr, "VR", 20, 205, 18);
    text(cr, "V2", 20, 243, 18);
    const char* lower[] = {v.flaps5_column ? "FLAPS RET" : "VFL UP",
                           v.flaps5_column ? "SLATS RET" : "VSL IN",
                           v.flaps5_column ? "0 FLAPS / RET MAN" : "VCLEAN", "CLIMB SPEED"};
    const double baselines[] = {283, 322, 361, 407};
    for (int i = 0; i < 4; ++i) {
        text(cr, lower[i], 10, baselines[i], 13);
        line(cr, 8, baselines[i] + 10, 325, baselines[i] + 10, 0.6);
    }
    text(cr, "/", 250, 407, 16);
}

void landing_page(cairo_t* cr, int w, int h, const Variant& v) {
    paper(cr, w, h, 209);
    text(cr, "LANDING", 10, 34, 20);
    text(cr, v.landing_note, 10, 54, 10, false);
    // Holding speeds by flight level.
    text(cr, "FL", 10, 96, 12);
    text(cr, "<250", 89, 96, 11);
    text(cr, "250-290", 162, 96, 11);
    text(cr, ">290", 233, 96, 11);
    text(cr, "VHOLD", 10, 126, 11);
    for (double y : {80.0, 101.0, 134.0}) line(cr, 8, y, 325, y);
    for (double x : {85.0, 158.0, 229.0}) line(cr, x, 80, x, 134);
    // The pattern speeds beside the go-around block.
    text(cr, "VP", 10, 160, 14);
    const char* pattern[] = {"Clean", "0", "5", "15", "25"};
    const double pattern_baselines[] = {156, 183, 206, 237, 262};
    for (int i = 0; i < 5; ++i) text(cr, pattern[i], 44, pattern_baselines[i], 11);
    line(cr, 158, 134, 158, 282);
    text(cr, "GO AROUND", 166, 154, 10);
    const char* go_around[] = {"V2 5", "VFL UP", "VSL IN", "VCLEAN"};
    const double go_around_baselines[] = {184, 214, 245, 275};
    for (int i = 0; i < 4; ++i) text(cr, go_around[i], 166, go_around_baselines[i], 10);
    line(cr, 8, 282, 325, 282);
    text(cr, "VA", 10, 310, 14);
    text(cr, "25", 50, 310, 11);
    line(cr, 8, 322, 325, 322);
    // The landing speeds by flap setting: 50 hatched, 25 shaded.
    hatch(cr, 85, 356, 147, 426);
    shade(cr, 218, 356, 325, 426);
    text(cr, "FLAPS", 10, 349, 11);
    text(cr, "50\u00B0", 90, 349, 13);
    text(cr, "40\u00B0", 153, 349, 13);
    text(cr, "25\u00B0", 223, 349, 13);
    text(cr, v.first_landing_row, 10, 381, 13);
    text(cr, "VTH", 10, 416, 13);
    for (double y : {356.0, 391.0, 426.0}) line(cr, 8, y, 325, y);
    for (double x : {85.0, 147.0, 218.0}) line(cr, x, 330, x, 426);
}

template <const Variant& V>
void takeoff(cairo_t* cr, int w, int h) {
    takeoff_page(cr, w, h, V);
}
template <const Variant& V>
void landing(cairo_t* cr, int w, int h) {
    landing_page(cr, w, h, V);
}

constexpr Piece kThreeFlapPieces[] = {
    {0x100, landing<kThreeFlaps>},   // 328 x 441: the background, the landing page
    {0x1500, takeoff<kThreeFlaps>},  // takeoff page: flaps 0, 5 and 15
    {0x1501, landing<kThreeFlaps>},  // landing page
};
constexpr Piece kTwoFlapPieces[] = {
    {0x100, landing<kTwoFlaps>},
    {0x1600, takeoff<kTwoFlaps>},  // takeoff page: flaps 0 and 15
    {0x1601, landing<kTwoFlaps>},
};

}  // namespace

std::span<const Piece> pelk_spdbook_pieces(const std::string& module) {
    if (module == "pelk_spdbook_21") return kTwoFlapPieces;
    return kThreeFlapPieces;
}

}  // namespace artwork
