// The background of the bundled panel's flight-instruments window ([Window05] of
// panels/cockpit/panel.cfg, 1024 x 520): the panel's paint, and under each airspeed indicator's
// box the airspeed dial, scaled as the indicator is. `panelbg panel 5 1024 520 <file>` writes it.
#include "resources/artwork/paint.h"
#include "resources/artwork/tavel/airspeed_dial_art.h"

namespace artwork {

namespace {

// The airspeed indicators' boxes in the window, as the panel configuration places them: the
// gauge is 310 x 307 and keeps its proportions.
struct IndicatorBox {
    double x, y, width;
};
constexpr IndicatorBox kAirspeedIndicators[] = {{8, 8, 260}, {276, 8, 260}};
constexpr double kIndicatorWidth = 310;

void flight_window(cairo_t* cr, int w, int h) {
    set(cr, kPanelPaint);
    cairo_paint(cr);
    for (const IndicatorBox& box : kAirspeedIndicators) {
        cairo_save(cr);
        cairo_translate(cr, box.x, box.y);
        cairo_scale(cr, box.width / kIndicatorWidth, box.width / kIndicatorWidth);
        airspeed_dial(cr);
        cairo_restore(cr);
    }
    for (double sx : {6.0, w - 6.0}) {
        screw(cr, sx, 6, 3);
        screw(cr, sx, h - 6, 3);
    }
}

constexpr Piece kPieces[] = {
    {5, flight_window},  // [Window05], 1024 x 520
};

}  // namespace

std::span<const Piece> panel_background_pieces() { return kPieces; }

}  // namespace artwork
