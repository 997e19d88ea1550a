// The simulated engines' answer to their starters, by the documented rates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sim/world/world.h"

namespace {

constexpr uint32_t kLeftSpeed = 0x88;
constexpr uint32_t kLeftStarter = 0x102FC;

double pct(sim::World& w, uint32_t token) { return w.number(token) / 16384 * 100; }
void set_pct(sim::World& w, uint32_t token, double p) { w.set(token, p / 100 * 16384); }

TEST(WorldEngines, SpoolByTheirDocumentedRates) {
    struct Case {
        const char* what;
        double start_pct;
        int starter_frames;  // frames with the starter turning, then
        int idle_frames;     // frames without
        double expected_pct;
    } cases[] = {
        {"cranking below light-off: 10 % a second", 0, 18, 0, 10},
        {"lit, with the starter: 12 % a second", 30, 18, 0, 42},
        {"crossing light-off", 19, 3, 0, 19 + 2 * 10.0 / 18 + 12.0 / 18},
        {"self-sustaining runs up by itself: 5 % a second", 46, 1, 18, 46 + 12.0 / 18 + 5},
        {"up to idle and no further", 50, 1, 18 * 10, 60},
        {"a start given up below 45 % winds down: 4 % a second", 30, 1, 18, 30 + 12.0 / 18 - 4},
        {"and stops at rest", 10, 1, 18 * 10, 0},
        {"an engine above idle is left there", 80, 18, 18, 80},
        {"an engine no starter turned is left as it is", 30, 0, 18 * 10, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::World w;
        set_pct(w, kLeftSpeed, c.start_pct);
        for (int i = 0; i < c.starter_frames; ++i) {
            w.on_event(kLeftStarter, 0);
            w.advance_frame();
        }
        for (int i = 0; i < c.idle_frames; ++i) w.advance_frame();
        EXPECT_NEAR(pct(w, kLeftSpeed), c.expected_pct, 1e-9);
        EXPECT_EQ(pct(w, 0xAB), 0) << "the other engine stays at rest";
    }
}

TEST(WorldEngines, AnEngineLeftAtIdleBelongsToTheScenarioAgain) {
    sim::World w;
    set_pct(w, kLeftSpeed, 59);
    w.on_event(kLeftStarter, 0);
    for (int i = 0; i < 36; ++i) w.advance_frame();
    EXPECT_DOUBLE_EQ(pct(w, kLeftSpeed), 60);
    set_pct(w, kLeftSpeed, 30);  // shut down by the scenario
    for (int i = 0; i < 36; ++i) w.advance_frame();
    EXPECT_DOUBLE_EQ(pct(w, kLeftSpeed), 30);
}

// ---- running engines: levers, fuel, the readings, the air -----------------------------------

constexpr uint32_t kLeftN2 = 0x273, kLeftN1 = 0x272, kLeftEgt = 0x90, kLeftOil = 0x94;
constexpr uint32_t kLeftThrust = 0x8A, kLeftFuel = 0x8C;
constexpr double kEgtPerC = 16383.0 / 600;

void seconds(sim::World& w, double s) {
    for (int i = 0; i < static_cast<int>(s * 18 + 0.5); ++i) w.advance_frame();
}

// The starter switch's part: the starter turns until 45 percent.
void start_left(sim::World& w) {
    for (int i = 0; i < 400 && pct(w, kLeftSpeed) < 45; ++i) {
        w.on_event(kLeftStarter, 0);
        w.advance_frame();
    }
}

TEST(WorldEngines, AStartedEngineRunsAtIdleAndFollowsItsThrustLever) {
    sim::World w;
    EXPECT_NEAR(w.number(kLeftEgt) / kEgtPerC, 15, 1e-9) << "cold: the air's temperature";
    start_left(w);
    EXPECT_GT(w.number(kLeftEgt) / kEgtPerC, 100) << "lit and heating toward 500 C";
    seconds(w, 10);
    const struct {
        const char* what;
        double n2, n1, egt_c, oil_psi;
    } idle = {"idle", 60, 22, 330 + 3.4 * 22, 80};
    for (const auto& c : {idle}) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(pct(w, kLeftSpeed), c.n2);
        EXPECT_DOUBLE_EQ(w.number(kLeftN2), c.n2);
        EXPECT_NEAR(w.number(kLeftN1), c.n1, 1e-9);
        EXPECT_NEAR(w.number(kLeftEgt) / kEgtPerC, c.egt_c, 1e-9);
        EXPECT_NEAR(w.number(kLeftOil) / 163.83, c.oil_psi, 1e-9);
    }
    // Full thrust: 8 percent a second up to 100 percent N2, N1 with it.
    w.set(kLeftThrust, 100);
    seconds(w, 2.5);
    EXPECT_NEAR(w.number(kLeftN2), 80, 1e-9);
    seconds(w, 5);
    EXPECT_NEAR(w.number(kLeftN2), 100, 1e-9);
    EXPECT_NEAR(w.number(kLeftN1), 100, 1e-9);
    EXPECT_NEAR(w.number(kLeftEgt) / kEgtPerC, 330 + 340, 1e-9);
    // Half way back: 6 percent a second down to 80 percent.
    w.set(kLeftThrust, 50);
    seconds(w, 1);
    EXPECT_NEAR(w.number(kLeftN2), 94, 1e-9);
    seconds(w, 5);
    EXPECT_NEAR(w.number(kLeftN2), 80, 1e-9);
    EXPECT_NEAR(w.number(kLeftN1), 22 + 20 * 78.0 / 40, 1e-9);
    EXPECT_EQ(w.number(0x286), 0) << "the other engine stays at rest";
}

TEST(WorldEngines, WithoutFuelTheStarterAloneReaches25PercentUnlit) {
    sim::World w;
    w.set(kLeftFuel, 0);
    for (int i = 0; i < 18 * 10; ++i) {
        w.on_event(kLeftStarter, 0);
        w.advance_frame();
    }
    EXPECT_NEAR(pct(w, kLeftSpeed), 25, 1e-9);
    EXPECT_NEAR(w.number(kLeftEgt) / kEgtPerC, 15, 1e-9);
    seconds(w, 10);
    EXPECT_EQ(pct(w, kLeftSpeed), 0) << "the starter off: it winds down";
}

TEST(WorldEngines, CuttingTheFuelShutsARunningEngineDown) {
    sim::World w;
    start_left(w);
    seconds(w, 10);
    w.set(kLeftFuel, 0);
    seconds(w, 1);
    EXPECT_NEAR(pct(w, kLeftSpeed), 56, 1e-9);
    seconds(w, 20);
    EXPECT_EQ(pct(w, kLeftSpeed), 0);
    EXPECT_EQ(w.number(kLeftN1), 0);
    EXPECT_NEAR(w.number(kLeftEgt) / kEgtPerC, 15, 1e-9);
}

TEST(WorldEngines, ARunningEngineKeepingStillLeavesItsTokensToTheScenario) {
    sim::World w;
    start_left(w);
    seconds(w, 10);
    w.set(kLeftN1, 90);  // the scenario shows an N1 of its own
    w.set(kLeftEgt, 8000);
    seconds(w, 2);
    EXPECT_EQ(w.number(kLeftN1), 90);
    EXPECT_EQ(w.number(kLeftEgt), 8000);
    w.set(kLeftThrust, 10);  // the lever moves the engine again: the model's values return
    seconds(w, 1);
    EXPECT_NEAR(w.number(kLeftN2), 64, 1e-9);
    EXPECT_NEAR(w.number(kLeftN1), 22 + 4 * 78.0 / 40, 1e-9);
    // The scenario setting the speed takes the engine: it stays where it was put.
    set_pct(w, kLeftSpeed, 70);
    seconds(w, 2);
    EXPECT_DOUBLE_EQ(pct(w, kLeftSpeed), 70);
    // Moving the lever of a lit engine makes it run again.
    w.set(kLeftThrust, 100);
    seconds(w, 1);
    EXPECT_NEAR(pct(w, kLeftSpeed), 78, 1e-9);
}

TEST(WorldEngines, RamAirTemperatureAndAltitudeInputFollowTheFlight) {
    sim::World w;
    w.advance_frame();
    EXPECT_DOUBLE_EQ(w.number(0x15E) * 256, 15);
    w.set(0x155, -10);
    w.set(0x3D, 250);
    w.set(0x4A, 12000);
    w.advance_frame();
    const double v = 250 * 0.514444;
    EXPECT_NEAR(w.number(0x15E) * 256, -10 + v * v / 2010, 1e-9);
    EXPECT_NEAR(w.number(0x2) / 77.825, 12000, 1e-9);
    // Set on its own, a derived token stays until its sources move.
    w.set(0x15E, 40.0 / 256);
    w.set(0x2, 0);
    seconds(w, 1);
    EXPECT_DOUBLE_EQ(w.number(0x15E) * 256, 40);
    EXPECT_EQ(w.number(0x2), 0);
    w.set(0x3D, 0);
    w.set(0x4A, 1000);
    w.advance_frame();
    EXPECT_DOUBLE_EQ(w.number(0x15E) * 256, -10);
    EXPECT_NEAR(w.number(0x2) / 77.825, 1000, 1e-9);
}

// A source set at the end of the double range carries nothing past it: the derived token keeps
// a number (the soak found each of these turning into infinity, then NaN).
TEST(WorldEngines, SourcesAtTheEndOfTheRangeDeriveOnlyNumbers) {
    constexpr double kMost = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        uint32_t source;
        double value;
        uint32_t derived;
        uint32_t event;  // sent every frame, 0 for none
    } cases[] = {
        {"airspeed to ram-air temperature", 0x3D, -kMost, 0x15E, 0},
        {"altitude to the rating panel's altitude input", 0x4A, kMost, 0x2, 0},
        {"an exhaust temperature the model starts from", 0xB3, kMost, 0xB3, 0x102FD},
        {"... and the left engine's", 0x90, -kMost, 0x90, kLeftStarter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::World w;
        w.advance_frame();
        w.set(c.source, c.value);
        for (int i = 0; i < 40; ++i) {
            if (c.event != 0) w.on_event(c.event, 0);
            w.advance_frame();
            ASSERT_TRUE(std::isfinite(w.number(c.derived))) << "frame " << i;
        }
    }
}

}  // namespace
