// The autopilot controller as the pilot sees it, drawn from the module's own bitmaps: the
// preselect windows read the altitude and BARO set on them, each selector knob points at the
// legend of its position, the thumbwheel's index and the TURN knob lie on their scales' marks,
// the servo lever and the AUTO/MAN switch stand where they were put, and nothing of the face
// is see-through. Native only: the Windows build of the host draws nothing.
#if COCKPIT_RENDER

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "sim/bitmaps.h"
#include "sim/render/panel_picture.h"
#include "sim/render/render.h"
#include "tests/needle_probe.h"
#include "tests/panel_fixture.h"

namespace {

using sim::Bitmap;
using sim::Button;

// A point inside each mouse area used here.
struct Point {
    int x, y;
};
constexpr Point kPitchDown{56, 49}, kPitchUp{100, 49}, kNavDown{499, 55}, kNavUp{541, 55};
constexpr Point kEngage{431, 61}, kDisengage{431, 113}, kAutoMan{50, 240};
constexpr Point kTurnUp{269, 80}, kTurnDown{329, 80}, kVsDescend{205, 45}, kVsClimb{205, 125};
constexpr Point kAltHold{209, 82}, kAltButton{144, 254}, kAltDown{109, 262}, kAltUp{186, 262};
constexpr Point kBaroDown{218, 257}, kBaroUp{267, 257};

constexpr int kTurnKnobDepth = 18;

int level(uint32_t p) {
    return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
}

class AutopilotPicture : public test::Panel {
  protected:
    void SetUp() override {
        Panel::SetUp();
        place("tavel", "apcontroller");
        world().set(0x4A, 8000);  // well away from the preselect: no capture
        world().set(0x3D, 250);
        frames();
    }
    sim::GaugeInstance& gauge() { return *host->gauge("apcontroller"); }
    void click(Point p, int times = 1, Button b = Button::Left) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(host->click(gauge(), p.x, p.y, b));
    }
    sim::render::Images& images() {
        if (!images_)
            images_ = std::make_unique<sim::render::Images>(
                sim::render::module_resources()(*gauge().module));
        return *images_;
    }
    Bitmap bitmap(uint32_t id) {
        Bitmap b;
        EXPECT_TRUE(sim::load_bitmap(*gauge().module, id, &b)) << std::hex << id;
        return b;
    }
    // The panel after a frame, at its own size; without the moving parts for the bare face.
    Bitmap picture(bool with_elements = true) {
        frames();
        int w = 0, h = 0;
        sim::render::natural_size(gauge().chain, images(), &w, &h);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        std::vector<sim::ElementState> states = gauge().states;
        if (!with_elements) {
            for (size_t d = 1; d < states.size(); ++d) states[d].drawn = false;
        }
        sim::render::draw_gauge(cr, gauge().chain, states, images());
        cairo_destroy(cr);
        Bitmap b = sim::render::to_bitmap(s);
        cairo_surface_destroy(s);
        return b;
    }

    // Reads a row of drum windows (each `width` x 20 at x0, x0 + pitch, ... on y 195) by
    // matching every window against the glyphs of the drums that may show there: a digit, a
    // blank, or '?' when no glyph matches the pixels closely or the digit is not whole.
    std::string read_drums(const Bitmap& panel, int x0, int pitch, int width, int count,
                           const std::vector<uint32_t>& strips) {
        std::string read;
        for (int i = 0; i < count; ++i) {
            char best = '?';
            int best_error = 1 << 30;
            for (uint32_t id : strips) {
                const Bitmap strip = bitmap(id);
                for (int glyph = 0; glyph < 10; ++glyph) {
                    int worst = 0;
                    for (int y = 0; y < 20; ++y) {
                        for (int x = 0; x < width; ++x) {
                            const uint32_t a = panel.at(x0 + i * pitch + x, 195 + y);
                            const uint32_t b = strip.at(x, glyph * 20 + y);
                            for (int shift : {0, 8, 16}) {
                                const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                       static_cast<int>((b >> shift) & 0xFF));
                                worst = std::max(worst, d);
                            }
                        }
                    }
                    if (worst < best_error) {
                        best_error = worst;
                        // The drums run 9 to 0 from the top; the leading drum's 0 is blank.
                        const bool blank = id == 0x1066 && glyph == 9;
                        best = blank ? ' ' : static_cast<char>('9' - glyph);
                    }
                }
            }
            // A digit cut by the window's edge, half of it and half of the next, is no reading.
            bool cut = false;
            for (int x = 0; x < width; ++x) {
                for (int y : {0, 1, 18, 19})
                    cut |= level(panel.at(x0 + i * pitch + x, 195 + y)) > 3 * 0x60;
            }
            read += best_error <= 12 && !cut ? best : '?';
        }
        return read;
    }
    std::string altitude_window(const Bitmap& b) {
        return read_drums(b, 107, 14, 13, 5, {0x1066, 0x1064});
    }
    std::string baro_window(const Bitmap& b) { return read_drums(b, 211, 13, 12, 4, {0x10B7}); }

    std::unique_ptr<sim::render::Images> images_;
};

TEST_F(AutopilotPicture, PreselectWindowsReadTheAltitudeAndBaroSetOnThem) {
    EXPECT_EQ(altitude_window(picture()), "  000") << "at start";
    EXPECT_EQ(baro_window(picture()), "1013");
    struct Case {
        int feet, baro;
        const char* altitude_reads;
        const char* baro_reads;
    };
    const Case cases[] = {
        {5000, 1013, " 5000", "1013"}, {12300, 999, "12300", "0999"},  // the thousands drum has no
                                                                       // blank: 999 reads 0999
        {800, 1185, "  800", "1185"},  {50000, 847, "50000", "0847"}, {9900, 1000, " 9900", "1000"},
    };
    int baro = 1013;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        // Unlocked by the ALT button, down to 0 feet, then up: a left click steps 1000 feet, a
        // right click 100.
        click(kAltButton);
        click(kAltDown, 50);
        click(kAltUp, c.feet / 1000, Button::Left);
        click(kAltUp, c.feet % 1000 / 100, Button::Right);
        if (c.baro > baro) click(kBaroUp, c.baro - baro);
        if (c.baro < baro) click(kBaroDown, baro - c.baro);
        baro = c.baro;
        const Bitmap b = picture();
        EXPECT_EQ(altitude_window(b), c.altitude_reads);
        EXPECT_EQ(baro_window(b), c.baro_reads);
    }
}

bool has_ink_near(const Bitmap& b, int cx, int cy, int r) {
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            if (level(b.at(x, y)) > 3 * 0xC0) return true;
        }
    }
    return false;
}

TEST_F(AutopilotPicture, SelectorKnobsPointAtTheLegendOfTheirPosition) {
    struct Selector {
        const char* name;
        Point down, up;
        int depth;
        double cx, cy;     // the knob's centre on the face
        Point legends[5];  // the middle of each position's name on the face
    };
    const Selector selectors[] = {
        {"PITCH SELECTOR",
         kPitchDown,
         kPitchUp,
         16,
         78,
         57,
         {{40, 43}, {55, 25}, {78, 17}, {101, 25}, {116, 43}}},  // MACH HOLD .. PITCH HOLD
        {"NAV SELECTOR",
         kNavDown,
         kNavUp,
         15,
         520,
         63,
         {{482, 49}, {497, 31}, {520, 23}, {543, 31}, {558, 49}}},  // R NAV .. MAN G/P
    };
    const Bitmap face = picture(false);
    for (const Selector& s : selectors) {
        SCOPED_TRACE(s.name);
        click(s.down, 4);  // to position 0
        for (int position = 0; position < 5; ++position) {
            SCOPED_TRACE(position);
            if (position > 0) click(s.up);
            const Bitmap b = picture();
            ASSERT_EQ(gauge().states[s.depth].icon_state, position);
            const Point at = s.legends[position];
            EXPECT_TRUE(has_ink_near(face, at.x, at.y, 4)) << "the face names the position there";
            const double toward = std::atan2(at.x - s.cx, -(at.y - s.cy)) * 180 / M_PI;
            // The pointer's white line, looked for all round the knob.
            EXPECT_NEAR(test::brightest_direction(b, s.cx, s.cy, 15, -180, 180, 0.25), toward, 3.0);
        }
    }
}

// The rows of the marks of a vertical scale in column x from y0 to y1: the middle of each run
// of bright pixels.
std::vector<double> mark_rows(const Bitmap& b, int x, int y0, int y1) {
    std::vector<double> rows;
    int run_start = -1;
    for (int y = y0; y <= y1 + 1; ++y) {
        const bool bright = y <= y1 && level(b.at(x, y)) > 3 * 0x90;
        if (bright && run_start < 0) run_start = y;
        if (!bright && run_start >= 0) {
            rows.push_back((run_start + y - 1) / 2.0);
            run_start = -1;
        }
    }
    return rows;
}

TEST_F(AutopilotPicture, ThumbwheelIndexLiesOnTheScaleMarkOfTheVerticalSpeedItShows) {
    world().set(0x3C, 1);  // the wheel shows the selected vertical speed
    // The scale beside the slot: a mark every 1000 feet a minute, 7000 down at the top (DESCEND)
    // to 7000 up at the bottom (CLIMB).
    const std::vector<double> marks = mark_rows(picture(false), 191, 37, 136);
    ASSERT_EQ(marks.size(), 15u);
    struct Case {
        Point control;
        int clicks;
        double kfpm;  // what the wheel shows after them
    };
    const Case cases[] = {
        {kAltHold, 1, 0},       {kVsClimb, 20, 2},
        {kVsDescend, 55, -3.5}, {kVsClimb, 125, 7},  // 9000 up: at the stop
        {kVsDescend, 160, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kfpm);
        click(c.control, c.clicks);
        const Bitmap b = picture();
        ASSERT_NEAR(gauge().states[11].value, c.kfpm, 1e-4);
        const std::vector<double> index = mark_rows(b, 205, 37, 136);
        ASSERT_EQ(index.size(), 1u) << "one index across the wheel";
        const double low = std::floor(c.kfpm), high = std::ceil(c.kfpm);
        const double expected =
            (marks[static_cast<size_t>(low + 7)] + marks[static_cast<size_t>(high + 7)]) / 2;
        EXPECT_NEAR(index[0], expected, 1.0);
    }
}

TEST_F(AutopilotPicture, TurnKnobPointsAlongTheScaleMarkOfItsCommand) {
    const double px = 295, py = 91;
    const Bitmap face = picture(false);
    struct Case {
        Point control;
        int clicks;
        double shows;  // the needle's value: minus the knob's command
    };
    const Case cases[] = {{kTurnUp, 10, -10}, {kTurnDown, 30, 20}, {kTurnUp, 50, -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        click(c.control, c.clicks);
        const Bitmap b = picture();
        const sim::ElementState& knob = gauge().states[kTurnKnobDepth];
        ASSERT_EQ(knob.value, c.shows);
        const double toward = std::remainder(knob.angle, 360.0);
        // The pointer's white line at radius 40; the scale's marks reach in to 52 pixels.
        EXPECT_NEAR(test::brightest_direction(b, px, py, 40, toward - 4, toward + 4, 0.25), toward, 1.0);
        EXPECT_NEAR(test::brightest_direction(face, px, py, 57, toward - 3, toward + 3, 0.25), toward, 1.0);
    }
    // Centred, it points at the detent straight up.
    ASSERT_TRUE(host->click(gauge(), 297, 77, Button::Left));
    EXPECT_NEAR(test::brightest_direction(picture(), px, py, 40, -20, 20, 0.25), 0, 1.0);
}

// The row of the brightest pixel in a box.
int brightest_row(const Bitmap& b, int x0, int x1, int y0, int y1) {
    int best_row = y0, best = -1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (level(b.at(x, y)) > best) {
                best = level(b.at(x, y));
                best_row = y;
            }
        }
    }
    return best_row;
}

TEST_F(AutopilotPicture, ServoLeverAndAutoManSwitchStandWhereTheyWerePut) {
    // The lever's white stripe lies in the area that put it there.
    auto lever = [&] { return brightest_row(picture(), 416, 446, 36, 137); };
    // The switch's bat ends in a bright chrome ball: above its nut for AUTO, below for MAN.
    auto bat = [&] { return brightest_row(picture(), 41, 59, 226, 252); };
    const int nut = 225 + 14;
    EXPECT_GE(lever(), 88) << "down at DISENGAGED SERVOS";
    EXPECT_GT(bat(), nut) << "MAN";
    click(kEngage);
    EXPECT_LT(lever(), 86) << "up at SERVOS ENGAGED";
    click(kAutoMan);
    EXPECT_LT(bat(), nut) << "AUTO";
    click(kDisengage);
    EXPECT_GE(lever(), 88);
    EXPECT_GT(bat(), nut) << "disengaging drops AUTO";
}

TEST_F(AutopilotPicture, FaceAndDrumsAreOpaqueAndTheMovingPartsKeyOutTheirSurround) {
    // A pure black pixel of the face or of a drum would let the panel behind show through.
    for (uint32_t id : {0x109Bu, 0x1064u, 0x1066u, 0x10B7u, 0x10ABu}) {
        const Bitmap b = bitmap(id);
        size_t holes = 0;
        for (uint32_t p : b.pixels) holes += p == 0;
        EXPECT_EQ(holes, 0u) << std::hex << "0x" << id;
    }
    // Knobs, lever, switches, the lit lens: their corners are keyed out so the face shows.
    for (uint32_t id = 0x109C; id <= 0x10AA; ++id) {
        const Bitmap b = bitmap(id);
        for (Point corner : {Point{0, 0}, Point{b.width - 1, 0}, Point{0, b.height - 1},
                             Point{b.width - 1, b.height - 1}}) {
            EXPECT_EQ(b.at(corner.x, corner.y), 0u) << std::hex << "0x" << id;
        }
    }
    const Bitmap lit = bitmap(0x10B6);
    EXPECT_EQ(lit.at(0, 0), 0u);
    EXPECT_GT(level(lit.at(7, 7)), 3 * 0xB0) << "lit amber";
}

}  // namespace

#endif  // COCKPIT_RENDER
