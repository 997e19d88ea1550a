// The warning lights as a pilot sees them, probed in the pixels drawn from the module's own
// bitmaps: the bow-tie panel's lights in their colours where the panel's data sheet puts them,
// and the altitude alert light lit and unlit. Native only: the Windows host draws nothing.
#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>

#include "sim/render/panel_picture.h"
#include "sim/render/render.h"
#include "tavel/flight/bowtie_lights.h"
#include "tests/panel_fixture.h"

namespace {

using sim::Bitmap;

struct Colour {
    int r, g, b;
};

class WarningPictures : public test::Panel {
protected:
    Bitmap picture_of(const std::string& id) {
        const sim::GaugeInstance& g = *host->gauge(id);
        sim::render::Images images(sim::render::module_resources()(*g.module));
        int w = 0, h = 0;
        sim::render::natural_size(g.chain, images, &w, &h);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        sim::render::draw_gauge(cr, g.chain, g.states, images);
        cairo_destroy(cr);
        Bitmap b = sim::render::to_bitmap(s);
        cairo_surface_destroy(s);
        return b;
    }
    static Colour at(const Bitmap& b, double x, double y) {
        const uint32_t p = b.at(static_cast<int>(x), static_cast<int>(y));
        return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
};

bool green(Colour c) { return c.g > 180 && c.r < 120; }
bool red(Colour c) { return c.r > 180 && c.g < 80; }
bool amber(Colour c) { return c.r > 200 && c.g > 120 && c.b < 80; }
bool dim(Colour c) { return c.r < 90 && c.g < 90; }

// A point inside a light, clear of its legend.
struct Probe {
    double x, y;
};
Probe inside(const bowtie_sheet::Light& l) {
    if (l.states == 3) return {l.x + l.width / 2.0, l.y + l.height * (l.legend[0] == 'G' ? 0.55 : 0.5)};
    if (l.states == 2) return {l.x + l.width - 15.0, l.y + l.height / 2.0};
    return {l.x + 12.0, l.y + l.height / 2.0};
}

TEST_F(WarningPictures, TheHeadingFaultShowsInItsColoursWhereTheSheetPutsTheLights) {
    place("tavel", "bowtie");
    world().set(0x16C, 1);
    world().set(0x51, 40);
    world().set(0x4A, 12500);
    world().set(0x157, 10);
    world().set(0x158, 272);
    world().set(0x67, 1);
    frames();
    const Bitmap b = picture_of("bowtie");
    ASSERT_EQ(b.width, bowtie_sheet::kPanelWidth);
    ASSERT_EQ(b.height, bowtie_sheet::kPanelHeight);
    using bowtie_sheet::kLights;
    struct Case {
        int depth;
        bool (*looks)(Colour);
    } cases[] = {
        {13, green}, {12, green}, {11, green}, {10, red}, {9, green}, {6, amber},
        {1, dim},    {2, dim},    {3, dim},    {5, dim},
    };
    for (const Case& c : cases) {
        const Probe p = inside(kLights[c.depth - 1]);
        const Colour seen = at(b, p.x, p.y);
        EXPECT_TRUE(c.looks(seen)) << "depth " << c.depth << " at " << p.x << "," << p.y << ": "
                                   << seen.r << " " << seen.g << " " << seen.b;
    }
}

TEST_F(WarningPictures, TheAlertLightIsAmberOnlyWhileLit) {
    place("tavel", "altlt");
    world().set(0x16C, 1);
    world().set(0x4A, 500);  // 500 ft above a target of 0: inside the approach band
    frames();
    EXPECT_TRUE(amber(at(picture_of("altlt"), 8, 50)));
    world().set(0x4A, 5000);
    frames();
    EXPECT_TRUE(dim(at(picture_of("altlt"), 8, 50)));
}

}  // namespace

#endif  // COCKPIT_RENDER
