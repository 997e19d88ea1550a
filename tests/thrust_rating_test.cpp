// The thrust rating panel: the six ratings' EPR limits from temperature and pressure altitude,
// the RAT window with its sign, TEST, the red power flags and the NO MODE plate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "generated_panel.h"

namespace {

enum Depth {
    ToLamp = 1, AltnToLamp, GaLamp, MctLamp, ClLamp, CrLamp,
    EprFirst, EprSecond, EprThird, RatFirst, RatSecond, MinusFlag, PlusFlag, RedFlags, BottomPlate
};

enum Button { To, AltnTo, Ga, Mct, Cl, Cr, TestButton };
constexpr PixPoint kButtons[] = {{37, 223}, {81, 223}, {128, 224}, {37, 268},
                                 {84, 268}, {128, 267}, {135, 177}};

class ThrustRating : public test::GeneratedPanel {
protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        panel = &place_generated("pelk_trp");
        sea_level_at(15);
        world().set(0x16C, 1);
        frames(1);
    }
    void sea_level_at(double degrees) {
        world().set(0x15E, degrees / 256);
        world().set(0x2, 0);
        world().set(0x4B, 1013);
    }
    void press(Button b) {
        host->click(*panel, kButtons[b].x, kButtons[b].y, sim::Button::Left);
        frames(1);
    }
    double shown(int depth) { return state("pelk_trp", depth).value; }
    std::vector<double> epr_window() { return {shown(EprFirst), shown(EprSecond), shown(EprThird)}; }
    std::vector<double> rat_window() { return {shown(RatFirst), shown(RatSecond)}; }
    std::vector<double> lamps() {
        std::vector<double> lit;
        for (int d = ToLamp; d <= CrLamp; ++d) lit.push_back(shown(d));
        return lit;
    }
    sim::GaugeInstance* panel = nullptr;
};

using Digits = std::vector<double>;

TEST_F(ThrustRating, EachRatingShowsItsLimitAtSeaLevelAnd15Degrees) {
    // The panel starts with GA selected: 2.02 (the altitude limit 2020 below 2037).
    EXPECT_EQ(lamps(), Digits({0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(epr_window(), Digits({2, 0, 2}));
    const struct {
        Button button;
        Digits window;
        Digits lamps;
    } cases[] = {
        {To, {2, 0, 5}, {1, 0, 0, 0, 0, 0}},      // 2055: the altitude limit below 2070
        {AltnTo, {2, 0, 1}, {0, 1, 0, 0, 0, 0}},  // 2015
        {Ga, {2, 0, 2}, {0, 0, 1, 0, 0, 0}},
        {Mct, {1, 9, 9}, {0, 0, 0, 1, 0, 0}},     // 1992
        {Cl, {1, 8, 8}, {0, 0, 0, 0, 1, 0}},      // 1888
        {Cr, {1, 7, 4}, {0, 0, 0, 0, 0, 1}},      // 1745
        {Cr, {1, 7, 4}, {0, 0, 0, 0, 0, 1}},      // pressing the lit button keeps it lit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_EQ(epr_window(), c.window);
        EXPECT_EQ(lamps(), c.lamps);
    }
    EXPECT_EQ(rat_window(), Digits({1, 5}));
    EXPECT_EQ(shown(PlusFlag), 1);
    EXPECT_EQ(shown(MinusFlag), 0);
}

TEST_F(ThrustRating, LimitsFollowTemperatureAndAltitudeWithinTheirRanges) {
    const struct {
        const char* what;
        double degrees, altitude_input, setting;  // altitude input: feet x 77.825
        Button button;
        Digits window;
    } cases[] = {
        {"cold air, sea level: the altitude limit", -40, 0, 1013, To, {2, 0, 5}},
        // 4000 ft: 2279.99999999999977 exactly, 2280 in double arithmetic as the panel works.
        {"cold air high up: the altitude limit climbs", -40, 311300, 1013, To, {2, 2, 8}},
        {"warm air high up: the temperature limit", 15, 311300, 1013, To, {2, 0, 7}},
        {"very cold and high: TO at its top, 2.32", -60, 778250, 1013, To, {2, 3, 2}},
        {"hot air: TO at its bottom, 1.90", 100, 0, 1013, To, {1, 9, 0}},
        {"hot air: ALTN TO 0.04 below that", 100, 0, 1013, AltnTo, {1, 8, 6}},
        {"hot air: CR at its bottom, 1.50", 150, 0, 1013, Cr, {1, 5, 0}},
        {"very cold: CL at its top, 2.30", -200, 0, 1013, Cl, {2, 3, 0}},
        // 20 hPa above 1013 lowers the pressure altitude by 545 ft: 2024.
        {"a higher pressure setting", -40, 0, 1033, To, {2, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world().set(0x15E, c.degrees / 256);
        world().set(0x2, c.altitude_input);
        world().set(0x4B, c.setting);
        press(c.button);
        EXPECT_EQ(epr_window(), c.window);
    }
}

TEST_F(ThrustRating, TemperatureWindowShowsWholeDegreesWithTheirSign) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double input;  // token 0x15E
        Digits window;
        double plus, minus;
    } cases[] = {
        {-25.0 / 256, {2, 5}, 0, 1},
        {0, {0, 0}, 1, 0},
        {-0.9 / 256, {0, 0}, 1, 0},  // truncated toward zero: 0 degrees, PLUS
        {37.9 / 256, {3, 7}, 1, 0},
        {nan, {0, 0}, 1, 0},         // no number: 0 degrees
        {1e12, {6, 4}, 1, 0},        // far beyond any degrees: held at the largest whole
        {-1e12, {6, 4}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        world().set(0x15E, c.input);
        frames(1);
        EXPECT_EQ(rat_window(), c.window);
        EXPECT_EQ(shown(PlusFlag), c.plus);
        EXPECT_EQ(shown(MinusFlag), c.minus);
        // Whatever the temperature, the limits stay within their ranges.
        press(Cr);
        EXPECT_GE(shown(EprFirst) * 1000 + shown(EprSecond) * 100 + shown(EprThird) * 10, 1500);
    }
    // A huge or absent altitude holds the takeoff limit within its range as well.
    sea_level_at(15);
    world().set(0x2, 1e300);
    press(To);
    EXPECT_EQ(epr_window(), Digits({2, 0, 7}));  // the temperature limit, 2070
    world().set(0x2, nan);
    press(To);
    EXPECT_EQ(epr_window(), Digits({2, 0, 5}));
}

TEST_F(ThrustRating, TestPressedTwice) {
    press(To);
    press(TestButton);
    EXPECT_EQ(rat_window(), Digits({1, 2}));
    EXPECT_EQ(epr_window(), Digits({2, 0, 4}));
    EXPECT_EQ(lamps(), Digits({0, 0, 0, 0, 0, 0}));
    press(Cl);  // a rating pressed during the test is cleared again
    EXPECT_EQ(lamps(), Digits({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(epr_window(), Digits({2, 0, 4}));
    press(TestButton);
    EXPECT_EQ(rat_window(), Digits({1, 5}));
    EXPECT_EQ(epr_window(), Digits({2, 0, 4}));  // until a rating is selected
    EXPECT_EQ(lamps(), Digits({0, 0, 0, 0, 0, 0}));
    press(Ga);
    EXPECT_EQ(epr_window(), Digits({2, 0, 2}));
}

TEST_F(ThrustRating, RedFlagsWithoutPowerAndNoModeWithWingAntiIceOnCrossfeed) {
    for (const char* name : {"power", "ice_tail", "airfoil1", "airfoil2", "xfeed"}) {
        host->set_named(name, 0);
    }
    frames(1);
    EXPECT_EQ(shown(RedFlags), 0);
    world().set(0x16C, 0);
    frames(1);
    EXPECT_EQ(shown(RedFlags), 1);
    host->set_named("power", 1);  // the panel's own supply
    frames(1);
    EXPECT_EQ(shown(RedFlags), 0);

    const struct {
        uint32_t airfoil1, ice_tail, airfoil2, xfeed;
        double engine1, engine2;
        double no_mode;
    } cases[] = {
        {1, 0, 0, 1, 0, 0, 1},  {0, 1, 0, 1, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 1},
        {0, 0, 0, 1, 0, 0, 0},  // nothing selected
        {1, 0, 0, 0, 0, 0, 0},  {1, 0, 0, 2, 0, 0, 0},  // crossfeed must be exactly 1
        {1, 0, 0, 1, 1, 0, 0},  {1, 0, 0, 1, 0, 1, 0},  // an engine's anti-ice on
        {0x80000000, 0, 0x80000000, 1, 0, 0, 1},        // two selections never add to none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.airfoil1 << " " << c.ice_tail << " " << c.airfoil2
                                        << " xfeed " << c.xfeed << " " << c.engine1 << c.engine2);
        host->set_named("airfoil1", c.airfoil1);
        host->set_named("ice_tail", c.ice_tail);
        host->set_named("airfoil2", c.airfoil2);
        host->set_named("xfeed", c.xfeed);
        world().set(0x373, c.engine1);
        world().set(0x374, c.engine2);
        frames(1);
        EXPECT_EQ(shown(BottomPlate), c.no_mode);
    }
}

}  // namespace
