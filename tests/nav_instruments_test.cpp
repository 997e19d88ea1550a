// Radio magnetic indicators, the navigation selector knobs, the marker-beacon lights and the
// marker sensitivity switch, driven through the host and the world's navigation model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_fixture.h"

namespace {

using test::Panel;

// Places gauges of the tavel module, writes world variables by token and checks what the gauges
// draw or send back. A written value shows in an element's state once frames() has run the gauges,
// so a drawing test writes, runs frames and then reads state(). The knob and lamp tests start from
// the other end: a click or a held press on the host reaches the gauge's mouse areas, and the test
// reads the resulting events, world values or lit lamp. The constants are element positions within
// a gauge, as state() takes them.
constexpr int kPowerFlag = 2, kSecondPointer = 3, kFirstPointer = 4;

// The instruments powered (the cockpit starts cold and dark).
class Rmi : public Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        world().set(0x16C, 1);
    }
};

TEST_F(Rmi, PointersRestPointingRightOnALocalizerOrWithoutAStation) {
    for (const char* gauge : {"rmi", "rmi2"}) place("tavel", gauge);
    world().set(0x31, 100);
    world().set(0x226, 45);
    world().set(0x3A, 100);
    world().set(0x3B, 300);
    // A pointer moves by a limited step each frame, so it gets a hundred frames to come to rest
    // before the exact comparison.
    frames(100);
    EXPECT_DOUBLE_EQ(state("rmi", kFirstPointer).value, 45);
    EXPECT_DOUBLE_EQ(state("rmi2", kSecondPointer).value, 300);
    world().set_integer(0x2E, 0x80);  // a localizer on the first receiver
    world().set(0x3A, 9);             // the second receiver's station too weak
    frames(100);
    // 0x226 still holds 45 and 0x3B still holds 300, so a reading of 90 shows that the bearings
    // are being ignored.
    for (const char* gauge : {"rmi", "rmi2"}) {
        EXPECT_DOUBLE_EQ(state(gauge, kFirstPointer).value, 90) << gauge;
        EXPECT_DOUBLE_EQ(state(gauge, kSecondPointer).value, 90) << gauge;
    }
}

TEST_F(Rmi, PointerCrossesNorthTheShortWayAndLands) {
    place("tavel", "rmi");
    world().set(0x31, 100);
    world().set(0x226, 358);
    frames(100);
    ASSERT_DOUBLE_EQ(state("rmi", kFirstPointer).value, 358);
    world().set(0x226, 4);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        frames();
        seen.push_back(state("rmi", kFirstPointer).value);
    }
    // The way from 358 to 4 is 6 degrees through north, taken 2 at a time. The value runs on past
    // 360 to 362, and the last step, to 364, is stored as 4, where the pointer stays.
    EXPECT_EQ(seen, (std::vector<double>{360, 362, 4, 4}));
}

// The order of the cases matters, since 0.5 keeps whatever the case before it left: the flag stays
// shown after 0 and hidden after 1. One gauge must therefore live through the whole loop.
TEST_F(Rmi, PowerFlagShowsAtZeroHidesAtOneAndHoldsBetween) {
    place("tavel", "rmi");
    frames();
    EXPECT_TRUE(state("rmi", kPowerFlag).hidden);
    struct Case {
        double power;
        bool flag;
    } cases[] = {{0, true}, {0.5, true}, {1, false}, {0.5, false}, {0, true}};
    for (const Case& c : cases) {
        world().set(0x16C, c.power);
        frames();
        EXPECT_EQ(!state("rmi", kPowerFlag).hidden, c.flag) << c.power;
    }
}

TEST_F(Rmi, CardTurnsWithTheHeading) {
    place("tavel", "rmi");
    world().set(0x51, 123);
    frames();
    EXPECT_DOUBLE_EQ(state("rmi", 1).rotation, 123);
}

class Selectors : public Panel {};

// The right button steps by 10 and the left by 1; x 75 turns up and x 25 down. 359 + 10 = 369
// gives 9 and 5 - 10 = -5 gives 355, yet 360 itself is kept. Fractions are dropped, so 90.7 gives
// 91. The value -1e300 is held at the lowest 32-bit integer, and a single 360 is added after the
// step: -2147483648 - 1 + 360 = -2147483289.
TEST_F(Selectors, KnobsTurnByTenOrOneWrapAndTheWorldFollows) {
    struct Case {
        const char* gauge;
        uint32_t token, event;
        double from;
        bool up;
        sim::Button button;
        int32_t sent;
    } cases[] = {
        {"vobi1nav", 0x2D, 0x100B4, 359, true, sim::Button::Right, 9},
        {"vobi1nav", 0x2D, 0x100B4, 5, false, sim::Button::Right, 355},
        {"vobi2nav", 0x36, 0x100B5, 359, true, sim::Button::Left, 360},
        {"vobi2nav", 0x36, 0x100B5, 0, false, sim::Button::Left, 359},
        {"hselnav", 0x6B, 0x101FA, 90.7, true, sim::Button::Left, 91},
        {"hselnav", 0x6B, 0x101FA, -1e300, false, sim::Button::Left, -2147483289},
    };
    for (const Case& c : cases) {
        if (host->gauge(c.gauge) == nullptr) place("tavel", c.gauge);
        world().set(c.token, c.from);
        frames();
        // Empties the event list, so that the size check below counts this click alone.
        new_events();
        EXPECT_TRUE(host->click(*host->gauge(c.gauge), c.up ? 75 : 25, 25, c.button));
        const auto sent = new_events();
        ASSERT_EQ(sent.size(), 1u) << c.gauge;
        EXPECT_EQ(sent[0].id, c.event);
        EXPECT_EQ(static_cast<int32_t>(sent[0].parameter), c.sent) << c.gauge << " " << c.from;
        EXPECT_EQ(world().number(c.token), c.sent) << c.gauge;
    }
}

TEST_F(Selectors, AHeldKnobStepsOnceEachRepeat) {
    sim::GaugeInstance& knob = place("tavel", "vobi1nav");
    world().set(0x2D, 100);
    frames();
    host->press(knob, 75, 25, sim::Button::Right);
    frames(3);
    host->release();
    // Four steps of 10 from 100: one for the press and one for each of the three frames it is
    // held.
    EXPECT_EQ(world().number(0x2D), 140) << "the press and three repeats";
}

TEST_F(Selectors, AFlagsWordNamingNoSingleButtonResendsTheValue) {
    sim::GaugeInstance& knob = place("tavel", "vobi1nav");
    world().set(0x2D, 123);
    frames();
    // The knob's own areas, as a host marking its repeats would call them.
    const MouseRect* areas = knob.mouse_rects;
    for (uint32_t flags : {0x20200000u, 0x80200000u, 0xA0000000u, 0u}) {
        for (int area = 1; area <= 2; ++area) {
            new_events();
            // Calls the area's handler directly, without the host's click. The parameter must come
            // back as 123, with no step of 1 or 10 added, from both the down and the up area.
            areas[area].function(nullptr, flags);
            const auto sent = new_events();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].parameter, 123u) << std::hex << flags << " area " << area;
        }
    }
}

class MarkerLights : public Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        world().set(0x16C, 1);
        place("tavel", "omi");
        place("tavel", "omi2");
    }
    // The icon state is the lit lamp's number, or -1 when none is lit.
    int lamp(const char* gauge = "omi") { return state(gauge, 1).icon_state; }
    void press_lamp(int x) { EXPECT_TRUE(host->click(*host->gauge("omi"), x, 10, sim::Button::Left)); }
};

TEST_F(MarkerLights, EachBeaconLightsItsLampOverTheMarker) {
    frames();
    EXPECT_EQ(lamp(), -1);
    struct Case {
        double east;
        int lamp;
        int32_t bitmap;
    } cases[] = {{-4.5, 0, 0x1105}, {-0.6, 1, 0x1106}, {-0.1, 2, 0x1107}, {-2, -1, 0}};
    // The last position, -2, lies between two markers and must put the lamp out again. A lit
    // lamp's bitmap is 0x1105 plus its state, so there is none to compare at -1.
    for (const Case& c : cases) {
        world().set(0xA220, c.east);
        frames();
        EXPECT_EQ(lamp(), c.lamp) << c.east;
        EXPECT_EQ(lamp("omi2"), c.lamp) << c.east;
        if (c.lamp >= 0) {
            EXPECT_EQ(state("omi", 1).bitmap_id, c.bitmap);
        }
    }
    world().set(0x162, 2);
    world().set(0x16C, 0);
    frames();
    EXPECT_EQ(lamp(), -1) << "no lamp without power";
}

TEST_F(MarkerLights, LampTestLastsFifteenFramesAfterTheLastPress) {
    press_lamp(90);  // the right lamp, state 0: the timer counts down before each draw
    frames(14);
    EXPECT_EQ(lamp(), 0);
    frames();
    EXPECT_EQ(lamp(), -1);
    EXPECT_EQ(lamp("omi2"), -1) << "the other unit has timers of its own";
    // Held: the repeats keep it lit.
    host->press(*host->gauge("omi"), 10, 10, sim::Button::Left);
    // Forty frames is well past the fifteen that one press lasts, so only the repeats can explain
    // a lamp still lit.
    frames(40);
    EXPECT_EQ(lamp(), 2);
    host->release();
    // Two tests at once show the lower-numbered state.
    press_lamp(50);
    press_lamp(90);
    frames();
    EXPECT_EQ(lamp(), 0);
    frames(20);
    // No test while a beacon is received, nor without power.
    world().set(0x162, 1);
    // The gauge has to run once with the beacon on before the press. The beacon is then taken
    // away, so a dark lamp shows that the press started no test, not that the beacon was hiding
    // one.
    frames();
    press_lamp(10);
    world().set(0x162, 0);
    frames();
    EXPECT_EQ(lamp(), -1);
    world().set(0x16C, 0);
    frames();
    press_lamp(10);
    world().set(0x16C, 1);
    frames();
    EXPECT_EQ(lamp(), -1);
}

TEST_F(MarkerLights, SensitivitySwitchFlipsAndClicks) {
    place("tavel", "omisw");
    frames();
    EXPECT_EQ(state("omisw", 1).icon_state, 0);
    // The host's sound list keeps growing, so the click is checked as exactly one entry more than
    // before.
    const size_t sounds = host->sounds().size();
    EXPECT_TRUE(host->click(*host->gauge("omisw"), 70, 80, sim::Button::Left));
    frames();
    EXPECT_EQ(state("omisw", 1).icon_state, 1);
    EXPECT_EQ(state("omisw", 1).bitmap_id, 0x110A);
    ASSERT_EQ(host->sounds().size(), sounds + 1);
    EXPECT_EQ(host->sounds().back().file, "Sound\\zk_click.wav");
}

}  // namespace
