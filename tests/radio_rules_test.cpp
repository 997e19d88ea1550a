// The rules every radio indicator and radio magnetic indicator shares: the bearing pointers'
// shorter-way slew, the DME drums' roll and which parts of the indicator show.
#include "gauge_model/radio_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using radio_rules::DmeDrum;

// Frames of a pointer as a gauge runs it: brought into range, then slewed.
std::vector<double> pointer_frames(double shown, double target, double step, int frames) {
    std::vector<double> seen;
    for (int i = 0; i < frames; ++i) {
        shown = radio_rules::slew_bearing(radio_rules::wrap_bearing(shown), target, step);
        seen.push_back(shown);
    }
    return seen;
}

TEST(BearingPointer, SlewsTheShorterWayAcrossNorthInBothDirections) {
    struct Case {
        double shown, target, step;
        std::vector<double> frames;
    } cases[] = {
        {350, 10, 2, {352, 354, 356, 358, 360, 362}},  // clockwise over north
        {358, 4, 2, {360, 362, 4, 4}},                 // 362 comes back as 2, then lands
        {10, 350, 2, {8, 6, 4, 2, 0, -2, 356}},         // anticlockwise over north
        {20, 10, 2, {18, 16}},
        {10, 20, 2, {12, 14}},
        {350, 10, 1, {351, 352}},                      // the standalone's one-degree step
        {90, 90.8, 2, {90.8}},                         // within a degree: lands
        {0, 180, 2, {2}},                              // half a turn away: clockwise
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointer_frames(c.shown, c.target, c.step, static_cast<int>(c.frames.size())),
                  c.frames)
            << c.shown << " toward " << c.target;
    }
}

TEST(DmeDrums, DigitsOfAnyDistanceStayDigits) {
    struct Case {
        double distance;
        int hundreds, tens, units;
    } cases[] = {
        {0, 0, 0, 0},        {9.99, 0, 0, 9},    {10, 0, 1, 0},         {123.4, 1, 2, 3},
        {1987, 9, 8, 7},     {1e300, 6, 4, 7},   {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(radio_rules::dme_digit(c.distance, DmeDrum::Hundreds), c.hundreds) << c.distance;
        EXPECT_EQ(radio_rules::dme_digit(c.distance, DmeDrum::Tens), c.tens) << c.distance;
        EXPECT_EQ(radio_rules::dme_digit(c.distance, DmeDrum::Units), c.units) << c.distance;
    }
}

float roll(float position, int digit, DmeDrum drum, int frames) {
    for (int i = 0; i < frames; ++i) position = radio_rules::roll_drum(position, digit, drum);
    return position;
}

TEST(DmeDrums, RollOverTheTopBetweenNineAndTen) {
    // 9 to 10 miles: the units drum drops to 0 at once, the tens drum rolls up toward 1.
    EXPECT_EQ(radio_rules::roll_drum(9, 0, DmeDrum::Units), 0.0f);
    EXPECT_FLOAT_EQ(radio_rules::roll_drum(0, 1, DmeDrum::Tens), 0.05f);
    EXPECT_NEAR(roll(0, 1, DmeDrum::Tens, 20), 1, 0.051);
    // 10 to 9: the units drum goes from its 0 to the 10 at the strip's end and rolls down.
    EXPECT_FLOAT_EQ(radio_rules::roll_drum(0, 9, DmeDrum::Units), 10 - 0.05f);
    EXPECT_NEAR(roll(0, 9, DmeDrum::Units, 20), 9, 0.051);
    // The hundreds drum rolls a tenth a frame both ways, and settles instead of hunting.
    EXPECT_FLOAT_EQ(radio_rules::roll_drum(0, 1, DmeDrum::Hundreds), 0.1f);
    const float settled = roll(0, 3, DmeDrum::Hundreds, 40);
    EXPECT_NEAR(settled, 3, 0.101);
    EXPECT_EQ(radio_rules::roll_drum(settled, 3, DmeDrum::Hundreds), settled);
    EXPECT_NEAR(roll(5, 2, DmeDrum::Hundreds, 40), 2, 0.101);
}

TEST(RadioIndicatorView, CoursePointersFlagsAndShutters) {
    using radio_rules::IndicatorInputs;
    const IndicatorInputs quiet{.powered = true, .nav = {false, 0, false, false}};
    struct Case {
        const char* what;
        IndicatorInputs in;
        bool flagged, clean, to_from, heading, gs_pointer, gs_flag, shutters;
    } cases[] = {
        {"no station", quiet, true, false, false, false, false, false, false},
        {"VOR, TO", {.powered = true, .nav = {false, 80, true, false}},
         false, true, true, false, false, false, false},
        {"VOR, FROM", {.powered = true, .nav = {false, 80, false, true}},
         false, true, true, false, false, false, false},
        {"signal of exactly 50", {.powered = true, .nav = {false, 50, true, false}},
         true, false, false, false, false, false, false},
        {"localizer", {.powered = true, .nav = {true, 80, true, false}, .glideslope_enabled = true},
         false, true, false, false, true, false, false},
        {"glideslope flagged", {.powered = true, .nav = {true, 80, true, false},
                                .glideslope_enabled = true, .glideslope_flagged = true},
         false, true, false, false, true, true, false},
        {"heading fault", {.powered = true, .nav = {false, 0, false, false}, .heading_fault = true},
         true, false, false, true, false, false, false},
        {"unpowered", {.powered = false, .nav = {false, 80, true, false}},
         true, false, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        const auto view = radio_rules::radio_indicator_view(c.in);
        EXPECT_EQ(view.flagged_course, c.flagged) << c.what;
        EXPECT_EQ(view.clean_course, c.clean) << c.what;
        EXPECT_EQ(view.to_from, c.to_from) << c.what;
        EXPECT_EQ(view.heading_flag, c.heading) << c.what;
        EXPECT_EQ(view.glideslope_pointer, c.gs_pointer) << c.what;
        EXPECT_EQ(view.glideslope_flag, c.gs_flag) << c.what;
        EXPECT_EQ(view.dme1_shutter, c.shutters) << c.what;
        EXPECT_EQ(view.dme2_shutter, c.shutters) << c.what;
    }
    IndicatorInputs one_shutter = quiet;
    one_shutter.dme2_shutter = true;
    const auto view = radio_rules::radio_indicator_view(one_shutter);
    EXPECT_FALSE(view.dme1_shutter);
    EXPECT_TRUE(view.dme2_shutter);
}

}  // namespace
