// artwork_preview <module> <id> <width> <height> <out.png>: one piece of artwork as a PNG, for
// looking at it while drawing; with <out.bmp>, as the 24-bit BMP a panel window's background
// is (artwork_preview panel 0 1600 1140 main_panel.bmp, as the build draws the bundled panel).
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fstream>

#include "resources/artwork/artwork.h"
#include "sim/bmp.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: artwork_preview <module> <id> <width> <height> <out.png>\n");
        return 2;
    }
    const uint32_t id = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 0));
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    sim::Bitmap b;
    if (!artwork::draw_bitmap(argv[1], id, w, h, "", &b)) {
        std::fprintf(stderr, "no artwork for %s 0x%X\n", argv[1], id);
        return 1;
    }
    const std::string out = argv[5];
    if (out.size() > 4 && out.substr(out.size() - 4) == ".bmp") {
        const std::vector<uint8_t> bytes = sim::encode_bmp(b);
        std::ofstream file(out, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file.good() ? 0 : 1;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(s));
        for (int x = 0; x < w; ++x) row[x] = b.at(x, y);
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, argv[5]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok ? 0 : 1;
}
