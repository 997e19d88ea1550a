// The stand-in world's autopilot: the master, the vertical speed it flies toward its target,
// the level-off at an altitude target, the roll command and the mode states.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/world/world.h"

namespace {

// Token 0x41 carries the climb rate multiplied by this factor, so 1000 feet per minute reads as
// 1300.48.
constexpr double kUnitsPerFpm = 1.30048;

double climb_fpm(sim::World& w) { return w.number(0x41) / kUnitsPerFpm; }
void fly(sim::World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.advance_frame();
}
// A negative target wraps to its unsigned form, -500 to 4294966796, and the descent cases count on
// the world reading it back as signed.
uint32_t param(int32_t v) { return static_cast<uint32_t>(v); }

TEST(WorldAutopilot, EngageAndDisengageSetTheMaster) {
    sim::World w;
    EXPECT_EQ(w.number(0x67), 0);
    EXPECT_TRUE(w.on_event(0x10100, 1));
    EXPECT_EQ(w.number(0x67), 1);
    EXPECT_TRUE(w.on_event(0x100FF, 1));
    EXPECT_EQ(w.number(0x67), 0);
}

TEST(WorldAutopilot, ClimbFollowsTheTargetAtABoundedRateWhileTheMasterIsOn) {
    sim::World w;
    w.set(0x4A, 3000);
    w.on_event(0x101F4, param(1500));
    fly(w, 18);
    EXPECT_EQ(climb_fpm(w), 0) << "master off: the target is not flown";
    EXPECT_EQ(w.number(0x4A), 3000);
    w.on_event(0x10100, 1);
    w.advance_frame();
    EXPECT_NEAR(climb_fpm(w), 1000.0 / 18, 1e-9) << "1,000 feet per minute each second";
    fly(w, 17);
    EXPECT_NEAR(climb_fpm(w), 1000, 1e-6);
    // Half a second at the bounded rate adds the last 500 feet per minute, so the climb is steady
    // before the altitude is sampled below.
    fly(w, 9);
    EXPECT_NEAR(climb_fpm(w), 1500, 1e-6);
    const double before = w.number(0x4A);
    fly(w, 18);
    EXPECT_NEAR(w.number(0x4A) - before, 25, 1e-6) << "1,500 feet per minute for a second";
    // Descents are flown the same way, down to a negative target.
    w.on_event(0x101F4, param(-500));
    // From 1500 to -500 is a change of 2000 feet per minute, which takes two seconds, or 36
    // frames.
    fly(w, 36);
    EXPECT_NEAR(climb_fpm(w), -500, 1e-6);
}

TEST(WorldAutopilot, AltitudeIntegratesTheClimbWithTheMasterOff) {
    sim::World w;
    w.set(0x4A, 1000);
    w.set(0x41, -600 * kUnitsPerFpm);
    // One minute at 600 feet per minute down takes 1000 feet to 400.
    fly(w, 18 * 60);
    EXPECT_NEAR(w.number(0x4A), 400, 1e-6);
}

TEST(WorldAutopilot, LevelsOffAtTheAltitudeTargetWithoutPassingIt) {
    // The second case pairs a negative vertical speed with a higher target and must still arrive,
    // so the altitude target decides the direction and the vertical speed only limits the rate.
    struct Case {
        double from, target;
        int32_t vs;
    } cases[] = {{4000, 5000, 1500}, {4000, 5000, -1500}, {9000, 6000, -2000}, {5000, 5200, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        sim::World w;
        w.set(0x4A, c.from);
        w.on_event(0x10100, 1);
        w.on_event(0x101F4, param(c.vs));
        w.on_event(0x1024C, param(static_cast<int32_t>(c.target)));
        double max_rate = 0;
        for (int i = 0; i < 18 * 600; ++i) {
            w.advance_frame();
            max_rate = std::fmax(max_rate, std::fabs(climb_fpm(w)));
            // The product stays positive while the aircraft is on its starting side: from 4000 to
            // 5000, an altitude of 4990 gives 10000, but 5001 gives -1000 and fails.
            ASSERT_GE((w.number(0x4A) - c.target) * (c.from - c.target), 0.0)
                << "never past the target";
            // A run that never comes within a foot uses up its ten minutes of frames and fails the
            // check after the loop.
            if (std::fabs(w.number(0x4A) - c.target) <= 1) break;
        }
        EXPECT_NEAR(w.number(0x4A), c.target, 1);
        EXPECT_LE(max_rate, std::abs(c.vs) + 1e-6) << "no faster than the vertical-speed target";
    }
}

TEST(WorldAutopilot, ATargetOfZeroClearsTheAltitudeTarget) {
    sim::World w;
    w.set(0x4A, 4990);
    w.on_event(0x10100, 1);
    w.on_event(0x101F4, param(600));
    w.on_event(0x1024C, param(5000));
    fly(w, 18 * 10);
    EXPECT_NEAR(w.number(0x4A), 5000, 1);
    w.on_event(0x1024C, 0);
    fly(w, 18 * 10);
    // Ten seconds at 600 feet per minute is about 100 feet, so 50 leaves room for the rate to
    // build up again.
    EXPECT_GT(w.number(0x4A), 5050) << "climbing on at the target rate";
}

TEST(WorldAutopilot, RollCommandMovesTheRollValueHalfAUnitPerCommand) {
    sim::World w;
    w.on_event(0x1009F, param(10168));
    w.on_event(0x1009F, param(10168));
    EXPECT_DOUBLE_EQ(w.number(0x50), 1);
    w.on_event(0x1009F, param(-10168));
    EXPECT_DOUBLE_EQ(w.number(0x50), 0.5);
}

TEST(WorldAutopilot, ModeEventsSwitchTheModeStates) {
    struct Case {
        uint32_t event;
        uint32_t token;
        double after;
    } cases[] = {
        {0x10113, 0x69, 1}, {0x1011B, 0x69, 0}, {0x1023A, 0x6A, 1},
        {0x1023B, 0x6A, 0}, {0x1010E, 0x70, 1}, {0x10116, 0x70, 0},
    };
    // The cases share one world and their order matters: each event expecting 0 follows the one
    // that set the same token to 1.
    sim::World w;
    for (const Case& c : cases) {
        EXPECT_TRUE(w.on_event(c.event, 1));
        EXPECT_EQ(w.number(c.token), c.after) << std::hex << c.event;
    }
    // The same event with the same parameter flips this state each time.
    w.on_event(0x10347, 0);
    EXPECT_EQ(w.number(0x350), 1);
    w.on_event(0x10347, 0);
    EXPECT_EQ(w.number(0x350), 0);
}

TEST(WorldAutopilot, TheAltimeterStartsAtStandard) {
    sim::World w;
    EXPECT_EQ(w.number(0x4B), 1013.25);  // the preselect's BARO 1013 needs no correction
    EXPECT_EQ(w.type_of(0x2E), sim::TokenType::Integer);
    EXPECT_EQ(w.type_of(0x26), sim::TokenType::Integer);
}

}  // namespace
