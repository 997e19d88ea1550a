// The overhead annunciator panel on the stand-in host: its lamps against the systems' named
// variables and the simulator's tokens, the two counts it publishes, the wing anti-ice toggle
// and the doors click.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "generated/announ/lamps.h"
#include "generated_panel.h"

namespace {

using namespace announ;
using test::GeneratedPanel;

// One name serves as the module file, the gauge and the key for state lookups, so a change here
// moves all three together.
constexpr char kModule[] = "pelk_announ";

// Each test publishes named variables or sets world tokens, runs frames and reads the lamps back
// by depth. Nothing a test publishes reaches a lamp until the next frames() call.
class Annunciator : public GeneratedPanel {
  protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        host->set_named("yellow_caution", 0);
        host->set_named("red_warning_announ", 0);
        place_generated(kModule);
        frames(2);  // the first draw resets; the second frame lights from what is published
    }
    const sim::ElementState& lamp(Lamp depth) { return state(kModule, depth); }
    // Returns the picture index, 0 for dark and 1 for lit. The element's own field called lit is
    // something else: it tells whether the panel lights illuminate the element.
    int lit(Lamp depth) { return lamp(depth).icon_state; }
    void publish(const char* name, uint32_t value) { host->set_named(name, value); }
    // The fallback 0xDEAD is no plausible count, so a name that was never published fails the
    // comparison instead of passing as 0.
    uint32_t cautions() { return named_or("yellow_caution", 0xDEAD); }
    uint32_t warnings() { return named_or("red_warning_announ", 0xDEAD); }
    // Puts an empty rule on the toggle event, so token 0x389 keeps the value the test gave it and
    // the gauge goes on seeing a disagreement.
    void leave_wing_anti_ice_alone() {
        world().add_event_rule(0x10321, [](sim::World&, uint32_t) {});
    }
};

TEST_F(Annunciator, DarkAndUnpoweredEverythingFailedIsLitUnderThePowerOffOverlay) {
    // The set must be complete in both directions: the loop below expects 1 for the depths in it
    // and 0 for every other lamp on the sheet.
    const std::set<int> on = {
        LeftAcBusOff,          RightAcBusOff,          LeftGenOff,          RightGenOff,
        LeftCsdOil,            RightCsdOil,            EmerLightNotArmed,   DcTransferBusOff,
        AcEmerBusOff,          DcEmerBusOff,           PitotStallHeaterOff, LeftOilPressLow,
        RightOilPressLow,      LeftInletFuelPressLow,  RightInletFuelPressLow, RudderCtrlManual,
        RudderCtrlManualPower, AuxFuelPumpPressLow,    RudderTravelUnrestricted, FltRecorderOff,
        AntiSkid,              PowerOffOverlay,
    };
    sim::GaugeInstance& g = *host->gauge(kModule);
    ASSERT_EQ(g.chain.size(), 51u);
    for (const LampSheet& l : kSheet) {
        SCOPED_TRACE(l.legend);
        EXPECT_EQ(lit(l.depth), on.count(l.depth) ? 1 : 0);
        // The lit picture is the bitmap right after the dark one, so the expected id is the
        // sheet's base plus the state, 0 or 1.
        EXPECT_EQ(lamp(l.depth).bitmap_id, l.bitmap + lit(l.depth));
        EXPECT_EQ(lamp(l.depth).lit, l.lit_by_panel_lights);
        EXPECT_EQ(g.chain[l.depth]->position.x, l.x);
        EXPECT_EQ(g.chain[l.depth]->position.y, l.y);
    }
    // Twelve amber cautions (EMER LIGHT and both RUDDER CTRL lamps are not counted), two red.
    EXPECT_EQ(cautions(), 12u);
    // The two red ones are the AC and DC emergency bus lamps; setting token 0x16C to 1 takes them
    // out of the count, as the fire test relies on.
    EXPECT_EQ(warnings(), 2u);
}

TEST_F(Annunciator, AnAcBusIsPoweredByItsEngineTheApuExternalPowerOrTheCrossTie) {
    // Each row gives the five published inputs and then the expected left and right lamps, where 1
    // means the bus is off. The APU input feeds the left bus only and external power the right
    // only.
    struct Case {
        uint32_t l_eng, r_eng, tie, apu_l, ext_r;
        int left_off, right_off;
    } cases[] = {
        {0, 1, 1, 0, 0, 0, 0},  // the right engine feeds both through the tie
        {0, 1, 0, 0, 0, 1, 0},
        {1, 0, 1, 0, 0, 0, 0},
        {0, 0, 1, 0, 0, 1, 1},  // a tie with no engine feeds nothing
        {0, 0, 0, 1, 0, 0, 1},
        {0, 0, 0, 0, 1, 1, 0},
        {2, 2, 1, 0, 0, 1, 1},  // a running flag is 1 and nothing else
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l_eng << c.r_eng << c.tie << c.apu_l << c.ext_r);
        publish("l_eng_run", c.l_eng);
        publish("r_eng_run", c.r_eng);
        publish("ac_x_tie", c.tie);
        publish("apu_l_bus_x", c.apu_l);
        publish("ext_r_bus_x", c.ext_r);
        frames();
        EXPECT_EQ(lit(LeftAcBusOff), c.left_off);
        EXPECT_EQ(lit(RightAcBusOff), c.right_off);
    }
}

// Both ends of the range are inclusive, and any nonzero starter value counts, as the row with 7
// shows. The largest unsigned speed must fall outside the range as well.
TEST_F(Annunciator, ApuOilPressureIsLowOnlyWhileTheStartingApuSpoolsThrough36To319) {
    struct Case {
        uint32_t rpm, starter;
        int low;
    } cases[] = {{35, 1, 0},  {36, 1, 1},         {319, 1, 1}, {320, 1, 0},
                 {200, 0, 0}, {200, 7, 1},         {0, 1, 0},   {0xFFFFFFFF, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rpm << " rpm, starter " << c.starter);
        publish("apu_rpm", c.rpm);
        publish("apu_starter_x", c.starter);
        frames();
        EXPECT_EQ(lit(ApuOilPressureLow), c.low);
    }
}

// The handle is scaled to thousandths and cut to a whole number before the test against 500 in
// either direction, so 0.501 gives 501 and lights. The speed brake is not cut: 1000.5 already
// exceeds 1000. A handle that is not a number leaves the lamp dark.
TEST_F(Annunciator, SpoilerDeployedNeedsTheHandleBeyondHalfAThousandthsOrTheSpeedBrake) {
    world().set(0x3C, 1);
    world().set(0x80, 0);
    struct Case {
        double handle, speed_brake;
        int deployed;
    } cases[] = {
        {0.5, 0, 0},     {0.501, 0, 1},  {-0.5, 0, 0},  {-0.501, 0, 1},
        {0.5009, 0, 0},  // 500.9 thousandths truncate to 500
        {0, 1000, 0},    {0, 1000.5, 1},
        {std::nan(""), 0, 0}, {1e300, 0, 1}, {-1e300, 0, 1},  // saturate, never undefined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handle << ", speed brake " << c.speed_brake);
        world().set(0x310, c.handle);
        world().set(0x145, c.speed_brake);
        frames();
        EXPECT_EQ(lit(SpoilerDeployed), c.deployed);
    }
    // The handle at 1 would light the lamp by itself, so only token 0x80 reaching 1000 can explain
    // the dark lamp.
    world().set(0x310, 1);
    world().set(0x80, 1000);  // not below 1000
    frames();
    EXPECT_EQ(lit(SpoilerDeployed), 0);
}

TEST_F(Annunciator, WingAntiIceEventRepeatsUntilTheSimulatorAgreesWithTheLamp) {
    leave_wing_anti_ice_alone();
    publish("airfoil1", 1);
    publish("xfeed", 1);
    new_events();
    for (int i = 0; i < 3; ++i) {
        frames();
        ASSERT_EQ(lit(WingAntiIce), 1);
        const auto events = new_events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, 0x10321u);
        EXPECT_EQ(events[0].parameter, 0u);
    }
    // Lamp and simulator now both say on, so the event has to stop.
    world().set(0x389, 1);
    frames(2);
    EXPECT_TRUE(new_events().empty());
    world().set(0x389, 2);  // neither on nor off: nothing to put right
    publish("airfoil1", 0);
    frames();
    EXPECT_EQ(lit(WingAntiIce), 0);
    EXPECT_TRUE(new_events().empty());
    // The opposite disagreement must send the toggle too, since the one event serves for both
    // directions.
    world().set(0x389, 1);
    frames();
    EXPECT_EQ(new_events().size(), 1u) << "lamp off, simulator on";
}

// Here the world's own rule for the event stays in place, so the token follows. Exactly two
// toggles in the whole run, one on and one off, show that the repeating stops once both sides
// agree.
TEST_F(Annunciator, TheWorldsWingAntiIceFollowsTheToggle) {
    publish("airfoil2", 1);
    publish("xfeed", 1);
    frames(3);
    EXPECT_EQ(world().number(0x389), 1);
    publish("xfeed", 0);
    frames(3);
    EXPECT_EQ(world().number(0x389), 0);
    int toggles = 0;
    for (const auto& e : host->events()) toggles += e.id == 0x10321u;
    EXPECT_EQ(toggles, 2);
}

TEST_F(Annunciator, FireOnOfTwoDrawsNeitherFireLampButCountsTwoWarnings) {
    world().set(0x16C, 1);  // emergency bus powered: no EMER BUS OFF warnings
    publish("fire_on", 1);
    frames();
    EXPECT_EQ(lit(ApuFire), 1);
    EXPECT_EQ(lit(FireDetectorLoop), 1);
    EXPECT_EQ(warnings(), 1u);
    // The lamps take this value as their picture index, and 2 lies beyond their two pictures, so
    // neither is drawn. The warning count adds the raw value: 2 plus 1 for the cabin warning is 3.
    publish("fire_on", 2);
    publish("cabin_warning", 1);
    frames();
    EXPECT_FALSE(lamp(ApuFire).drawn);
    EXPECT_FALSE(lamp(FireDetectorLoop).drawn);
    EXPECT_EQ(warnings(), 3u);
    publish("fire_on", 0xFFFFFFFF);  // the unsigned sum wraps: 1 + 0xFFFFFFFF is 0
    frames();
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(Annunciator, CautionCountSeesTheHydraulicAndIceCopiesOneFrameLate) {
    const uint32_t before = cautions();
    publish("hyd_off_l", 1);
    publish("l_ice_prot_30", 1);
    publish("r_ice_prot_30", 1);  // never counted
    frames();
    EXPECT_EQ(lit(LeftHydPressLow), 1);
    EXPECT_FALSE(lamp(LeftHydPressLow).lit);
    EXPECT_EQ(lit(LeftIceProtect30), 1);
    EXPECT_EQ(cautions(), before) << "counted before the copies are taken";
    frames();
    EXPECT_EQ(cautions(), before + 2);
    // The lamp's copy clears in the next frame, but the count has already been made from the old
    // copy. It drops by one only a frame later, and the ice lamp stays counted.
    publish("hyd_off_l", 0);
    frames();
    EXPECT_EQ(cautions(), before + 2);
    frames();
    EXPECT_EQ(cautions(), before + 1);
}

TEST_F(Annunciator, SumsOfNamedVariablesAreUnsignedAndWrap) {
    // 0xFFFFFFFF + 1 is 0 in 32 bits: the bus sums read "no power".
    publish("l_eng_run", 0xFFFFFFFF);
    // The left value is not exactly 1, so the left bus counts as unpowered although the right
    // engine's lamp condition is met by its 1.
    publish("r_eng_run", 1);
    world().set(0x16C, 0);
    frames();
    EXPECT_EQ(lit(DcTransferBusOff), 1);
    EXPECT_EQ(lit(PowerOffOverlay), 1);
    EXPECT_EQ(lit(LeftAcBusOff), 1);
    EXPECT_EQ(lit(RightAcBusOff), 0);
    publish("right_system_hydraulic", 0x80000000);  // a large unsigned pressure, not negative
    frames();
    EXPECT_EQ(lit(RudderCtrlManual), 0);
    // As a signed number this quantity would be -1 and read as low. Compared unsigned it is huge,
    // so the lamp stays dark until the quantity is 99.
    publish("aux_ext", 2);
    publish("fuel_qty_aux", 0xFFFFFFFF);
    frames();
    EXPECT_EQ(lit(AuxFuelPumpPressLow), 0);
    publish("fuel_qty_aux", 99);
    frames();
    EXPECT_EQ(lit(AuxFuelPumpPressLow), 1);
}

TEST_F(Annunciator, PowerComingUpTakesTheOverlayAwayAndEnginesPutLampsOut) {
    world().set(0x16C, 1);
    frames();
    EXPECT_EQ(lit(PowerOffOverlay), 0);
    EXPECT_EQ(lit(AcEmerBusOff), 0);
    // One engine is enough to put out the DC transfer bus lamp, while the right generator lamp
    // still waits for its own engine.
    publish("l_eng_run", 1);
    frames();
    EXPECT_EQ(lit(LeftGenOff), 0);
    EXPECT_EQ(lit(LeftAcBusOff), 0);
    EXPECT_EQ(lit(RightGenOff), 1);
    EXPECT_EQ(lit(DcTransferBusOff), 0);
    publish("announ_test_ext", 1);
    frames();
    EXPECT_EQ(lit(LampTestOverlay), 1);
}

TEST_F(Annunciator, ParkBrakesShowTheBrakeTokenAsTheirState) {
    world().set(0x143, 1);
    frames();
    EXPECT_EQ(lit(ParkBrakesOn), 1);
    EXPECT_TRUE(lamp(ParkBrakesOn).lit);
    world().set(0x143, 32767);  // fully set: beyond the two states, and the recorder is off
    frames();
    EXPECT_FALSE(lamp(ParkBrakesOn).drawn);
    EXPECT_EQ(lit(FltRecorderOff), 1);
}

TEST_F(Annunciator, OnlyTheLowerDoorsAreaSendsTheDoorsEventAndTheDoorsOpen) {
    sim::GaugeInstance& g = *host->gauge(kModule);
    new_events();
    // The first two points miss the area, one by x and one by y. The third is a point that works,
    // refused because of the right button.
    EXPECT_FALSE(host->click(g, 751, 100, sim::Button::Left));
    EXPECT_FALSE(host->click(g, 800, 84, sim::Button::Left));
    EXPECT_FALSE(host->click(g, 800, 100, sim::Button::Right));
    EXPECT_TRUE(new_events().empty());
    EXPECT_EQ(lit(Doors), 0);
    ASSERT_TRUE(host->click(g, 800, 100, sim::Button::Left));
    const auto events = new_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, 0x10355u);
    frames();
    EXPECT_EQ(lit(Doors), 1);
    // A second point far from the first belongs to the same area, and the event acts as a toggle:
    // the doors close again.
    host->click(g, 873, 135, sim::Button::Left);
    frames();
    EXPECT_EQ(lit(Doors), 0);
}

// Uses its own host, because the fixture has already run two frames by the time a test body starts
// and the first draw would be gone.
TEST(AnnunciatorModule, FirstDrawLightsTheDoorsFromTheTokenAndZeroesEveryName) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    host.world().set(0x364, 0.5);  // not 0: the doors light at the first draw
    host.set_named("l_eng_run", 1);
    host.set_named("yellow_caution", 77);
    std::string error;
    ASSERT_NE(host.add_gauge(kModule, kModule, kModule, &error), nullptr) << error;
    host.run_frame();
    EXPECT_EQ(host.gauge(kModule)->states[Doors].icon_state, 1);
    EXPECT_EQ(host.gauge(kModule)->states[LeftGenOff].icon_state, 0) << "reset to dark";
    // Starts at 99 so that a lookup which leaves the variable untouched cannot pass for a reset to
    // 0.
    uint32_t value = 99;
    ASSERT_TRUE(host.named("l_eng_run", &value));
    EXPECT_EQ(value, 0u);
    ASSERT_TRUE(host.named("yellow_caution", &value));
    EXPECT_EQ(value, 0u);
    // The second frame uses the ordinary rules: the doors lamp now needs exactly 1, and the
    // generator lamp lights because the first draw cleared the engine's name.
    host.run_frame();
    EXPECT_EQ(host.gauge(kModule)->states[Doors].icon_state, 0) << "0.5 is not 1";
    EXPECT_EQ(host.gauge(kModule)->states[LeftGenOff].icon_state, 1);
}

}  // namespace
