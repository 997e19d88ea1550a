// The windshield ice overlays (pelk_ice_*): frost over one pane each, heaviest at the pane's
// edges, in ferns that reach farthest from the corners, and thinning toward its middle; everything else keyed out, so the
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

// A feathery frost branch: a stem with side shoots, each shoot branching again, smaller.
void fern(cairo_t* cr, Crystals& rng, double x, double y, double angle, double length, int depth) {
    const double ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
    cairo_set_line_width(cr, 0.6 + depth * 0.5);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, ex, ey);
    cairo_stroke(cr);
    if (depth == 0) return;
    for (double t = 0.25; t < 1.0; t += 0.22 + rng.next() * 0.1) {
        const double bx = x + (ex - x) * t, by = y + (ey - y) * t;
        const double side = length * (0.45 - 0.3 * t);
        fern(cr, rng, bx, by, angle + 1.0 + rng.next() * 0.2, side, depth - 1);
        fern(cr, rng, bx, by, angle - 1.0 - rng.next() * 0.2, side, depth - 1);
    }
}

void frost(cairo_t* cr, int w, int h) {
    Crystals rng{static_cast<uint32_t>(w * 7919 + h)};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Ferns growing in from every edge, longest from the corners, thinning toward the middle.
    const double reach = std::min(w, h) * 0.45;
    const int count = (w + h) / 9;
    for (int i = 0; i < count; ++i) {
        const double along = rng.next();
        const int edge = static_cast<int>(rng.next() * 4);
        double x = 0, y = 0, inward = 0;
        switch (edge) {
            case 0: x = along * w; y = 0; inward = M_PI / 2; break;
            case 1: x = along * w; y = h; inward = -M_PI / 2; break;
            case 2: x = 0; y = along * h; inward = 0; break;
            default: x = w; y = along * h; inward = M_PI; break;
        }
        const double corner = 1 - 2 * std::min(along, 1 - along);  // 1 at a corner
        const double shade = 0.80 + 0.18 * rng.next();
        cairo_set_source_rgb(cr, shade * 0.93, shade * 0.97, shade);
        fern(cr, rng, x, y, inward + (rng.next() - 0.5) * 1.2, reach * (0.3 + 0.5 * corner + 0.2 * rng.next()), 2);
    }
    // Rime dust between the ferns.
    for (int i = 0; i < w * h / 90; ++i) {
        const double x = rng.next() * w, y = rng.next() * h;
        const double edge = std::min(std::min(x, w - x), std::min(y, h - y)) / reach;
        if (rng.next() < edge) continue;
        cairo_set_source_rgb(cr, 0.85, 0.9, 0.95);
        cairo_rectangle(cr, x, y, 1.2, 1.2);
        cairo_fill(cr);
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
