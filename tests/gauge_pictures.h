// Gauges drawn from their modules' own bitmaps, for tests that probe the pixels a pilot sees.
// Native only: the Windows build of the host draws nothing.
#pragma once

#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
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
    // The gauge with only these depths drawn (as far as they are drawn at all).
    Bitmap picture_of_only(const sim::GaugeInstance& g, std::initializer_list<int> depths) {
        sim::GaugeInstance alone = g;
        for (size_t d = 0; d < alone.states.size(); ++d) {
            if (std::find(depths.begin(), depths.end(), static_cast<int>(d)) == depths.end()) {
                alone.states[d].drawn = false;
            }
        }
        return picture_of(alone);
    }
    sim::render::Images& images_of(const sim::GaugeInstance& g) {
        auto& slot = images[g.module];
        if (!slot) slot = std::make_unique<sim::render::Images>(sim::render::module_resources()(*g.module));
        return *slot;
    }
    std::map<const sim::LoadedModule*, std::unique_ptr<sim::render::Images>> images;
};

}  // namespace test

#endif  // COCKPIT_RENDER
