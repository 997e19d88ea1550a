// The airspeed indicators ias and ias2 on the panel: the needle on its stops, the reference
// knob, the Mach disc, and each gauge on its own variables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "panel_fixture.h"
#include "sim/evaluation.h"
#include "tavel/flight/airspeed_dial.h"

namespace {

constexpr double kMachUnits = 65536 / 3.2;  // token 0x40 per Mach 1
constexpr int kNeedle = 2, kMarker = 3, kDisc = 1;

class AirspeedIndicator : public test::Panel, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        Panel::SetUp();
        place("tavel", GetParam());
    }
    sim::GaugeInstance& gauge() { return *host->gauge(GetParam()); }
    const sim::ElementState& element(int depth) { return state(GetParam(), depth); }
    // The world derives the Mach number from the airspeed; the cases set both as they name them.
    void fly(double knots, double mach) {
        world().set(0x3D, knots);
        frames();  // the world's Mach for this airspeed, then ours over it
        world().set(0x40, mach * kMachUnits);
        frames();
    }
    void click_knob(bool up, sim::Button button, int times = 1) {
        for (int i = 0; i < times; ++i) host->click(gauge(), up ? 280 : 246, 280, button);
    }
};

TEST_P(AirspeedIndicator, RecordsFollowTheDataSheet) {
    sim::GaugeInstance& g = gauge();
    ASSERT_EQ(g.chain.size(), 4u);
    EXPECT_EQ(g.chain[0]->kind, KindStaticImage);
    EXPECT_EQ(g.chain[0]->bitmap_id, 0x10FE);
    EXPECT_EQ(g.chain[0]->image_flags, 0x3u);
    auto* disc = reinterpret_cast<SpriteElement*>(g.chain[kDisc]);
    EXPECT_EQ(disc->header.kind, KindSprite);
    EXPECT_EQ(disc->header.image_flags, 0x4002u);
    EXPECT_EQ(disc->header.position.x, 8);
    EXPECT_EQ(disc->header.reference.x, 154);
    EXPECT_FLOAT_EQ(disc->texture_scale_x, 0.87f);
    EXPECT_EQ(disc->header.failures[0].system, 20u);
    EXPECT_EQ(disc->header.failures[0].action, 1u);
    auto* needle = reinterpret_cast<NeedleElement*>(g.chain[kNeedle]);
    EXPECT_EQ(needle->point_count, 20u);
    EXPECT_EQ(needle->max_degrees_per_frame, 7);
    EXPECT_EQ(needle->header.reference.x, 28);
    auto* marker = reinterpret_cast<NeedleElement*>(g.chain[kMarker]);
    EXPECT_EQ(marker->point_count, 36u);
    EXPECT_EQ(marker->max_degrees_per_frame, 45);
    EXPECT_EQ(marker->header.reference.x, -105);
    EXPECT_EQ(g.header->mouse_rects[1].cursor, CursorDecrease);
    EXPECT_EQ(g.header->mouse_rects[1].mouse_flags, 0xA0200000u);
    EXPECT_EQ(g.header->mouse_rects[2].cursor, CursorIncrease);
    EXPECT_EQ(g.header->mouse_rects[3].kind, 3u);
}

TEST_P(AirspeedIndicator, NeedleRestsOnTheStopsAndReadsItsTable) {
    struct Case {
        double knots, shown;
    } cases[] = {{30, 60}, {60, 60}, {61.5, 61.5}, {250, 250}, {399.9, 399.9}, {400, 400},
                 {450, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knots);
        world().set(0x3D, c.knots);
        frames(60);  // the needle turns at most 7 degrees a frame
        EXPECT_DOUBLE_EQ(element(kNeedle).value, c.shown);
    }
    // 300 kt points at the table's point 54,152, just left of the pivot: straight left.
    world().set(0x3D, 300);
    frames(60);
    EXPECT_NEAR(element(kNeedle).angle, sim::bearing_from_pivot({154, 153}, 54, 152), 1e-9);
}

TEST_P(AirspeedIndicator, NeedleSweepsAtSevenDegreesAFrame) {
    world().set(0x3D, 60);
    frames();
    const double start = element(kNeedle).angle;
    world().set(0x3D, 200);
    frames();
    EXPECT_NEAR(element(kNeedle).angle - start, 7, 1e-9);
}

TEST_P(AirspeedIndicator, KnobSetsTheReferenceByOneOrTen) {
    frames();
    EXPECT_EQ(element(kMarker).value, 123);
    click_knob(true, sim::Button::Right, 3);
    frames();
    EXPECT_EQ(element(kMarker).value, 153);
    click_knob(false, sim::Button::Left);
    frames();
    EXPECT_EQ(element(kMarker).value, 152);
    // Held, the knob repeats once a frame: ten frames of the right button down.
    host->press(gauge(), 246, 280, sim::Button::Right);
    frames(10);
    host->release();
    frames();
    EXPECT_EQ(element(kMarker).value, 152 - 10 - 10 * 10);
    // No limits: the reference goes on below the scale's 60.
    click_knob(false, sim::Button::Right, 5);
    frames();
    EXPECT_EQ(element(kMarker).value, -8);
    EXPECT_TRUE(host->events().empty());
}

TEST_P(AirspeedIndicator, MachDiscTurnsInAboveTwoHundredFiftyKnotsAndMachPointFour) {
    struct Case {
        double knots, mach, shown;
    } cases[] = {
        {249, 0.7, 0},
        {300, 0.78, 0.38 * 360 - 50.0 / 150 * 113},  // 99.13 degrees
        {400, 0.5, 0},                               // -77 degrees shows as 0
        {250, 0.4, 0},                               // Mach 0.4 is not above 0.4
        {250, 0.45, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.knots << " kt, Mach " << c.mach);
        fly(c.knots, c.mach);
        EXPECT_NEAR(element(kDisc).rotation, c.shown, 1e-3);
    }
}

TEST_P(AirspeedIndicator, MachDiscHidesWithoutRadioPower) {
    fly(300, 0.78);
    EXPECT_TRUE(element(kDisc).drawn);
    world().fail(20);
    frames();
    EXPECT_FALSE(element(kDisc).drawn);
    EXPECT_TRUE(element(kNeedle).drawn);
}

TEST_P(AirspeedIndicator, AirspeedOrMachOfNoNumberDropsTheNeedleToItsStopAndTheDiscToZero) {
    fly(300, 0.78);
    world().set(0x3D, std::numeric_limits<double>::quiet_NaN());
    world().set(0x40, std::numeric_limits<double>::infinity());
    frames();
    EXPECT_EQ(element(kNeedle).value, 60);
    EXPECT_EQ(element(kDisc).rotation, 0);
    world().set(0x3D, 300);
    world().set(0x40, std::numeric_limits<double>::quiet_NaN());
    frames();
    EXPECT_EQ(element(kDisc).rotation, 0);
    // A Mach number beyond any float: the disc's cell saturates instead of overflowing.
    fly(300, 1e300);
    EXPECT_FLOAT_EQ(element(kDisc).rotation, std::numeric_limits<float>::max());
}

INSTANTIATE_TEST_SUITE_P(BothIndicators, AirspeedIndicator, ::testing::Values("ias", "ias2"));

TEST(AirspeedIndicators, EachKeepsItsOwnReference) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    std::string error;
    sim::GaugeInstance* captain = host.add_gauge("tavel", "ias", "ias", &error);
    sim::GaugeInstance* first_officer = host.add_gauge("tavel", "ias2", "ias2", &error);
    ASSERT_NE(captain, nullptr) << error;
    ASSERT_NE(first_officer, nullptr) << error;
    host.click(*captain, 280, 280, sim::Button::Right);
    host.run_frame();
    EXPECT_EQ(captain->states[kMarker].value, 133);
    EXPECT_EQ(first_officer->states[kMarker].value, 123);
}

}  // namespace
