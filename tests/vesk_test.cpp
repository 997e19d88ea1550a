// The standalone radio indicator: which pointers, flags and shutters show for the receiver and
// power, the ADF switches it publishes, the pointers' one-degree slew, the DME drums, the TO/FROM
// arrow, the heading-marker knob whose events the host sends, and the life of its published names.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "sim/scenario.h"

namespace {

constexpr const char* kGaugeName = "TAVEL VESK by Quill(c)";

enum Depth {
    Card = 1,
    FlaggedCourse = 3,
    Course = 4,
    ToFromArrow = 5,
    DeviationBar = 6,
    Adf2Pointer = 7,
    Adf1Pointer = 8,
    HeadingMarker = 9,
    HeadingFlag = 10,
    Dme1Hundreds = 11,
    Dme1Tens = 12,
    Dme1Units = 13,
    Dme2Shutter = 17,
    Dme1Shutter = 18,
    GlideslopeFlag = 19,
    GlideslopePointer = 20,
};

constexpr uint32_t kHeading = 0x51, kNavFlags = 0x2E, kSignal = 0x31, kToFrom = 0x2B;
constexpr uint32_t kPowerLeft = 0x87, kPowerRight = 0xAA, kDme1 = 0x1F, kDme2 = 0x23;
constexpr uint32_t kGlideslopeEnable = 0x2C, kGlideslopeFlag = 0x3C, kAdfBearing = 0x27;
constexpr uint32_t kCourse = 0x2D, kDeviation = 0x28, kGlideslope = 0x29, kMarker = 0x6B;

class Vesk : public test::Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        std::string error;
        gauge = host->add_gauge("vesk", kGaugeName, "vesk", &error);
        ASSERT_NE(gauge, nullptr) << error;
        world().set(kPowerLeft, 50);
        world().set(kPowerRight, 50);
    }
    const sim::ElementState& at(int depth) { return gauge->states.at(static_cast<size_t>(depth)); }
    // The depths among those that come and go that are drawn.
    std::set<int> shown() {
        std::set<int> out;
        for (int d : {FlaggedCourse, Course, ToFromArrow, HeadingFlag, Dme2Shutter, Dme1Shutter,
                      GlideslopeFlag, GlideslopePointer}) {
            if (at(d).drawn) out.insert(d);
        }
        return out;
    }
    sim::GaugeInstance* gauge = nullptr;
};

TEST_F(Vesk, PlacedByItsTitleTheFlagsStartClosed) {
    EXPECT_STREQ(gauge->header->name, kGaugeName);
    for (int d : {GlideslopeFlag, Dme1Shutter, Dme2Shutter, ToFromArrow}) {
        EXPECT_NE(gauge->chain[static_cast<size_t>(d)]->image_flags & ImageHidden, 0u) << d;
    }
}

TEST_F(Vesk, WhatShowsFollowsTheReceiverTheDistancesAndPower) {
    struct Case {
        const char* what;
        double signal;
        int32_t flags, to_from;
        double left, right, dme1, dme2, gs_enable, gs_flag;
        std::set<int> shown;
    } cases[] = {
        {"station, TO", 80, 0, 1, 50, 50, 5, 5, 0, 0, {Course, ToFromArrow}},
        {"station, FROM", 80, 0, 2, 50, 50, 5, 5, 0, 0, {Course, ToFromArrow}},
        {"localizer: no arrow", 80, 0x80, 1, 50, 50, 5, 5, 0, 0, {Course}},
        {"strong signal, no TO/FROM bit", 80, 0, 0, 50, 50, 5, 5, 0, 0, {FlaggedCourse}},
        {"signal exactly 50", 50, 0, 1, 50, 50, 5, 5, 0, 0, {FlaggedCourse}},
        {"signal lost", 49, 0, 1, 50, 50, 5, 5, 0, 0, {FlaggedCourse}},
        {"no distances", 80, 0, 1, 50, 50, -1, -1, 0, 0,
         {Course, ToFromArrow, Dme1Shutter, Dme2Shutter}},
        {"glideslope", 80, 0, 1, 50, 50, 5, 5, 1, 0, {Course, ToFromArrow, GlideslopePointer}},
        {"glideslope flagged", 80, 0, 1, 50, 50, 5, 5, 1, 1,
         {Course, ToFromArrow, GlideslopePointer, GlideslopeFlag}},
        {"flag condition without the enable", 80, 0, 1, 50, 50, 5, 5, 0, 1, {Course, ToFromArrow}},
        {"one input at exactly 10 is power", 80, 0, 1, 10, 0, 5, 5, 0, 0, {Course, ToFromArrow}},
        {"both inputs below 10: dark", 80, 0, 1, 9.9, 9.9, 5, 5, 0, 0,
         {FlaggedCourse, ToFromArrow, HeadingFlag, Dme1Shutter, Dme2Shutter, GlideslopeFlag,
          GlideslopePointer}},
    };
    for (const Case& c : cases) {
        world().set(kSignal, c.signal);
        world().set(kNavFlags, c.flags);
        world().set(kToFrom, c.to_from);
        world().set(kPowerLeft, c.left);
        world().set(kPowerRight, c.right);
        world().set(kDme1, c.dme1);
        world().set(kDme2, c.dme2);
        world().set(kGlideslopeEnable, c.gs_enable);
        world().set(kGlideslopeFlag, c.gs_flag);
        frames();
        EXPECT_EQ(shown(), c.shown) << c.what;
    }
}

TEST_F(Vesk, CardCoursePointerArrowAndMarkerTurnWithTheHeading) {
    world().set(kHeading, 30);
    world().set(kCourse, 100);
    world().set(kMarker, 45);
    world().set(kSignal, 80);
    struct Case {
        int32_t to_from;
        double arrow;
    } cases[] = {{1, 100 - 90 - 30}, {2, 100 - 270 - 30}, {0, 0}, {3, 100 - 90 - 30}};
    for (const Case& c : cases) {
        world().set(kToFrom, c.to_from);
        frames(2);
        EXPECT_EQ(at(ToFromArrow).value, c.arrow) << c.to_from;
    }
    EXPECT_EQ(at(Card).rotation, 30);
    EXPECT_EQ(at(Course).value, 100 - 90 - 30);
    EXPECT_EQ(at(FlaggedCourse).value, 100 - 90 - 30);
    EXPECT_EQ(at(HeadingMarker).value, 45 - 90 - 30);
    EXPECT_EQ(at(DeviationBar).rotation, -(100 - 90 - 30));

    world().set(kHeading, 1e300);  // past a float: the card keeps the float's end
    frames();
    EXPECT_EQ(at(Card).rotation, std::numeric_limits<float>::max());
}

// Power at exactly 10 on both inputs keeps the instrument lit (it darkens only below 10) but is
// not enough for an ADF switch (it needs an input above 10).
TEST_F(Vesk, AdfSwitchesNeedAPowerInputAbove10) {
    world().set(kAdfBearing, 200);
    world().set(kDeviation, 40);
    world().set(kGlideslope, 30);
    host->set_named("ADF1ACTIVE", 1);
    struct Case {
        double left, right;
        uint32_t adf1, adf2;
        double adf1_target, adf2_target;
    } cases[] = {
        {10, 10, 1, 1, 90, 90},
        {10.5, 0, 1, 0, 200, 90},
        {0, 11, 1, 1, 200, 200},
        {50, 50, 0, 1, 90, 200},
        {50, 50, 2, 2, 90, 90},  // a switch reads on only at 1
    };
    for (const Case& c : cases) {
        world().set(kPowerLeft, c.left);
        world().set(kPowerRight, c.right);
        host->set_named("ADF1ACTIVE", c.adf1);
        host->set_named("ADF2ACTIVE", c.adf2);
        frames(200);
        EXPECT_EQ(at(Adf1Pointer).value, c.adf1_target) << c.left << " " << c.right;
        EXPECT_EQ(at(Adf2Pointer).value, c.adf2_target) << c.left << " " << c.right;
        EXPECT_EQ(at(DeviationBar).offset_y, 40 * -0.632813);
        EXPECT_EQ(at(GlideslopePointer).offset_y, 30 * 0.5);
    }
    world().set(kPowerLeft, 9);
    world().set(kPowerRight, 9);
    frames(2);
    EXPECT_EQ(at(DeviationBar).offset_y, 0) << "dark: the bar centres";
    EXPECT_EQ(at(GlideslopePointer).offset_y, 0);
}

// The pointer moves one degree an update the shorter way round, across north when that is
// shorter, and lands on the target within a degree of it.
TEST_F(Vesk, AdfPointerSlewsOneDegreeTheShorterWayAcrossNorth) {
    host->set_named("ADF1ACTIVE", 1);
    world().set(kAdfBearing, 350);
    frames(300);
    ASSERT_EQ(at(Adf1Pointer).value, 350);
    world().set(kAdfBearing, 10);
    frames(2);  // the pointer shows what the previous update worked out
    std::vector<double> seen;
    for (int i = 0; i < 22; ++i) {
        seen.push_back(at(Adf1Pointer).value);
        frames();
    }
    const std::vector<double> expected = {351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 361,
                                          2,   3,   4,   5,   6,   7,   8,   9,   10,  10,  10};
    EXPECT_EQ(seen, expected);

    world().set(kAdfBearing, 20);
    frames(40);
    world().set(kAdfBearing, 10);
    frames(2);
    EXPECT_EQ(at(Adf1Pointer).value, 19);
    EXPECT_EQ(at(Adf2Pointer).value, 90) << "the second pointer's switch is off: parked";
}

// The drums roll to their digits and come to rest on them; a 0 on the units drum drops at once
// and a 9 reached from 0 rolls down from the strip's end.
TEST_F(Vesk, DmeDrumsRollToTheirDigitsAndRestOnThem) {
    world().set(kDme1, 9);
    frames(400);
    EXPECT_EQ(at(Dme1Units).value, 9);
    EXPECT_EQ(at(Dme1Tens).value, 0);

    world().set(kDme1, 10);
    frames();  // drums read their distance fresh
    EXPECT_EQ(at(Dme1Units).value, 0) << "units drop to 0 at once";
    EXPECT_FLOAT_EQ(at(Dme1Tens).value, 0.05f) << "tens roll up toward 1";
    frames(40);
    EXPECT_EQ(at(Dme1Tens).value, 1);

    world().set(kDme1, 9);
    frames();
    EXPECT_FLOAT_EQ(at(Dme1Units).value, 9.95f) << "from 0 the units roll down from 10";
    frames(40);
    EXPECT_EQ(at(Dme1Units).value, 9);

    world().set(kDme1, 378.6);
    frames(400);
    EXPECT_EQ(at(Dme1Hundreds).value, 3);
    EXPECT_EQ(at(Dme1Tens).value, 7);
    EXPECT_EQ(at(Dme1Units).value, 8);

    world().set(kDme1, -1);
    frames(5);
    EXPECT_EQ(at(Dme1Hundreds).value, 3) << "without a distance the drums stay";
    EXPECT_EQ(at(Dme1Units).value, 8);
    EXPECT_TRUE(at(Dme1Shutter).drawn);
    EXPECT_EQ(at(Dme1Units).fraction_y, (10 - 8) / 10.0);
}

TEST_F(Vesk, KnobAreasSendTheirEventsWhileHeldAndTurnTheMarker) {
    world().set(kMarker, 358);
    world().set(kHeading, 0);
    ASSERT_TRUE(host->press(*gauge, 400, 310, sim::Button::Left));
    frames(3);
    host->release();
    frames();
    std::vector<sim::EventRecord> sent = new_events();
    ASSERT_EQ(sent.size(), 4u) << "the press and a repeat each frame held";
    for (const sim::EventRecord& e : sent) {
        EXPECT_EQ(e.id, 0x10157u);
        EXPECT_EQ(e.parameter, 0u);
        EXPECT_TRUE(e.from_click);
    }
    EXPECT_EQ(world().number(kMarker), 2) << "358 up four degrees, round north";

    EXPECT_TRUE(host->click(*gauge, 345, 300, sim::Button::Left));
    ASSERT_EQ(new_events().size(), 1u);
    EXPECT_EQ(world().number(kMarker), 1);
    frames(2);
    EXPECT_EQ(at(HeadingMarker).value, 1 - 90 - 0);

    EXPECT_FALSE(host->click(*gauge, 400, 310, sim::Button::Right)) << "left button only";
    EXPECT_FALSE(host->click(*gauge, 388, 310, sim::Button::Left)) << "between the two halves";
    EXPECT_TRUE(new_events().empty());
}

TEST_F(Vesk, FailedInstrumentBlanksItsMovingParts) {
    world().fail(1);
    frames();
    for (int d : {Card, FlaggedCourse, Adf1Pointer, Adf2Pointer, HeadingMarker, Dme1Units,
                  GlideslopePointer}) {
        EXPECT_EQ(at(d).failure_action, 3) << d;
        EXPECT_FALSE(at(d).drawn) << d;
    }
    EXPECT_EQ(at(ToFromArrow).failure_action, -1);
    EXPECT_EQ(at(DeviationBar).failure_action, -1);
}

// The three names live from install to kill; two placements publish the same storage, and the
// names stay until the last placement goes.
TEST_F(Vesk, PublishedNamesLiveFromInstallToKillOfTheLastPlacement) {
    const char* names[] = {"ADF1ACTIVE", "ADF2ACTIVE", "HDGONNAVACT"};
    uint32_t value = 7;
    for (const char* n : names) {
        ASSERT_TRUE(host->named(n, &value)) << n;
        EXPECT_EQ(value, 0u) << n;
    }
    host->set_named("ADF1ACTIVE", 1);
    world().set(kAdfBearing, 95);
    frames(10);
    EXPECT_EQ(at(Adf1Pointer).value, 95) << "a scenario's write reaches the module's storage";

    std::string error;
    sim::GaugeInstance* second = host->add_gauge("vesk", kGaugeName, "vesk@2", &error);
    ASSERT_NE(second, nullptr) << error;
    ASSERT_TRUE(host->named("ADF1ACTIVE", &value));
    EXPECT_EQ(value, 1u) << "the second placement publishes the same storage";
    host->remove_gauge("vesk");
    gauge = second;
    for (const char* n : names) EXPECT_TRUE(host->named(n, &value)) << n;
    frames(2);
    EXPECT_EQ(at(Adf1Pointer).value, 95) << "the remaining placement keeps its switch";

    host->remove_gauge("vesk@2");
    for (const char* n : names) EXPECT_FALSE(host->named(n, &value)) << n << " withdrawn";
}

// Read before it is published, or after it is withdrawn, a name is not there; a scenario's
// publication that came first is taken over by the gauge and withdrawn by nobody.
TEST(VeskNames, ReadUnpublishedTheNamesAreAbsent) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    uint32_t value = 0;
    EXPECT_FALSE(host.named("ADF1ACTIVE", &value));
    std::string error;
    ASSERT_NE(host.add_gauge("vesk", kGaugeName, "vesk", &error), nullptr) << error;
    EXPECT_TRUE(host.named("ADF1ACTIVE", &value));
    host.remove_gauge("vesk");
    EXPECT_FALSE(host.named("ADF1ACTIVE", &value));
    EXPECT_EQ(host.named_bindings_to("ADF1ACTIVE"), 0u);
}

// An aircraft's panel.cfg names the gauge by its title, spaces and all.
TEST(VeskNames, APanelLinePlacesTheGaugeByItsTitle) {
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::parse_panel("[Window00]\nsize_mm=500,400\n"
                                 "gauge00=vesk!TAVEL VESK by Quill(c), 10, 10, 441\n",
                                 "panel.cfg", &panel, &error))
        << error;
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    std::vector<std::string> problems;
    EXPECT_EQ(sim::place_panel(panel, host, &problems), 1) << (problems.empty() ? "" : problems[0]);
    EXPECT_NE(host.gauge(kGaugeName), nullptr);
}

// A script reaches the gauge by its title too, as a panel names it: clicks, holds and prints
// take the words before their numbers as the gauge's name. A scenario publishing "ADF1ACTIVE"
// swings the first pointer to the bearing.
TEST(VeskScript, ScenarioReachesTheGaugeByItsTitle) {
    const char* text =
        "gauge vesk!TAVEL VESK by Quill(c)\n"
        "set 0x87 50\n"
        "set 0x27 95\n"
        "set 0x6B 10\n"
        "publish ADF1ACTIVE 1\n"
        "hold TAVEL VESK by Quill(c) 400 310 left 2\n"
        "click TAVEL VESK by Quill(c) 345 300\n"
        "frames 10\n"
        "print states TAVEL VESK by Quill(c)\n"
        "print events\n"
        "print named ADF1ACTIVE\n"
        "print token 0x6B\n"
        "remove TAVEL VESK by Quill(c)\n"
        "print named ADF2ACTIVE\n";
    sim::Script script;
    std::string error;
    ASSERT_TRUE(sim::parse_script(text, "s.txt", &script, &error)) << error;
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    std::ostringstream out;
    ASSERT_TRUE(sim::run_script(script, host, out, &error)) << error;
    const std::string printed = out.str();
    for (const char* expected :
         {"\"gauge\":\"TAVEL VESK by Quill(c)\",\"depth\":8,\"kind\":\"needle\",\"bitmap\":\"0x2400\","
          "\"drawn\":true,\"value\":95",
          "\"event\":\"0x10157\"", "\"event\":\"0x10158\"", "\"named\":\"ADF1ACTIVE\",\"value\":1",
          "\"token\":\"0x6B\",\"value\":12", "\"named\":\"ADF2ACTIVE\",\"published\":false"}) {
        EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
    }
    // A name that is not a placed gauge's is refused as it always was.
    struct Bad {
        const char* line;
        const char* error;
    } bad[] = {{"click TAVEL VESK 1 2\n", "no gauge 'TAVEL' placed"},
               {"print states TAVEL VESK by\n", "expected: print states [<id>]"}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(sim::parse_script(std::string("gauge vesk!TAVEL VESK by Quill(c)\n") + b.line,
                                       "s.txt", &script, &error));
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }
}

// What the world does for the radio indicator: its knob's events turn the heading marker round
// the compass, and each power input follows its engine while the engine's speed changes.
TEST(VeskWorld, KnobEventsTurnTheHeadingMarkerRoundTheCompass) {
    struct Case {
        double marker;
        uint32_t event;
        double after;
    } cases[] = {
        {359, 0x10157, 0}, {0, 0x10158, 359}, {10.5, 0x10157, 11.5}, {90, 0x10158, 89},
        {360, 0x10157, 1}, {-5, 0x10158, 354},
    };
    for (const Case& c : cases) {
        sim::World world;
        world.set(kMarker, c.marker);
        EXPECT_TRUE(world.on_event(c.event, 0));
        EXPECT_EQ(world.number(kMarker), c.after) << c.marker << " " << std::hex << c.event;
    }
}

TEST(VeskWorld, PowerInputsFollowTheirEnginesWhileTheyChange) {
    sim::World world;
    world.advance_frame();
    EXPECT_EQ(world.number(kPowerLeft), 0) << "engines at rest: no power";
    world.set(0x88, 8192);  // left engine at 50 percent
    world.advance_frame();
    EXPECT_EQ(world.number(kPowerLeft), 50);
    EXPECT_EQ(world.number(kPowerRight), 0);
    world.set(kPowerLeft, 5);  // a value set directly holds while the engine holds still
    world.advance_frame();
    EXPECT_EQ(world.number(kPowerLeft), 5);
    world.set(0xAB, 1638.4);
    world.set(0x88, 16384);
    world.advance_frame();
    EXPECT_EQ(world.number(kPowerLeft), 100);
    EXPECT_DOUBLE_EQ(world.number(kPowerRight), 10);
}

}  // namespace
