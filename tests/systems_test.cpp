// The outside systems block the generated gauges read by name, and the world's attitude: how
// pitch, bank, the ball, the turn pointer and the radio altitude follow the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "generated/announ/lamps.h"
#include "panel_fixture.h"
#include "sim/world/systems.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string run(const std::string& text) {
    const test::ScenarioRun r = test::run_scenario(text);
    return r.ok ? r.out : r.error;
}

TEST(OutsideSystems, EveryNameTheAnnunciatorAndTheAdisBindIsInTheBlockOnce) {
    std::set<std::string> names;
    for (const sim::OutsideSystem& s : sim::outside_systems()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name << " twice";
    }
    EXPECT_EQ(names.size(), 50u);  // 45 of the annunciator, 5 of the indicators
    for (const char* n : {"power", "hyd_off_r", "fd_mode", "spdmarker", "yellow_caution"}) {
        EXPECT_TRUE(names.count(n)) << n;
    }
}

TEST(OutsideSystems, TheScenarioKeepsThemRunningOrColdAndTheCountsArePublishedOnly) {
    EXPECT_EQ(run("systems warm\n"), "s.txt:1: expected: systems [running|cold]");
    EXPECT_EQ(run("systems cold\nforget fd_mode\nsystems\nprint named l_eng_run\n"),
              "{\"frame\":0,\"named\":\"l_eng_run\",\"value\":1}\n");
    // The annunciator zeroes every name at its first draw; kept ones come back, and the panel
    // writes its counts into the published ones.
    EXPECT_EQ(run("systems\n"
                  "set 0x16C 1\n"
                  "set 0xD 1\n"
                  "set 0x271 80\n"
                  "set 0x284 80\n"
                  "gauge pelk_announ!pelk_announ\n"
                  "frames 3\n"
                  "print named l_eng_run\n"
                  "print named yellow_caution\n"
                  "print named red_warning_announ\n"
                  "keep r_eng_run 0\n"
                  "frames 2\n"
                  "print named yellow_caution\n"),
              "{\"frame\":3,\"named\":\"l_eng_run\",\"value\":1}\n"
              "{\"frame\":3,\"named\":\"yellow_caution\",\"value\":0}\n"
              "{\"frame\":3,\"named\":\"red_warning_announ\",\"value\":0}\n"
              "{\"frame\":5,\"named\":\"yellow_caution\",\"value\":2}\n");  // R GEN, R CSD
}

TEST(OutsideSystems, ARunningCockpitInFlightLeavesEveryLampDark) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    sim::keep_outside_systems(host, sim::SystemsState::Running);
    host.world().set(0x16C, 1);
    host.world().set(0xD, 1);
    host.world().set(0x271, 80);
    host.world().set(0x284, 80);
    host.world().set(0x230, 1);
    host.world().set(0x23A, 1);
    host.world().set(0x3D, 250);
    std::string error;
    ASSERT_NE(host.add_gauge("pelk_announ", "pelk_announ", "announ", &error), nullptr) << error;
    for (int i = 0; i < 3; ++i) host.run_frame();
    for (const announ::LampSheet& l : announ::kSheet) {
        EXPECT_EQ(host.gauge("announ")->states[l.depth].icon_state, 0) << l.legend;
    }
}

// ---- the world's attitude ---------------------------------------------------------------------

class Attitude : public test::Panel {
  protected:
    void SetUp() override {
        Panel::SetUp();
        world().set(0x3D, 250);
        frames();
    }
};

TEST_F(Attitude, BankGivesTheRateOfTurnAndTheBallSwingsOnlyWhileRolling) {
    // The bank for a standard-rate turn at 250 knots: tan(bank) = v * omega / g.
    const double v = 250 * 0.514444, omega = 3 * kPi / 180;
    const double standard_bank = std::atan(v * omega / 9.80665) * 180 / kPi;
    world().set(0x50, -standard_bank);  // right wing down
    frames();
    EXPECT_NEAR(world().number(0x46), 35, 1e-6);
    EXPECT_LT(world().number(0x45), 0) << "swung out against the roll";
    frames();
    EXPECT_EQ(world().number(0x45), 0) << "centred once the bank holds";
    world().set(0x46, 70);  // a scenario's value stays while the bank does
    frames(3);
    EXPECT_EQ(world().number(0x46), 70);
    world().set(0x50, standard_bank);
    frames();
    EXPECT_NEAR(world().number(0x46), -35, 1e-6);
    EXPECT_EQ(world().number(0x45), 127) << "a fast roll takes the ball to its stop";
}

TEST_F(Attitude, TheAutopilotsRollCommandBanksTheAircraft) {
    host->world().on_event(0x1009F, 10168);
    frames();
    EXPECT_EQ(world().number(0x50), 0.5);
    EXPECT_LT(world().number(0x46), 0) << "left wing down turns left";
}

TEST_F(Attitude, PitchFollowsTheClimbAndRadioAltitudeTheHeight) {
    EXPECT_NEAR(world().number(0x4E), -2, 1e-9) << "level flight: the body angle, nose up";
    world().set(0x41, 1000 * 1.30048);  // 1000 ft/min
    frames();
    const double path = std::atan2(1000 * 0.3048 / 60, 250 * 0.514444) * 180 / kPi;
    EXPECT_NEAR(world().number(0x4E), -(path + 2), 1e-9);
    world().set(0x4E, -16);  // a scenario's pitch stays until the climb or speed moves
    frames(2);
    EXPECT_EQ(world().number(0x4E), -16);
    world().set(0x41, 0);
    world().set(0x4A, 500);
    frames();
    EXPECT_NEAR(world().number(0x266), 152.4, 1e-9);
    world().set(0x4A, -20);
    frames();
    EXPECT_EQ(world().number(0x266), 0);
    world().set(0x3D, 0);  // at rest: level
    frames();
    EXPECT_EQ(world().number(0x4E), 0);
    EXPECT_EQ(world().number(0x46), 0);
}

TEST_F(Attitude, ARadioAltitudeSetWithTheAltitudeStandsAndThenMovesWithIt) {
    world().set(0x4A, 12000);
    world().set(0x266, 3000);  // high ground below
    frames();
    EXPECT_EQ(world().number(0x266), 3000);
    world().set(0x4A, 12100);
    frames();
    EXPECT_NEAR(world().number(0x266), 3000 + 100 * 0.3048, 1e-9);
    world().set(0x4E, -5);  // pitch and climb set in one frame: the pitch stands
    world().set(0x41, 500 * 1.30048);
    frames(2);
    EXPECT_EQ(world().number(0x4E), -5);
}

}  // namespace
