// The simulated engines' answer to their starters, by the documented rates.
#include <gtest/gtest.h>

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

}  // namespace
