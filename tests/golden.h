// Golden images for the renderer's tests: PNGs under tests/golden/, compared by decoded pixels
// (a PNG of an opaque picture carries no alpha, and encoders differ in bytes), within a small
// tolerance for anti-aliasing. COCKPIT_UPDATE_GOLDEN=1 writes them anew.
#pragma once

#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <string>

#include "sim/bitmaps.h"
#include "tests/panel_fixture.h"

namespace test {

inline std::string golden_path(const std::string& name) {
    return source_dir() + "/tests/golden/" + name + ".png";
}

inline cairo_surface_t* surface_of(const sim::Bitmap& b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.width, b.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < b.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(s));
        for (int x = 0; x < b.width; ++x) row[x] = b.at(x, y);
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// A pixel differs when a channel is more than 24 apart; at most 1 in 200 may.
inline void expect_golden(const std::string& name, const sim::Bitmap& actual) {
    const std::string path = golden_path(name);
    if (std::getenv("COCKPIT_UPDATE_GOLDEN") != nullptr) {
        cairo_surface_t* s = surface_of(actual);
        cairo_surface_write_to_png(s, path.c_str());
        cairo_surface_destroy(s);
        return;
    }
    cairo_surface_t* g = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(g) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(g);
        ADD_FAILURE() << path << ": no golden image (COCKPIT_UPDATE_GOLDEN=1 writes it)";
        return;
    }
    const int w = cairo_image_surface_get_width(g), h = cairo_image_surface_get_height(g);
    EXPECT_EQ(w, actual.width) << name;
    EXPECT_EQ(h, actual.height) << name;
    if (w != actual.width || h != actual.height) {
        cairo_surface_destroy(g);
        return;
    }
    cairo_surface_flush(g);
    const unsigned char* data = cairo_image_surface_get_data(g);
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(g));
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] & 0xFFFFFF, b = actual.at(x, y);
            for (int shift : {0, 8, 16}) {
                const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
                if (d > 24 || d < -24) {
                    ++differing;
                    break;
                }
            }
        }
    }
    cairo_surface_destroy(g);
    EXPECT_LE(differing, w * h / 200) << name << ": " << differing << " pixels differ from " << path;
}

}  // namespace test

#endif
