// The landing-gear lights: what each column shows from the gear position and handle, the
// press-to-test lights, the failure, and a whole gear cycle through the simulated gear.
#include <gtest/gtest.h>

#include <array>

#include "panel_fixture.h"

namespace {

constexpr uint32_t kGearHandle = 0x14B;
constexpr uint32_t kGearPosition = 0x14C;

enum Light { Dark = -1, Red = 0, Green = 1 };
using Columns = std::array<int, 3>;  // left, nose, right

struct ColumnWiring {
    int depth;
    int32_t red_bitmap;
    PixPoint green_button;
    PixPoint red_button;
};
constexpr ColumnWiring kColumns[] = {
    {3, 0x1500, {10, 10}, {10, 150}},    // left
    {2, 0x1700, {80, 10}, {80, 150}},    // nose
    {1, 0x1900, {150, 10}, {150, 150}},  // right
};
enum { Left, Nose, Right };

class GearLights : public test::Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        place("gear_lights", "gear_lights");
    }
    sim::GaugeInstance& gauge() { return *host->gauge("gear_lights"); }
    // Moves the handle and lets the simulated gear finish its travel, then holds the gear at
    // `position`: with the gear at rest the world leaves a position set directly alone.
    void set_gear(double position, double handle) {
        world().set(kGearHandle, handle);
        for (int i = 0; i < 400; ++i) world().advance_frame();
        world().set(kGearPosition, position);
        frames(2);  // the handle reaches the lights one update after its refresh
    }
    Columns shown() {
        Columns c{};
        for (int i = 0; i < 3; ++i) c[i] = state("gear_lights", kColumns[i].depth).icon_state;
        return c;
    }
    void press(PixPoint at) { ASSERT_TRUE(host->click(gauge(), at.x, at.y, sim::Button::Left)); }
};

TEST_F(GearLights, ColumnsFollowGearPositionAndHandle) {
    struct Case {
        double position, handle;
        Columns lights;
    } cases[] = {
        {0, 0, {Dark, Dark, Dark}},            // up and locked
        {1699, 0, {Dark, Dark, Dark}},
        {1700, 0, {Red, Red, Red}},            // off the up lock with the handle up
        {1699, 1, {Dark, Dark, Dark}},
        {1700, 1, {Red, Red, Red}},            // in transit
        {5000, 1, {Red, Red, Red}},
        {7900, 1, {Red, Red, Red}},
        {7901, 1, {Dark, Green, Dark}},        // nose locked
        {10000, 1, {Dark, Green, Dark}},
        {12000, 1, {Dark, Green, Dark}},
        {12001, 1, {Green, Green, Dark}},      // left locked
        {16000, 1, {Green, Green, Dark}},
        {16001, 1, {Green, Green, Green}},     // right locked
        {16383, 1, {Green, Green, Green}},
        {16383, 0, {Red, Red, Red}},           // down with the handle up
        {16383, 0.5, {Green, Green, Green}},   // any handle above 0 is down
    };
    for (const Case& c : cases) {
        set_gear(c.position, c.handle);
        EXPECT_EQ(shown(), c.lights) << c.position << " handle " << c.handle;
    }
}

TEST_F(GearLights, EachStateDrawsItsOwnBitmap) {
    set_gear(5000, 1);
    for (const ColumnWiring& w : kColumns) {
        EXPECT_EQ(state("gear_lights", w.depth).bitmap_id, w.red_bitmap);
        EXPECT_TRUE(state("gear_lights", w.depth).drawn);
    }
    set_gear(16383, 1);
    for (const ColumnWiring& w : kColumns) {
        EXPECT_EQ(state("gear_lights", w.depth).bitmap_id, w.red_bitmap + 3);
    }
    set_gear(0, 0);
    for (const ColumnWiring& w : kColumns) EXPECT_FALSE(state("gear_lights", w.depth).drawn);
}

TEST_F(GearLights, APressedLightShowsForTenUpdates) {
    for (int column : {Left, Nose, Right}) {
        for (bool green : {true, false}) {
            set_gear(0, 0);
            const ColumnWiring& w = kColumns[column];
            press(green ? w.green_button : w.red_button);
            for (int update = 1; update <= 10; ++update) {
                frames();
                Columns expected = {Dark, Dark, Dark};
                expected[column] = green ? Green : Red;
                ASSERT_EQ(shown(), expected) << "column " << column << " update " << update;
            }
            frames();
            EXPECT_EQ(shown(), (Columns{Dark, Dark, Dark})) << "column " << column;
        }
    }
}

TEST_F(GearLights, GreenTestWinsOverRedAndALaterPressRestarts) {
    set_gear(5000, 1);  // every column red in transit
    press(kColumns[Nose].red_button);
    press(kColumns[Nose].green_button);
    frames();
    EXPECT_EQ(shown(), (Columns{Red, Green, Red}));

    set_gear(0, 0);
    press(kColumns[Left].green_button);
    frames(8);
    press(kColumns[Left].green_button);
    frames(10);
    EXPECT_EQ(shown()[Left], Green) << "the second press counts ten updates afresh";
    frames();
    EXPECT_EQ(shown()[Left], Dark);
}

TEST_F(GearLights, OnlyTheLeftButtonTests) {
    set_gear(0, 0);
    EXPECT_FALSE(host->click(gauge(), 10, 10, sim::Button::Right));
    EXPECT_FALSE(host->click(gauge(), 10, 100, sim::Button::Left)) << "between the lights";
    frames();
    EXPECT_EQ(shown(), (Columns{Dark, Dark, Dark}));
    EXPECT_TRUE(new_events().empty());
}

TEST_F(GearLights, FailedInstrumentBlanksEveryColumn) {
    set_gear(16383, 1);
    world().fail(1);
    frames();
    for (const ColumnWiring& w : kColumns) {
        EXPECT_EQ(state("gear_lights", w.depth).failure_action, 3);
        EXPECT_FALSE(state("gear_lights", w.depth).drawn);
    }
    EXPECT_TRUE(state("gear_lights", 0).drawn) << "the unlit panel stays";
    world().repair(1);
    frames();
    EXPECT_EQ(shown(), (Columns{Green, Green, Green}));
}

// The simulated gear travels when the handle moves: red while in transit, green once locked,
// dark once up.
TEST_F(GearLights, GearCycleShowsRedInTransitAndGreenWhenLocked) {
    frames(2);
    EXPECT_EQ(shown(), (Columns{Green, Green, Green})) << "parked down and locked";
    world().set(kGearHandle, 0);
    frames(2);  // the lights read the handle as of the last update
    EXPECT_LT(world().number(kGearPosition), 16383) << "the gear starts up";
    EXPECT_EQ(shown(), (Columns{Red, Red, Red}));
    frames(7 * 18);
    EXPECT_EQ(world().number(kGearPosition), 0);
    EXPECT_EQ(shown(), (Columns{Dark, Dark, Dark}));

    world().set(kGearHandle, 1);
    bool saw_nose_only = false;
    for (int i = 0; i < 8 * 18; ++i) {
        frames();
        saw_nose_only = saw_nose_only || shown() == Columns{Dark, Green, Dark};
    }
    EXPECT_EQ(world().number(kGearPosition), 16383);
    EXPECT_TRUE(saw_nose_only) << "the nose locks first";
    EXPECT_EQ(shown(), (Columns{Green, Green, Green}));
}

}  // namespace
