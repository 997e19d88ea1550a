// The background of the bundled panel's radio navigation window ([Window02] of
// panels/cockpit/panel.cfg, 1024 x 600): the panel's paint and, under each selector knob's
// invisible box, the knob it turns with its legend and its - and + halves.
// `artwork_preview panel 2 1024 600 panels/cockpit/radio_navigation.bmp` writes it.
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

// The selectors' boxes in the window, as the panel configuration places them: each gauge is
// 100 x 50, its left half turning down and its right half up.
struct SelectorBox {
    double x, y;
    const char* legend;
};
constexpr SelectorBox kSelectors[] = {
    {40, 540, "HDG"},    // hselnav
    {180, 540, "CRS 1"},  // vobi1nav
    {320, 540, "CRS 2"},  // vobi2nav
};

void navigation_window(cairo_t* cr, int w, int h) {
    set(cr, kPanelPaint);
    cairo_paint(cr);
    for (const SelectorBox& box : kSelectors) {
        const double cx = box.x + 50, cy = box.y + 25;
        knob(cr, cx, cy, 21);
        legend(cr, "-", box.x + 10, cy + 4, 12);
        legend(cr, "+", box.x + 90, cy + 4, 12);
        legend(cr, box.legend, cx, box.y - 4, 10);
    }
    for (double sx : {6.0, w - 6.0}) {
        screw(cr, sx, 6, 3);
        screw(cr, sx, h - 6, 3);
    }
}

constexpr Piece kPieces[] = {
    {2, navigation_window},  // [Window02], 1024 x 600
};

}  // namespace

std::span<const Piece> panel_navigation_pieces() { return kPieces; }

}  // namespace artwork
