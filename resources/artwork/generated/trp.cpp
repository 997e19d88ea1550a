// The thrust rating panel (pelk_trp): the panel with its RAT and EPR windows, TEST and the six
// button wells; the rating buttons dark and lit, the windows' digit strips, the PLUS and MINUS
// flags, the red flags over both windows and the bottom plate blank or reading NO MODE.
#include <string>

#include "resources/artwork/engine_dial.h"
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kButtonLight{0.96, 0.95, 0.86};

struct Well {
    double x, y;
};
constexpr Well kWells[] = {{20, 205}, {64, 205}, {110, 205}, {20, 250}, {66, 250}, {110, 250}};
constexpr double kButton = 37;

void panel(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 6);
    for (double y : {10.0, h - 10.0}) {
        screw(cr, 10, y, 4);
        screw(cr, w - 10, y, 4);
    }
    legend(cr, "RAT", 83, 24, 14);
    // The sign flags' box and the temperature window, two digits of whole degrees.
    set(cr, kInk);
    cairo_rectangle(cr, 24, 50, 66, 33);
    cairo_fill(cr);
    window_cutout(cr, 94, 48, 35, 29, 2);
    legend(cr, "C", 140, 70, 12);
    // The EPR window: three digits, the point after the first.
    legend(cr, "EPR LIMIT", 77, 122, 11);
    window_cutout(cr, 47, 129, 60, 30, 2);
    set(cr, kLegend);
    cairo_arc(cr, 68.5, 153, 1.8, 0, 2 * kPi);
    cairo_fill(cr);
    push_button(cr, 122, 166, 26, 23, "TEST");
    for (const Well& well : kWells) {
        set(cr, kInk);
        rounded_rect(cr, well.x - 2, well.y - 2, kButton + 4, kButton + 4, 4);
        cairo_fill(cr);
    }
    set(cr, {0.30, 0.32, 0.34});
    cairo_rectangle(cr, 42, 293, 73, 13);
    cairo_fill(cr);
}

template <const char* Legend, bool Lit>
void rating_button(cairo_t* cr, int w, int h) {
    lamp(cr, w, h, Legend, kButtonLight, Lit);
}

constexpr char kTo[] = "TO", kAltnTo[] = "ALTN\nTO", kGa[] = "GA", kMct[] = "MCT", kCl[] = "CL",
               kCr[] = "CR";

void nothing(cairo_t*, int, int) {}  // all black: keyed out, or a window's size

void minus_flag(cairo_t* cr, int w, int h) { legend_flag(cr, 0, 0, w, h, "MINUS", kInk, kLegend); }
void plus_flag(cairo_t* cr, int w, int h) { legend_flag(cr, 0, 0, w, h, "PLUS", kInk, kLegend); }

// The red flags drop over the temperature window with its sign box and over the EPR window.
void red_flags(cairo_t* cr, int, int) {
    striped_flag(cr, 22, 46, 109, 37);
    striped_flag(cr, 45, 127, 64, 34);
}

void plate_blank(cairo_t* cr, int w, int h) {
    set(cr, {0.30, 0.32, 0.34});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

void plate_no_mode(cairo_t* cr, int w, int h) {
    plate_blank(cr, w, h);
    legend_centred(cr, "NO MODE", w / 2.0, h / 2.0, 10, kAmber);
}

constexpr Piece kPieces[] = {
    {0x2700, panel},
    {0x1100, rating_button<kTo, false>},     {0x1101, rating_button<kTo, true>},
    {0x1200, rating_button<kAltnTo, false>}, {0x1201, rating_button<kAltnTo, true>},
    {0x1400, rating_button<kGa, false>},     {0x1401, rating_button<kGa, true>},
    {0x1600, rating_button<kMct, false>},    {0x1601, rating_button<kMct, true>},
    {0x1500, rating_button<kCl, false>},     {0x1501, rating_button<kCl, true>},
    {0x1300, rating_button<kCr, false>},     {0x1301, rating_button<kCr, true>},
    {0x2800, nine_to_zero_strip}, {0x2801, nothing},
    {0x1800, nine_to_zero_strip}, {0x1801, nothing},
    {0x3000, nine_to_zero_strip}, {0x3001, nothing},
    {0x2200, nine_to_zero_strip}, {0x2201, nothing},
    {0x2400, nine_to_zero_strip}, {0x2401, nothing},
    {0x2600, nothing}, {0x2601, minus_flag}, {0x2000, nothing}, {0x2001, plus_flag},
    {0x3200, nothing}, {0x3201, red_flags},
    {0x3300, plate_blank}, {0x3301, plate_no_mode},
};

}  // namespace

std::span<const Piece> pelk_trp_pieces() { return kPieces; }

}  // namespace artwork
