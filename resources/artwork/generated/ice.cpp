// The windshield ice overlays (pelk_ice_*): frost over one pane each, heaviest at the pane's
// edges and corners and thinning toward its middle; everything else keyed out, so the
// background and the overlay's state 0 are all black.
#include <cmath>
#include <cstdint>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

void nothing(cairo_t*, int, int) {}

// A small repeatable random sequence, so every build draws the same frost.
struct Crystals {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

void frost(cairo_t* cr, int w, int h) {
    Crystals rng{static_cast<uint32_t>(w * 7919 + h)};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int count = w * h / 60;
    for (int i = 0; i < count; ++i) {
        const double x = rng.next() * w, y = rng.next() * h;
        // How far into the pane: 0 at an edge, 1 in the middle.
        const double inward = std::min(std::min(x, w - x) / (w / 2.0), std::min(y, h - y) / (h / 2.0));
        if (rng.next() < inward * 1.3) continue;
        const double shade = 0.72 + 0.25 * rng.next();
        cairo_set_source_rgb(cr, shade * 0.92, shade * 0.97, shade);
        const double len = 2 + rng.next() * 7 * (1 - inward);
        const double a = rng.next() * 3.14159;
        cairo_set_line_width(cr, 0.8 + rng.next());
        // A six-armed crystal.
        for (int arm = 0; arm < 3; ++arm) {
            const double b = a + arm * 3.14159 / 3;
            cairo_move_to(cr, x - std::cos(b) * len, y - std::sin(b) * len);
            cairo_line_to(cr, x + std::cos(b) * len, y + std::sin(b) * len);
        }
        cairo_stroke(cr);
    }
}

// Each pane: the background and state 0 keyed out, state 1 the frost.
constexpr Piece kLeft[] = {{0x1300, nothing}, {0x1200, nothing}, {0x1201, frost}};
constexpr Piece kCenter[] = {{0x1400, nothing}, {0x1300, nothing}, {0x1301, frost}};
constexpr Piece kRightCenter[] = {{0x1500, nothing}, {0x1400, nothing}, {0x1401, frost}};
constexpr Piece kRight1[] = {{0x1500, nothing}, {0x1400, nothing}, {0x1401, frost}};
constexpr Piece kRight2[] = {{0x1600, nothing}, {0x1500, nothing}, {0x1501, frost}};

}  // namespace

std::span<const Piece> pelk_ice_pieces(const std::string& module) {
    if (module == "pelk_ice_left") return kLeft;
    if (module == "pelk_ice_center") return kCenter;
    if (module == "pelk_ice_right_center") return kRightCenter;
    if (module == "pelk_ice_right_1") return kRight1;
    if (module == "pelk_ice_right_2") return kRight2;
    return {};
}

}  // namespace artwork
