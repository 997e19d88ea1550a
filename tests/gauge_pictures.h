// Gauges drawn from their modules' own bitmaps, for tests that probe the pixels a pilot sees.
// Native only: the Windows build of the host draws nothing.
#pragma once

#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "sim/render/panel_picture.h"
#include "sim/render/render.h"
#include "tests/panel_fixture.h"

namespace test {

using sim::Bitmap;

class Pictures : public Panel {
protected:
    // The gauge drawn at its own size over black.
    Bitmap picture_of(const sim::GaugeInstance& g, bool with_elements = true) {
        return picture_up_to(g, with_elements ? g.states.size() : 0);
    }
    // The gauge with only its elements down to `last_depth` drawn.
    Bitmap picture_up_to(const sim::GaugeInstance& g, size_t last_depth) {
        auto& images = images_of(g);
        int w = 0, h = 0;
        sim::render::natural_size(g.chain, images, &w, &h);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        std::vector<sim::ElementState> states = g.states;
        for (size_t d = last_depth + 1; d < states.size(); ++d) states[d].drawn = false;
        sim::render::draw_gauge(cr, g.chain, states, images);
        cairo_destroy(cr);
        Bitmap b = sim::render::to_bitmap(s);
        cairo_surface_destroy(s);
        return b;
    }
    sim::render::Images& images_of(const sim::GaugeInstance& g) {
        auto& slot = images[g.module];
        if (!slot) slot = std::make_unique<sim::render::Images>(sim::render::module_resources()(*g.module));
        return *slot;
    }
    std::map<const sim::LoadedModule*, std::unique_ptr<sim::render::Images>> images;
};

// The middle of the brightest run of directions (degrees clockwise from up) at radius r about
// the pivot, searched within 12 degrees of `around`: where a needle or a mark lies.
inline double brightest_direction(const Bitmap& b, double px, double py, double r, double around) {
    std::vector<std::pair<double, double>> samples;  // angle, level
    double top = 0;
    for (double a = around - 12; a <= around + 12; a += 0.1) {
        const double rad = a * M_PI / 180;
        // Pixel (x, y) covers x..x+1: sample the pixel whose middle is nearest the point.
        const uint32_t p = b.at(static_cast<int>(std::floor(px + std::sin(rad) * r)),
                                static_cast<int>(std::floor(py - std::cos(rad) * r)));
        const double level = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        samples.push_back({a, level});
        top = std::max(top, level);
    }
    double sum = 0;
    int n = 0;
    for (const auto& [a, level] : samples) {
        if (level >= top * 0.9) {
            sum += a;
            ++n;
        }
    }
    return n ? sum / n : around;
}

}  // namespace test

#endif  // COCKPIT_RENDER
