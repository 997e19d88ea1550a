// Flying without a script: the viewer's flight keys step the variables a scenario would set,
// within their limits, and the world's rules then fly the aircraft from them.
#include <gtest/gtest.h>

#include <vector>

#include "sim/viewer/flight_keys.h"
#include "sim/world/world.h"

namespace {

using sim::viewer::FlightKey;

// Each case gets a fresh world, presses its keys through fly(), then checks the variable left
// behind and the note returned. The cases pin down both the step of a key and the limit it stops
// at: nine bank presses of 5 degrees would make 45 and are held at 35, fourteen climb presses of
// 500 would make 7000 and are held at 6000.
TEST(FlightKeys, StepEachControlWithinItsLimits) {
    struct Case {
        const char* what;
        double engine_pct;  // both engines before the keys
        std::vector<FlightKey> keys;
        uint32_t token;
        double expected;
        const char* said;  // the last key's note
    };
    // One ft/min in the unit 0x41 holds, 256ths of a metre per second: about 1.30, so 1000 ft/min
    // is stored as about 1300.5.
    const double fpm = 256 * 0.3048 / 60;
    // Engine speed is stored with 16384 as 100 %, so 64 % is 10485.76. Bank is positive to the
    // left, which is why 10 degrees right reads as -10.
    const Case cases[] = {
        {"throttle up from idle", 60, {FlightKey::ThrottleUp, FlightKey::ThrottleUp}, 0x88,
         64.0 / 100 * 16384, "engines 64% 64%"},
        {"never past 100 %", 99, {FlightKey::ThrottleUp}, 0xAB, 16384, "engines 100% 100%"},
        {"never below idle", 61, {FlightKey::ThrottleDown}, 0x88, 0.6 * 16384,
         "engines 60% 60%"},
        {"an engine not running stays where it is", 30, {FlightKey::ThrottleUp}, 0x88,
         0.3 * 16384, "engines 30% 30%"},
        {"bank right", 0, {FlightKey::BankRight, FlightKey::BankRight}, 0x50, -10,
         "bank 10 right"},
        {"bank held to 35", 0, std::vector<FlightKey>(9, FlightKey::BankLeft), 0x50, 35,
         "bank 35 left"},
        {"wings level", 0, {FlightKey::BankLeft, FlightKey::WingsLevel}, 0x50, 0, "wings level"},
        {"climb", 0, {FlightKey::ClimbMore, FlightKey::ClimbMore}, 0x41, 1000 * fpm,
         "vertical speed 1000 ft/min"},
        {"descent", 0, {FlightKey::ClimbLess}, 0x41, -500 * fpm, "vertical speed -500 ft/min"},
        {"climb held to 6000", 0, std::vector<FlightKey>(14, FlightKey::ClimbMore), 0x41,
         6000 * fpm, "vertical speed 6000 ft/min"},
        {"altitude", 0, {FlightKey::AltitudeUp, FlightKey::AltitudeUp}, 0x4A, 2000,
         "altitude 2000 ft"},
        {"never below the ground", 0, {FlightKey::AltitudeDown}, 0x4A, 0, "altitude 0 ft"},
        {"airspeed", 0, {FlightKey::Faster, FlightKey::Faster}, 0x3D, 10, "airspeed 10 kt"},
        {"airspeed never below 0", 0, {FlightKey::Slower}, 0x3D, 0, "airspeed 0 kt"},
    };
    for (const Case& c : cases) {
        sim::World world;
        // Both engines start alike, as the throttle notes report the two together.
        world.set(0x88, c.engine_pct / 100 * 16384);
        world.set(0xAB, c.engine_pct / 100 * 16384);
        std::string said;
        for (const FlightKey k : c.keys) said = sim::viewer::fly(k, world);
        EXPECT_NEAR(world.number(c.token), c.expected, 1e-6) << c.what;
        EXPECT_EQ(said, c.said) << c.what;
    }
}

// A climbing right turn flown by keys: the world's rules turn and climb the aircraft.
TEST(FlightKeys, AClimbingTurnIsFlownByTheWorld) {
    sim::World world;
    for (int i = 0; i < 50; ++i) sim::viewer::fly(FlightKey::Faster, world);  // 250 kt
    sim::viewer::fly(FlightKey::BankRight, world);
    sim::viewer::fly(FlightKey::BankRight, world);
    sim::viewer::fly(FlightKey::ClimbMore, world);
    sim::viewer::fly(FlightKey::ClimbMore, world);
    const double heading = world.number(0x56);
    // 18 frames a second for 60 seconds, 1080 frames in all.
    for (int i = 0; i < 18 * 60; ++i) world.advance_frame();
    EXPECT_NEAR(world.number(0x4A), 1000, 1) << "a minute at 1000 ft/min";
    const double turned = world.number(0x56) - heading;
    // 0.75 * 60 is about 45 degrees, so these wide bounds check the direction and rough rate of
    // the turn, not an exact heading.
    EXPECT_GT(turned, 30) << "to the right, about 0.75 degrees a second at 10 degrees of bank";
    EXPECT_LT(turned, 90);
}

}  // namespace
