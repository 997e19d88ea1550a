// The renderer's drawing of each element kind, against golden images (tests/golden/*.png),
// compared by decoded pixels within a small tolerance, with probes of the pixels that matter.
// Native only: the Windows build of the host draws nothing. Set COCKPIT_UPDATE_GOLDEN=1 to
// write the golden images anew after a deliberate change, and look at them before committing.
#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "sim/evaluation.h"
#include "sim/render/render.h"
#include "tests/golden.h"

namespace {

using sim::Bitmap;
using sim::ElementState;

constexpr uint32_t kGround = 0x404040;  // the panel behind each picture
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

Bitmap solid(int w, int h, uint32_t colour) {
    return Bitmap{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour)};
}

// A red square with a black middle and black surround: what colour keying is about.
Bitmap keyed_square() {
    Bitmap b = solid(32, 32, 0);
    for (int y = 6; y < 26; ++y) {
        for (int x = 6; x < 26; ++x) {
            b.pixels[static_cast<size_t>(y) * 32 + x] = (x >= 12 && x < 20 && y >= 12 && y < 20) ? 0 : kRed;
        }
    }
    return b;
}

// Ten bands of a digit strip, 10 by 10 each, band k of colour k.
constexpr uint32_t kBand[10] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF,
                                0x00FFFF, 0xFFFFFF, 0x808000, 0x008080, 0x800080};
Bitmap band_strip() {
    Bitmap b = solid(10, 100, 0);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 10; ++x) b.pixels[static_cast<size_t>(y) * 10 + x] = kBand[y / 10];
    }
    return b;
}

Element element(ElementKind kind, int32_t id, PixPoint at, uint32_t flags, PixPoint ref = {0, 0}) {
    return Element{.kind = kind, .bitmap_id = id, .position = at, .reference = ref, .image_flags = flags};
}

ElementState shown(ElementKind kind, int32_t id) {
    ElementState s;
    s.kind = kind;
    s.bitmap_id = id;
    s.drawn = true;
    return s;
}

class RenderGolden : public ::testing::Test {
protected:
    RenderGolden() : images([this](uint32_t id, Bitmap* out) {
        auto it = bitmaps.find(id);
        if (it == bitmaps.end()) return false;
        *out = it->second;
        return true;
    }) {}

    // Draws the chain over the ground colour at w x h.
    Bitmap draw(const std::vector<Element*>& chain, const std::vector<ElementState>& states,
                int w = 48, int h = 48) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0x40 / 255.0, 0x40 / 255.0, 0x40 / 255.0);
        cairo_paint(cr);
        sim::render::draw_gauge(cr, chain, states, images);
        cairo_destroy(cr);
        Bitmap b = sim::render::to_bitmap(s);
        cairo_surface_destroy(s);
        return b;
    }

    std::map<uint32_t, Bitmap> bitmaps;
    sim::render::Images images;
};

TEST_F(RenderGolden, ColourKeyMakesPureBlackTransparent) {
    bitmaps[0x10] = keyed_square();
    Element keyed = element(KindStaticImage, 0x10, {8, 8}, ImageTransparent);
    Element opaque = element(KindStaticImage, 0x10, {8, 8}, 0);
    const Bitmap with_key = draw({&keyed}, {shown(KindStaticImage, 0x10)});
    const Bitmap without = draw({&opaque}, {shown(KindStaticImage, 0x10)});
    test::expect_golden("static_colour_key", with_key);
    test::expect_golden("static_opaque", without);
    EXPECT_EQ(with_key.at(8 + 16, 8 + 16), kGround);  // the hole shows the panel
    EXPECT_EQ(with_key.at(8 + 2, 8 + 2), kGround);
    EXPECT_EQ(with_key.at(8 + 8, 8 + 8), kRed);
    EXPECT_EQ(without.at(8 + 16, 8 + 16), 0u);  // without the flag black is black
}

// A white needle 4 wide and 20 long drawn upright, pivot near its foot.
struct NeedleCase {
    const char* golden;
    bool table;
    double value;
    double expect_deg;  // where its tip must point, clockwise from up
};

TEST_F(RenderGolden, NeedlesPointWhereTheirTablesSay) {
    bitmaps[0x20] = solid(4, 22, kWhite);
    bitmaps[0x21] = solid(22, 4, kGreen);  // drawn pointing right
    // A quarter dial: 0 straight up, 100 to the right, 200 straight down.
    NonlinearityPoint table[3] = {{24, 4, 0, 0}, {44, 24, 100, 0}, {24, 44, 200, 0}};
    const NeedleCase cases[] = {
        {"needle_table", true, 50, 45},
        {"needle_table_end", true, 200, 180},
        {"needle_no_table", false, 90, 90},
    };
    for (const NeedleCase& c : cases) {
        SCOPED_TRACE(c.golden);
        NeedleElement n{.header = element(KindNeedle, 0x20, {24, 24}, ImageTransparent, {2, 20})};
        if (c.table) {
            n.point_count = 3;
            n.points = table;
        }
        ElementState s = shown(KindNeedle, 0x20);
        s.angle = c.table ? sim::table_angle(table, 3, {24, 24}, c.value) : c.value;
        const Bitmap b = draw({&n.header}, {s});
        test::expect_golden(c.golden, b);
        const double a = c.expect_deg * M_PI / 180;
        EXPECT_EQ(b.at(static_cast<int>(24 + std::sin(a) * 12), static_cast<int>(24 - std::cos(a) * 12)), kWhite);
        const double off = (c.expect_deg + 90) * M_PI / 180;
        EXPECT_EQ(b.at(static_cast<int>(24 + std::sin(off) * 12), static_cast<int>(24 - std::cos(off) * 12)), kGround);
    }
    // A right-pointing arrow on a table still puts its tip on the table's point.
    NeedleElement arrow{.header = element(KindNeedle, 0x21, {24, 24}, ImageTransparent, {-2, 2}),
                        .point_count = 3, .points = table};
    ElementState s = shown(KindNeedle, 0x21);
    s.angle = sim::table_angle(table, 3, {24, 24}, 0);  // straight up
    const Bitmap up = draw({&arrow.header}, {s});
    test::expect_golden("needle_arrow_table", up);
    EXPECT_EQ(up.at(24, 24 - 14), kGreen);
    EXPECT_EQ(up.at(24 + 14, 24), kGround);
}

TEST_F(RenderGolden, SpriteTurnsScalesAndMovesAboutItsTextureCentre) {
    Bitmap card = solid(24, 12, kBlue);
    for (int y = 0; y < 12; ++y) {
        for (int x = 12; x < 24; ++x) card.pixels[static_cast<size_t>(y) * 24 + x] = kRed;
    }
    bitmaps[0x30] = card;
    SpriteElement sp{.header = element(KindSprite, 0x30, {4, 4}, 0, {24, 24}),
                     .texture_scale_x = 1.5f, .texture_scale_y = 1.5f};
    ElementState s = shown(KindSprite, 0x30);
    s.rotation = 90;  // counter-clockwise: the red right half turns to the top
    s.offset_y = 0;
    const Bitmap b = draw({&sp.header}, {s});
    test::expect_golden("sprite_turned", b);
    EXPECT_EQ(b.at(24, 24 - 12), kRed);
    EXPECT_EQ(b.at(24, 24 + 12), kBlue);
    EXPECT_EQ(b.at(24 + 12, 24), kGround);
    s.rotation = 0;
    s.offset_x = 6;  // the texture moves 6 along the card's own axis: the card 6 the other way
    const Bitmap moved = draw({&sp.header}, {s});
    test::expect_golden("sprite_moved", moved);
    EXPECT_EQ(moved.at(24 - 6 + 10, 24), kRed);  // 1.5 x 12 = 18 pixels of red beyond the centre
    EXPECT_EQ(moved.at(24 - 6 - 10, 24), kBlue);
    EXPECT_EQ(moved.at(24 - 6 + 18 + 2, 24), kGround);
    EXPECT_EQ(moved.at(45, 24), kGround);         // the window ends as far beyond the centre
}

TEST_F(RenderGolden, SliderMovesByItsOffsets) {
    bitmaps[0x40] = solid(10, 10, kBlue);
    SliderElement sl{.header = element(KindSlider, 0x40, {5, 5}, 0x3)};
    ElementState s = shown(KindSlider, 0x40);
    s.offset_x = 12;
    s.offset_y = 20;
    const Bitmap b = draw({&sl.header}, {s});
    test::expect_golden("slider", b);
    EXPECT_EQ(b.at(5 + 12 + 5, 5 + 20 + 5), kBlue);
    EXPECT_EQ(b.at(10, 10), kGround);
}

TEST_F(RenderGolden, MovingImageShowsOneBandThroughItsWindow) {
    bitmaps[0x50] = band_strip();
    MovingImageElement m{.header = element(KindMovingImage, 0x50, {19, 19}, 0x4003)};
    m.y.min = 9;  // the first limit: value 9 shows the top band
    m.y.max = 0;
    struct Case {
        double value;
        int band;
    };
    // Without a companion window bitmap the window is one of the 10 bands.
    for (const Case& c : {Case{9, 0}, Case{5, 4}, Case{0, 9}}) {
        ElementState s = shown(KindMovingImage, 0x50);
        s.fraction_y = sim::fraction_between(c.value, m.y.min, m.y.max);
        const Bitmap b = draw({&m.header}, {s});
        if (c.value == 5) test::expect_golden("moving_image", b);
        EXPECT_EQ(b.at(24, 24), kBand[c.band]) << "value " << c.value;
        EXPECT_EQ(b.at(24, 19 + 12), kGround);  // nothing below the window
        EXPECT_EQ(b.at(24, 19 - 2), kGround);
    }
}

TEST_F(RenderGolden, MovingImageWindowIsItsCompanionBitmap) {
    bitmaps[0x50] = band_strip();
    bitmaps[0x51] = solid(10, 20, 0);  // the window: two bands high
    MovingImageElement m{.header = element(KindMovingImage, 0x50, {19, 19}, 0x4003)};
    m.y.min = 9;
    m.y.max = 0;
    const Bitmap b = draw({&m.header}, {shown(KindMovingImage, 0x50)});
    EXPECT_EQ(b.at(24, 20), kBand[0]);
    EXPECT_EQ(b.at(24, 19 + 15), kBand[1]);
    EXPECT_EQ(b.at(24, 19 + 22), kGround);
}

TEST_F(RenderGolden, AWheelTurnsWithinItsOwnBox) {
    // 18 by 100 with limits 7 and -7: fifteen glyphs would be under 7 pixels, so it is a wheel.
    Bitmap wheel = solid(18, 100, kRed);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 18; ++x) wheel.pixels[static_cast<size_t>(y) * 18 + x] = kBlue;
    }
    bitmaps[0x70] = wheel;
    MovingImageElement m{.header = element(KindMovingImage, 0x70, {10, 0}, 0x3)};
    m.y.min = 7;
    m.y.max = -7;
    ElementState s = shown(KindMovingImage, 0x70);
    s.fraction_y = 0;  // at 7: as drawn, blue above red
    Bitmap b = draw({&m.header}, {s}, 48, 100);
    EXPECT_EQ(b.at(18, 10), kBlue);
    EXPECT_EQ(b.at(18, 90), kRed);
    EXPECT_EQ(b.at(5, 50), kGround);  // nothing outside its box
    s.fraction_y = 1;  // at -7: half a turn, the strip wrapped round
    b = draw({&m.header}, {s}, 48, 100);
    EXPECT_EQ(b.at(18, 10), kRed);
    EXPECT_EQ(b.at(18, 90), kBlue);
}

TEST_F(RenderGolden, IconDrawsItsStatesBitmapAndHiddenDrawsNothing) {
    bitmaps[0x60] = solid(16, 16, kRed);
    bitmaps[0x61] = solid(16, 16, kGreen);
    IconElement ic{.header = element(KindIcon, 0x60, {16, 16}, 0x2), .state_count = 2};
    ElementState s = shown(KindIcon, 0x61);  // state 1
    s.icon_state = 1;
    const Bitmap b = draw({&ic.header}, {s});
    test::expect_golden("icon_state1", b);
    EXPECT_EQ(b.at(24, 24), kGreen);
    s.drawn = false;  // hidden, or a state out of range
    s.hidden = true;
    const Bitmap hidden = draw({&ic.header}, {s});
    test::expect_golden("hidden", hidden);
    for (uint32_t p : hidden.pixels) ASSERT_EQ(p, kGround);
}

StringElement string_element(const char* font, uint32_t weight, uint32_t flags, uint32_t image_flags,
                             uint32_t fg, uint32_t bg) {
    StringElement s{.header = element(KindString, -1, {4, 6}, image_flags),
                    .size = {56, 20}, .foreground = fg, .background = bg,
                    .font_weight = weight, .draw_flags = flags, .max_chars = 8};
    std::snprintf(s.font, sizeof s.font, "%s", font);
    return s;
}

TEST_F(RenderGolden, StringsSitInTheirBoxByTheirFlags) {
    // A digital face, right-aligned on a keyed-out black ground.
    StringElement quartz = string_element("Quartz", 400, 0x26, 0x4003, 0xFFFFFF, 0x000000);
    ElementState s = shown(KindString, -1);
    s.text = "118.95";
    const Bitmap q = draw({&quartz.header}, {s}, 64, 32);
    test::expect_golden("string_quartz_right", q);
    EXPECT_EQ(q.at(5, 16), kGround);  // the ground shows through the black box
    auto lit = [&](int x0, int x1) {
        for (int y = 6; y < 26; ++y) {
            for (int x = x0; x < x1; ++x) {
                if ((q.at(x, y) & 0xFF) > 0xB0) return true;
            }
        }
        return false;
    };
    const bool lit_right = lit(55, 60), lit_left = lit(4, 10);
    EXPECT_TRUE(lit_right);   // the last digit sits at the right edge
    EXPECT_FALSE(lit_left);
    // A proportional face, centred, bold, on an opaque blue box; 0x00BBGGRR colours.
    StringElement arial = string_element("Arial", 700, 0x25, 0x2, 0x0000FFFF, 0x00FF0000);
    s.text = "ABC";
    const Bitmap a = draw({&arial.header}, {s}, 64, 32);
    test::expect_golden("string_arial_centre", a);
    EXPECT_EQ(a.at(5, 7), kBlue);  // background 0xFF0000 in BGR is blue
    int yellow_left = 64, yellow_right = -1;
    for (int y = 6; y < 26; ++y) {
        for (int x = 4; x < 60; ++x) {
            if (a.at(x, y) == 0xFFFF00) {
                yellow_left = std::min(yellow_left, x);
                yellow_right = std::max(yellow_right, x);
            }
        }
    }
    ASSERT_GE(yellow_right, 0);
    EXPECT_NEAR((yellow_left + yellow_right) / 2.0, 4 + 28, 3);  // centred in the box
    // A blanked string keeps its box and shows no text.
    s.text.clear();
    const Bitmap blank = draw({&arial.header}, {s}, 64, 32);
    EXPECT_EQ(blank.at(32, 16), kBlue);
}

}  // namespace

#endif  // COCKPIT_RENDER
