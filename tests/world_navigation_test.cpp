// The stand-in world's radio navigation: the first ADF's tuning events, the courses and the
// heading marker, and the navigation model's stations, position and derived tokens.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/world/world.h"

namespace {

// The first ADF's frequency in tenths of a kilohertz, from tokens 0x10 and 0x12.
int adf1_tenths(sim::World& w) {
    const int32_t low = w.integer(0x10), high = w.integer(0x12);
    return ((high >> 8) & 0xF) * 10000 + ((low >> 8) & 0xF) * 1000 + ((low >> 4) & 0xF) * 100 +
           (low & 0xF) * 10 + (high & 0xF);
}

void tune_adf1(sim::World& w, int tenths) {
    w.set_integer(0x10, (tenths / 1000 % 10) << 8 | (tenths / 100 % 10) << 4 | tenths / 10 % 10);
    w.set_integer(0x12, (tenths / 10000) << 8 | tenths % 10);
}

TEST(WorldNavigation, FirstAdfStepsWithinItsBand) {
    struct Case {
        uint32_t event, parameter;
        int before, after;  // tenths of a kHz
    } cases[] = {
        {0x10070, 0, 17995, 1995},   // hundreds up from the top goes round
        {0x10070, 0, 9990, 10990},
        {0x10082, 0, 1500, 17500},   // hundreds down from the bottom goes round
        {0x10082, 0, 10990, 9990},
        {0x10071, 0, 3950, 3050},    // tens and units go round by themselves
        {0x10083, 0, 3050, 3950},
        {0x10072, 0, 3490, 3400},
        {0x10084, 0, 3400, 3490},
        {0x1039E, 0, 3359, 3350},    // tenths too
        {0x1039D, 0, 3350, 3359},
        {0x1024A, 0x3450, 3350, 3450},
        {0x1024B, 0x6450, 3350, 16450},
        {0x1024B, 0x8000, 3350, 3350},   // 1800.0 is beyond the band
        {0x1024A, 0x0995, 3350, 3350},   // 99.5 below it
        {0x1024A, 0x3A50, 3350, 3350},   // no digit
        {0x1024A, 0x13450, 3350, 3350},  // more than four digits
    };
    for (const Case& c : cases) {
        sim::World w;
        tune_adf1(w, c.before);
        EXPECT_TRUE(w.on_event(c.event, c.parameter));
        EXPECT_EQ(adf1_tenths(w), c.after) << std::hex << c.event << std::dec << " from " << c.before;
    }
}

TEST(WorldNavigation, CourseAndMarkerEventsSetTheirTokens) {
    sim::World w;
    EXPECT_TRUE(w.on_event(0x100B4, 45));
    EXPECT_TRUE(w.on_event(0x100B5, static_cast<uint32_t>(-5)));
    EXPECT_TRUE(w.on_event(0x101FA, 360));
    EXPECT_EQ(w.number(0x2D), 45);
    EXPECT_EQ(w.number(0x36), -5);
    EXPECT_EQ(w.number(0x6B), 360);
}

// The world one frame after placing the aircraft.
void fly_at(sim::World& w, double east, double north, double heading) {
    w.set(0xA220, east);
    w.set(0xA221, north);
    w.set(0x51, heading);
    w.advance_frame();
}

TEST(WorldNavigation, LocalizerAndGlideslopeOnTheApproach) {
    struct Case {
        double east, north, altitude;
        double deviation;  // positive: the course is to the left
        double glideslope; // positive: above the path
        int to_from;
    } cases[] = {
        {-10, 0, 3230, 0, 0, 1},          // on the centreline and the 3-degree path
        {-10, 0.2, 3230, -49.75, 0, 1},   // north of the centreline: the course to the right
        {-10, -0.1, 3230, 24.88, 0, 1},   // south of it: to the left
        {-10, 0, 1500, 0, -119, 1},       // well below the path: fly up
        {-10, 0, 3800, 0, 89.4, 1},       // above it
        {5, 0, 0, 0, 0, 2},               // beyond the antenna: FROM, no glideslope
    };
    for (const Case& c : cases) {
        sim::World w;
        w.set(0x4A, c.altitude);
        fly_at(w, c.east, c.north, 90);
        EXPECT_EQ(w.number(0x31), 100);
        EXPECT_EQ(w.integer(0x2E), 0x80) << "a localizer";
        EXPECT_NEAR(w.number(0x28), c.deviation, 0.5) << c.east << "," << c.north;
        EXPECT_NEAR(w.number(0x29), c.glideslope, 0.5) << c.altitude;
        EXPECT_EQ(w.integer(0x2B), c.to_from);
        EXPECT_EQ(w.number(0x2C), c.to_from == 1 ? 1 : 0);
        EXPECT_NEAR(w.number(0x1F), std::hypot(1.7 - c.east, c.north), 1e-9) << "DME";
        // The captain's attitude director: the same beam as fractions of full scale.
        EXPECT_EQ(w.number(0x353), 1);
        EXPECT_NEAR(w.number(0x351), c.deviation / 127, 0.5 / 127);
        EXPECT_NEAR(w.number(0x352), c.glideslope / 119, 0.5 / 119);
    }
}

TEST(WorldNavigation, VorBeaconsAndMarkersAroundTheAircraft) {
    sim::World w;
    w.set(0x36, 90);
    fly_at(w, -2, 12, 0);  // 10 nm west of the VOR, heading north
    EXPECT_EQ(w.number(0x3A), 100);
    EXPECT_EQ(w.integer(0x37), 0);
    EXPECT_EQ(w.integer(0x34), 1) << "TO on course 090";
    EXPECT_NEAR(w.number(0x32), 0, 1e-9);
    EXPECT_NEAR(w.number(0x3B), 90, 1e-9) << "the station abeam to the right";
    EXPECT_NEAR(w.number(0x23), 10, 1e-9);
    // The first ADF on the outer locator, 335.0 kHz, from due south of it.
    fly_at(w, -4.5, -10, 90);
    EXPECT_EQ(w.number(0x14), 100);
    EXPECT_NEAR(w.number(0x27), 270, 1e-9) << "north of the aircraft, heading east";
    EXPECT_NEAR(w.number(0x19), 180 * 182, 1e-6) << "the aircraft lies south of the station";
    struct Marker {
        double east;
        double code;
    } markers[] = {{-4.5, 1}, {-4.2, 1}, {-0.6, 2}, {-0.1, 3}, {-3, 0}, {-100, 0}};
    for (const Marker& m : markers) {
        fly_at(w, m.east, 0, 90);
        EXPECT_EQ(w.number(0x162), m.code) << m.east;
    }
    // Out of every range: nothing received, no distance.
    fly_at(w, -100, 0, 90);
    for (uint32_t signal : {0x14u, 0x31u, 0x3Au}) EXPECT_EQ(w.number(signal), 0) << signal;
    EXPECT_EQ(w.number(0x1F), -1);
    EXPECT_EQ(w.number(0x23), -1);
    EXPECT_EQ(w.number(0x353), 0) << "no localizer beam for the attitude director";
}

TEST(WorldNavigation, TheAircraftMovesWithHeadingAndSpeed) {
    sim::World w;
    w.set(0x3D, 360);  // at sea level in still air: a tenth of a mile a second over the ground
    fly_at(w, 0, 0, 90);
    for (int i = 0; i < 17; ++i) w.advance_frame();
    EXPECT_NEAR(w.number(0xA220), 0.1, 1e-3);
    EXPECT_NEAR(w.number(0xA221), 0, 1e-9);
    const double east = w.number(0xA220);
    w.set(0x51, std::nan(""));
    w.advance_frame();
    EXPECT_EQ(w.number(0xA220), east) << "no heading, no move";
}

// A heading of billions of degrees flies the line of the same heading within a turn, to the
// last bit: the builds' sines differ for such angles, and the two hosts would part ways.
TEST(WorldNavigation, AHeadingOfManyTurnsFliesAsItsHeadingWithinATurn) {
    for (const double heading : {3982442842.0, -2147483649.0, 1e300, 357.25}) {
        SCOPED_TRACE(heading);
        sim::World many, one;
        for (sim::World* w : {&many, &one}) w->set(0x3D, 360);
        fly_at(many, 0, 0, heading);
        fly_at(one, 0, 0, std::fmod(heading, 360.0));
        for (int i = 0; i < 36; ++i) {
            many.advance_frame();
            one.advance_frame();
        }
        EXPECT_EQ(many.number(0xA220), one.number(0xA220));
        EXPECT_EQ(many.number(0xA221), one.number(0xA221));
        EXPECT_NE(one.number(0xA220) * one.number(0xA220) + one.number(0xA221) * one.number(0xA221), 0);
    }
}

TEST(WorldNavigation, ASetTokenHoldsUntilTheModelsValueChanges) {
    sim::World w;
    fly_at(w, -10, 0, 90);
    w.set(0x31, 20);
    w.set(0x28, 50);
    w.advance_frame();
    EXPECT_EQ(w.number(0x31), 20) << "standing still: the set value holds";
    EXPECT_EQ(w.number(0x28), 50);
    w.set(0xA221, 0.1);  // moved: the deviation is worked out anew; the signal is still 100
    w.advance_frame();
    EXPECT_LT(w.number(0x28), 0);
    EXPECT_EQ(w.number(0x31), 20);
}

// Each receiver answers again when one of the inputs it is worked out from moves, and only then:
// a token set over its answer holds while the inputs stay as they were.
TEST(WorldNavigation, EachReceiverAnswersAgainWhenItsInputsMove) {
    struct Case {
        const char* what;
        double east, north, heading;
        uint32_t tuned;  // set before the first frame (0: none)
        double tuned_to;
        uint32_t input;
        double moved_to;
        uint32_t answer;
    } cases[] = {
        {"heading, first ADF", -4.5, -10, 90, 0, 0, 0x51, 80, 0x27},
        {"heading, NAV1", -10, 0, 90, 0, 0, 0x51, 80, 0x226},
        {"first ADF tuning", -4.5, -10, 90, 0, 0, 0x10, 0x999, 0x14},
        {"first ADF tenths", -4.5, -10, 90, 0, 0, 0x12, 0x005, 0x14},
        {"second ADF tuning", -4.5, -10, 90, 0, 0, 0xA201, 3350, 0xA202},
        {"second ADF, heading", -4.5, -10, 90, 0xA201, 3350, 0x51, 80, 0xA203},
        {"NAV1 tuning", -10, 0, 90, 0, 0, 0xA210, 0x1390, 0x2E},
        {"NAV1 course on a VOR", -2, 12, 0, 0xA210, 0x1390, 0x2D, 80, 0x28},
        {"NAV2 course", -2, 12, 0, 0x36, 90, 0x36, 100, 0x32},
        {"NAV2 tuning", -2, 12, 0, 0, 0, 0xA211, 0x1100, 0x3A},
        {"altitude on the glideslope", -10, 0, 90, 0x4A, 3230, 0x4A, 1500, 0x29},
        {"position, markers", -3, 0, 90, 0, 0, 0xA220, -4.5, 0x162},
        {"position, DME", -10, 0, 90, 0, 0, 0xA221, 1, 0x1F},
    };
    for (const Case& c : cases) {
        sim::World w;
        if (c.tuned != 0) w.set(c.tuned, c.tuned_to);
        fly_at(w, c.east, c.north, c.heading);
        const double answer = w.number(c.answer);
        w.set(c.answer, -777);
        w.advance_frame();
        EXPECT_EQ(w.number(c.answer), -777) << c.what << ": nothing moved, the set holds";
        w.set(c.input, c.moved_to);
        w.advance_frame();
        EXPECT_NE(w.number(c.answer), -777) << c.what;
        EXPECT_NE(w.number(c.answer), answer) << c.what;
    }
}

// Off the glideslope the altitude changes nothing; once on it, the glideslope is the one of the
// altitude the aircraft has then, and it follows the altitude from there.
TEST(WorldNavigation, TheGlideslopeTakesTheAltitudeOnceOnIt) {
    sim::World w;
    fly_at(w, 5, 0, 90);  // beyond the antenna
    w.set(0x4A, 1500);
    w.advance_frame();
    EXPECT_EQ(w.number(0x2C), 0);
    fly_at(w, -10, 0, 90);
    EXPECT_NEAR(w.number(0x29), -119, 0.5) << "well below the path";
    w.set(0x4A, 3230);
    w.advance_frame();
    EXPECT_NEAR(w.number(0x29), 0, 0.5);
}

// A heading that is no finite number gives a bearing that is no number either, worked out and
// written every frame, as it always differs from the last: an infinity that stays as it was
// has not stood still.
TEST(WorldNavigation, AHeadingThatIsNoFiniteNumberIsWorkedOutEveryFrame) {
    for (double heading : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(heading);
        sim::World w;
        fly_at(w, -10, 0, heading);
        EXPECT_TRUE(std::isnan(w.number(0x226)));
        for (int frame = 0; frame < 3; ++frame) {
            w.set(0x226, 5);
            w.advance_frame();
            EXPECT_TRUE(std::isnan(w.number(0x226)));
        }
    }
}

}  // namespace
