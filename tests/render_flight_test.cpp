// The flight instruments as drawn: each needle lies along the mark its dial carries for the
// value (the airspeed dial is the bundled panel window's background), and the booklet's values stand
// left-aligned at the tops of their boxes. Native only: the Windows build draws nothing.
#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sim/bmp.h"
#include "sim/evaluation.h"
#include "sim/panel_file.h"
#include "sim/render/panel_picture.h"
#include "sim/render/render.h"
#include "tests/generated_panel.h"
#include "tests/needle_probe.h"

namespace {

using sim::Bitmap;

class FlightPictures : public test::GeneratedPanel {
  protected:
    // The gauge drawn at its own size over black, with only the depths named.
    Bitmap picture_of(const sim::GaugeInstance& g, const std::set<size_t>& depths) {
        auto& slot = images[g.module];
        if (!slot) {
            slot = std::make_unique<sim::render::Images>(sim::render::module_resources()(*g.module));
        }
        int w = 0, h = 0;
        sim::render::natural_size(g.chain, *slot, &w, &h);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        std::vector<sim::ElementState> states = g.states;
        for (size_t d = 0; d < states.size(); ++d) states[d].drawn &= depths.count(d) != 0;
        sim::render::draw_gauge(cr, g.chain, states, *slot);
        cairo_destroy(cr);
        Bitmap b = sim::render::to_bitmap(s);
        cairo_surface_destroy(s);
        return b;
    }
    std::map<const sim::LoadedModule*, std::unique_ptr<sim::render::Images>> images;
};

using test::brightest_direction_near;

double level(uint32_t p) { return test::pixel_level(p); }

double toward(PixPoint pivot, PixPoint at) { return sim::bearing_from_pivot(pivot, at.x, at.y); }

// The bundled panel's main window carries the dial under each indicator's box: the needle
// placed there lies along the background's mark. A moved box, or a changed table, means the
// window's background must be drawn again (resources/artwork/panel/cockpit_panels.cpp).
TEST_F(FlightPictures, AirspeedNeedleLiesAlongTheWindowBackgroundsMark) {
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::load_panel(test::source_dir() + "/panels/cockpit/panel.cfg", &panel, &error))
        << error;
    const PixPoint pivot = {154, 153};
    sim::GaugeInstance& ias = place("tavel", "ias");
    int indicators = 0;
    for (const sim::PanelWindow& window : panel.windows) {
        for (const sim::PanelGauge& box : window.gauges) {
            if (box.module != "tavel" || (box.gauge != "ias" && box.gauge != "ias2")) continue;
            SCOPED_TRACE(window.section + " " + box.gauge);
            ++indicators;
            Bitmap background;
            ASSERT_TRUE(sim::render::read_background(panel, window, test::gauges_dir(), &background));
            ASSERT_EQ(background.width, window.width) << "drawn at the window's own size";
            const double scale = box.width / 310.0;
            struct Case {
                double knots;
                PixPoint point;  // the needle table's point for it
            } cases[] = {{100, {248, 79}}, {200, {156, 276}}, {250, {48, 234}}, {300, {54, 152}},
                         {400, {124, 64}}};
            for (const Case& c : cases) {
                SCOPED_TRACE(c.knots);
                world().set(0x3D, c.knots);
                frames(60);
                const double expected = toward(pivot, c.point);
                const double needle = brightest_direction_near(picture_of(ias, {0, 2}), pivot.x,
                                                               pivot.y, 100, expected);
                // Only the numbered marks reach in to 104 pixels of the indicator.
                const double mark = brightest_direction_near(
                    background, box.x + pivot.x * scale, box.y + pivot.y * scale, 108 * scale,
                    expected);
                EXPECT_NEAR(needle, expected, 1.0);
                EXPECT_NEAR(mark, expected, 1.0);
            }
        }
    }
    EXPECT_EQ(indicators, 2);
}

TEST_F(FlightPictures, AirspeedFaceShowsOnlyItsKnob) {
    sim::GaugeInstance& ias = place("tavel", "ias");
    frames();
    const Bitmap face = picture_of(ias, {0});
    EXPECT_EQ(face.at(154, 60), 0u) << "the dial shows through the face";
    EXPECT_EQ(face.at(30, 153), 0u);
    EXPECT_NE(face.at(263, 281), 0u) << "the reference knob";
}

TEST_F(FlightPictures, ClockHandsLieAlongTheirDialMarks) {
    sim::GaugeInstance& clock = place_generated("pelk_clock_capt");
    const PixPoint pivot = {155, 155};
    // The dial's minute marks at the minute hand's table (carried on past 30); five-minute
    // marks reach in to 110 pixels.
    world().set(0x6, 15);
    world().set(0x7, 0);
    frames();
    const Bitmap dial = picture_of(clock, {1});
    for (double minute : {0.0, 15.0, 30.0, 45.0}) {
        SCOPED_TRACE(minute);
        world().set(0x4, minute);
        frames();
        const double expected = clock.states[4].angle;
        const double hand = brightest_direction_near(picture_of(clock, {4}), 155, 155, 90, expected);
        const double mark = brightest_direction_near(dial, 155, 155, 114, expected);
        EXPECT_NEAR(hand, expected, 1.0);
        EXPECT_NEAR(mark, expected, 1.0);
    }
    // Three o'clock: the hour hand toward its table's point for 3.
    world().set(0x6, 15);
    world().set(0x7, 0);
    frames();
    const double three = toward(pivot, {293, 162});
    EXPECT_NEAR(clock.states[3].angle, three, 1e-9);
    EXPECT_NEAR(brightest_direction_near(picture_of(clock, {3}), 155, 155, 45, three), three, 1.0);
}

TEST_F(FlightPictures, TemperatureNeedleLiesAlongTheDialsMark) {
    sim::GaugeInstance& sat = place_generated("pelk_sat");
    frames();
    const Bitmap dial = picture_of(sat, {1});
    const PixPoint pivot = {145, 145};
    struct Case {
        double celsius;
        PixPoint point;
    } cases[] = {{-80, {99, 260}}, {-20, {0, 0}}, {0, {146, 19}}, {40, {266, 125}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.celsius);
        world().set(0x155, c.celsius);
        frames();
        const double expected = sat.states[2].angle;
        if (c.point.x != 0) {
            EXPECT_NEAR(std::fmod(expected, 360), toward(pivot, c.point), 1e-9);
        }
        // Numbered marks (every 20 C) reach in to 96 pixels.
        EXPECT_NEAR(brightest_direction_near(dial, 145, 145, 99, expected), expected, 1.0);
        EXPECT_NEAR(brightest_direction_near(picture_of(sat, {2}), 145, 145, 70, expected), expected,
                    1.0);
    }
}

TEST_F(FlightPictures, TasWindowShowsTheStripGlyphOfEachDigit) {
    sim::GaugeInstance& sat = place_generated("pelk_sat");
    world().set(0x157, 0);
    frames();
    world().set(0x340, 214.4 / 1.944);  // 214 kt
    frames();
    const Bitmap b = picture_of(sat, {3, 4, 5});
    Bitmap strip;
    ASSERT_TRUE(sim::load_bitmap(*sat.module, 0x1400, &strip));
    // 9 at the strip's top to 0 at its bottom: digit v stands (9 - v) / 9 of the travel down.
    // Each window is read back as the glyph of the strip it looks most like.
    auto read_digit = [&](int window_x) {
        int best = -1;
        double best_difference = 1e300;
        for (int v = 0; v <= 9; ++v) {
            const int top = static_cast<int>(std::lround((9 - v) / 9.0 * (297 - 30)));
            double difference = 0;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 20; ++x) {
                    difference += std::fabs(level(b.at(window_x + x, 170 + y)) -
                                            level(strip.at(x, top + y)));
                }
            }
            if (difference < best_difference) {
                best_difference = difference;
                best = v;
            }
        }
        return best;
    };
    EXPECT_EQ(read_digit(170), 2);
    EXPECT_EQ(read_digit(198), 1);
    EXPECT_EQ(read_digit(226), 4);
}

// The metric altimeter's pressure window lies in the face beneath the hands: a frame in the
// face round the strip, no numeral of the ring within it or its frame, and a hand across it
// drawn over the strip.
TEST_F(FlightPictures, AltimeterPressureWindowLiesInTheFaceClearOfTheNumeralsUnderTheHands) {
    sim::GaugeInstance& meter = place_generated("pelk_meter");
    world().set(0x4B, 1013);
    world().set(0x4A, 250 / 0.304);  // 250 m: the long hand at 2.5, straight across the window
    frames(3);
    ASSERT_NEAR(meter.states[4].value, 2.5, 1e-3);
    const test::Box window = {200, 129, 253, 168};  // where the strip stands, 0x1401's size
    const test::Box framed = window.grown(2);
    const Bitmap face = picture_of(meter, {0, 1});
    EXPECT_TRUE(test::ink_box(face, framed, 500).empty()) << "a numeral under the window";
    // The frame round it stands out of the face's paint (the bevel's gradient may cross it).
    const double paint = level(face.at(150, 215));  // the plain face below the pivot
    int band = 0, plain = 0;
    for (int y = framed.top; y <= framed.bottom; ++y) {
        for (int x = framed.left; x <= framed.right; ++x) {
            if (window.holds(x, y)) continue;
            ++band;
            plain += std::fabs(level(face.at(x, y)) - paint) <= 6;
        }
    }
    EXPECT_LT(plain, band / 10) << "no frame round the window";
    const Bitmap hand = picture_of(meter, {4});
    const Bitmap gauge = picture_of(meter, {0, 1, 2, 3, 4});
    int covered = 0, over = 0;
    for (int y = window.top; y <= window.bottom; ++y) {
        for (int x = window.left; x <= window.right; ++x) {
            if (level(hand.at(x, y)) < 600) continue;
            ++covered;
            over += std::fabs(level(gauge.at(x, y)) - level(hand.at(x, y))) < 40;
        }
    }
    EXPECT_GT(covered, 100);
    EXPECT_EQ(over, covered) << "the strip drawn over the hand";
}

TEST_F(FlightPictures, BookletValuesStandAtTheTopLeftOfTheirBoxes) {
    sim::GaugeInstance& book = place_generated("pelk_spdbook");
    frames();
    host->keep_named("weight", 45000);
    frames();
    const Bitmap page = picture_of(book, {1});
    const Bitmap printed = picture_of(book, {1, 6});  // V2 flaps 0: "155" from 117,221
    int left = 1000, top = 1000, right = 0;
    for (int y = 221; y < 251; ++y) {
        for (int x = 117; x < 185; ++x) {
            if (printed.at(x, y) == page.at(x, y) || level(printed.at(x, y)) > 200) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
        }
    }
    EXPECT_LE(left, 120);
    EXPECT_GE(left, 117);
    EXPECT_LE(top, 227);
    EXPECT_GT(right, left + 20) << "three digits printed";
}

}  // namespace

#endif  // COCKPIT_RENDER
