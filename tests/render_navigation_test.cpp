// The radio navigation instruments as a pilot sees them: each pointer lies along the bearing
// its value names, the card's north sits where the heading puts it, and the ADF drums show the
// glyph of their frequency, and the selector knobs drawn on the panel lie under their areas.
// Native only: the Windows build of the host draws nothing.
#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/bmp.h"
#include "sim/panel_file.h"
#include "sim/render/panel_picture.h"
#include "tests/gauge_pictures.h"
#include "tests/needle_probe.h"

namespace {

using sim::Bitmap;
using test::brightest_direction_near;
using test::Pictures;

// The radio indicators turn about 220,191 of their face, the RMIs about 168,163.
constexpr double kIndicatorX = 220, kIndicatorY = 191;
constexpr double kRmiX = 168, kRmiY = 163;

TEST_F(Pictures, BearingPointersLieAlongTheirBearings) {
    world().set(0x16C, 1);  // powered: no flag over the pointers
    sim::GaugeInstance& vesk = place("tavel", "vesk");
    sim::GaugeInstance& rmi = place("tavel", "rmi");
    world().set(0x51, 0);
    world().set(0x2D, 0);  // the course pointer up, out of the way
    struct Case {
        double bearing;
    };
    for (const Case& c : {Case{45}, Case{135}, Case{300}}) {
        SCOPED_TRACE(c.bearing);
        world().set(0x14, 100);
        world().set(0x27, c.bearing);
        world().set(0x31, 100);
        world().set(0x226, c.bearing);
        frames(100);  // 2 degrees a frame: long enough to settle
        // Between the card's numerals and the centre nothing else is drawn at these bearings.
        EXPECT_NEAR(brightest_direction_near(picture_of(vesk), kIndicatorX, kIndicatorY, 55, c.bearing),
                    c.bearing, 1.0)
            << "the red pointer";
        EXPECT_NEAR(brightest_direction_near(picture_of(rmi), kRmiX, kRmiY, 45, c.bearing), c.bearing,
                    1.0)
            << "the first receiver's pointer";
    }
    // Without the second receiver's station the green pointer rests pointing right.
    EXPECT_NEAR(brightest_direction_near(picture_of(vesk), kIndicatorX, kIndicatorY, 55, 90), 90, 1.0);
}

TEST_F(Pictures, CompassCardsPutNorthWhereTheHeadingSays) {
    sim::GaugeInstance& vesk = place("tavel", "vesk");
    sim::GaugeInstance& rmi = place("tavel", "rmi");
    for (double heading : {7.0, 207.0}) {
        SCOPED_TRACE(heading);
        world().set(0x51, heading);
        frames(1);
        // Only north's mark reaches this far in from the card's rim, outside the numerals.
        const double north = 360 - heading;
        EXPECT_NEAR(brightest_direction_near(picture_up_to(vesk, 1), kIndicatorX, kIndicatorY, 77,
                                        north),
                    north, 1.0);
        EXPECT_NEAR(brightest_direction_near(picture_up_to(rmi, 1), kRmiX, kRmiY, 75, north), north,
                    1.0);
    }
}

TEST_F(Pictures, AdfDrumsShowTheGlyphOfTheirFrequency) {
    // The units drum carries 0 (10.0), 9.5, 9 ... 0.5, 0 from the top, 20 pixels a glyph,
    // seen through its 14 by 20 window: units u and tenths t show glyph (100 - 10u - t) / 5.
    sim::GaugeInstance& adf = place("tavel", "adf1");
    Bitmap strip;
    ASSERT_TRUE(sim::load_bitmap(*adf.module, 0x106B, &strip));
    for (int32_t tenths : {0, 5}) {
        SCOPED_TRACE(tenths);
        world().set_integer(0x10, 0x347);
        world().set_integer(0x12, tenths);
        frames(1);
        const Bitmap b = picture_of(adf);
        const int top = (100 - 70 - tenths) / 5 * 20;
        int differing = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 14; ++x) {
                differing += b.at(84 + x, 33 + y) != strip.at(x, top + y);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// The selector knobs are the panel's: the bundled pedestal window's background carries a knob
// under the middle of each selector's box, on the pedestal's paint.
TEST_F(Pictures, SelectorKnobsLieUnderTheirClickAreas) {
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::load_panel(test::source_dir() + "/panels/cockpit/panel.cfg", &panel, &error))
        << error;
    int knobs = 0;
    for (const sim::PanelWindow& window : panel.windows) {
        for (const sim::PanelGauge& box : window.gauges) {
            if (box.gauge != "hselnav" && box.gauge != "vobi1nav" && box.gauge != "vobi2nav") continue;
            SCOPED_TRACE(box.gauge);
            ++knobs;
            Bitmap background;
            ASSERT_TRUE(sim::render::read_background(panel, window, test::gauges_dir(), &background));
            ASSERT_EQ(background.width, window.width) << "drawn at the window's own size";
            const uint32_t paint = background.at(window.width / 2, window.height / 2);
            const double scale = box.width / 100.0;  // the gauge is 100 x 50
            const int cx = static_cast<int>(box.x + 50 * scale);
            const int cy = static_cast<int>(box.y + 25 * scale);
            EXPECT_NE(background.at(cx, cy), paint) << "the knob under the middle";
            EXPECT_NE(background.at(cx + static_cast<int>(15 * scale), cy), paint);
            EXPECT_EQ(background.at(box.x + 1, box.y + 1), paint) << "the paint round it";
        }
    }
    EXPECT_EQ(knobs, 3);
}

}  // namespace

#endif  // COCKPIT_RENDER
