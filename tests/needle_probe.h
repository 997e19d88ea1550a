// Where a needle or a dial mark lies in a picture: the brightest run of directions round the
// pivot at one radius; and the box a legend's ink fills. Native only: for the tests of the
// drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/bitmaps.h"

namespace test {

// The sum of a pixel's three channels, 0 to 765.
inline int pixel_level(uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); }

// The middle of the brightest run of directions (degrees clockwise from up) at radius r about
// (px, py), searched from `from` to `to` in steps of `step` degrees.
inline double brightest_direction(const sim::Bitmap& b, double px, double py, double r,
                                  double from, double to, double step = 0.1) {
    std::vector<std::pair<double, int>> samples;
    int top = 0;
    for (double a = from; a <= to; a += step) {
        const double rad = a * M_PI / 180;
        // Pixel (x, y) covers x..x+1: sample the pixel whose middle is nearest the point.
        const int l = pixel_level(b.at(static_cast<int>(std::floor(px + std::sin(rad) * r)),
                                       static_cast<int>(std::floor(py - std::cos(rad) * r))));
        samples.push_back({a, l});
        top = std::max(top, l);
    }
    double sum = 0;
    int n = 0;
    for (const auto& [a, l] : samples) {
        if (l >= top * 0.9) {
            sum += a;
            ++n;
        }
    }
    return n ? sum / n : from;
}

// The same within 12 degrees either side of `around`.
inline double brightest_direction_near(const sim::Bitmap& b, double px, double py, double r,
                                       double around) {
    return brightest_direction(b, px, py, r, around - 12, around + 12);
}

// A box of pixels, both corners inside.
struct Box {
    int left, top, right, bottom;
    bool empty() const { return right < left || bottom < top; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    double middle_x() const { return (left + right) / 2.0; }
    double middle_y() const { return (top + bottom) / 2.0; }
    Box grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The box of the pixels within `area` brighter than `level` (empty when there are none).
inline Box ink_box(const sim::Bitmap& b, Box area, int level) {
    Box ink{area.right + 1, area.bottom + 1, area.left - 1, area.top - 1};
    for (int y = std::max(area.top, 0); y <= std::min(area.bottom, b.height - 1); ++y) {
        for (int x = std::max(area.left, 0); x <= std::min(area.right, b.width - 1); ++x) {
            if (pixel_level(b.at(x, y)) <= level) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                   std::max(ink.bottom, y)};
        }
    }
    return ink;
}

}  // namespace test
