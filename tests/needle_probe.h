// Where a needle or a dial mark lies in a picture: the brightest run of directions round the
// pivot at one radius. Native only: for the tests of the drawing.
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

}  // namespace test
