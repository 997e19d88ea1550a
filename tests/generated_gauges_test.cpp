// The windshield ice overlays, the logo-light switch and the metric altimeter on the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo_section.h"
#include "generated_panel.h"
#include "sim/scenario.h"

namespace {

using test::GeneratedPanel;

// Drives the ice, logo-light and altimeter modules in a simulated panel: a test sets world
// variables, named switches or mouse input, runs frames, then compares element states, events and
// sounds. The three fixtures defined here run the panel's own SetUp first, place their module and
// draw it, so their tests begin after the first-draw reset. A changed input is checked only after
// frames() has run, since the elements take their values while drawing. The DemoSection tests work
// differently: they count matching records in titled sections of the demo's output.
constexpr char kAntiIce[] = "windshield_anti_ice";
constexpr char kAntiFog[] = "windshield_anti_fog";

// ---- windshield ice --------------------------------------------------------------------------

struct Pane {
    // Names the module file, the gauge inside it and the id on the panel alike, and also becomes
    // the test's name suffix.
    const char* module;
    int32_t background;
    int32_t frost;  // state 0; the frost itself is frost + 1
};
// GoogleTest finds this by argument lookup and prints the module name for a failing parameter
// instead of its raw bytes.
void PrintTo(const Pane& p, std::ostream* os) {
    *os << p.module;
}

// The picture numbers overlap between modules: 0x1300 is the left pane's background but the centre
// pane's frost. A pane can therefore be checked only against its own row.
constexpr Pane kPanes[] = {
    {"pelk_ice_left", 0x1300, 0x1200},
    {"pelk_ice_center", 0x1400, 0x1300},
    {"pelk_ice_right_center", 0x1500, 0x1400},
    {"pelk_ice_right_1", 0x1500, 0x1400},
    {"pelk_ice_right_2", 0x1600, 0x1500},
};

class WindshieldIce : public GeneratedPanel, public ::testing::WithParamInterface<Pane> {
  protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        place_generated(GetParam().module);
        frames();  // the first draw zeroes both heating switches
    }
    // Element 0 of the chain is the background and element 1 the frost icon.
    const sim::ElementState& frost() { return state(GetParam().module, 1); }
};

TEST_P(WindshieldIce, PaneCarriesItsOwnPictures) {
    const Pane& p = GetParam();
    sim::GaugeInstance& g = *host->gauge(p.module);
    // An assertion that ends the test here, because the lines below index chain[1].
    ASSERT_EQ(g.chain.size(), 2u);
    EXPECT_EQ(g.chain[0]->bitmap_id, p.background);
    EXPECT_EQ(g.chain[0]->image_flags, 0x83u);
    EXPECT_EQ(g.chain[1]->kind, KindIcon);
    EXPECT_EQ(g.chain[1]->bitmap_id, p.frost);
    EXPECT_EQ(g.chain[1]->image_flags, 0x83u);
    // The frost covers its whole pane, as large as the background, so that all five panes
    // frost over together.
    EXPECT_EQ(g.chain[1]->position.x, 0);
    EXPECT_EQ(g.chain[1]->position.y, 0);
    // Entry 0 is the table's start record, so an end record at entry 1 leaves no room for an area.
    EXPECT_EQ(g.header->mouse_rects[1].kind, 3u) << "no mouse areas";
}

TEST_P(WindshieldIce, FrostShowsOnlyInColdAirHighUpWithBothHeatersOff) {
    struct Case {
        double temperature, height;
        // Unsigned, so that rows can hold the extreme bit patterns. 0x80000000 in both would look
        // like off if the two were added in 32 bits, because the sum wraps to 0; 0xFFFFFFFF would
        // look negative to a signed comparison.
        uint32_t anti_ice, anti_fog;
        int frost;
    } cases[] = {
        {-12.1, 3500.1, 0, 0, 1},      {-12.0, 5000, 0, 0, 0},  // -12 exactly is not cold enough
        {-30, 3500, 0, 0, 0},                                   // 3500 m exactly is not high enough
        {15, 5000, 0, 0, 0},           {-30, 100, 0, 0, 0},
        {-30, 5000, 1, 0, 0},          {-30, 5000, 0, 1, 0},
        {-30, 5000, 2, 0, 0},  // any value but 0 is on
        {-30, 5000, 0, 0xFFFFFFFF, 0}, {-30, 5000, 0x80000000, 0x80000000, 0},
        {-30, 5000, 0, 0, 1},
    };
    // The rows share one placed gauge, so each sets all four inputs and inherits nothing from the
    // row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.temperature << " C, " << c.height << " m, anti-ice "
                                        << c.anti_ice << ", anti-fog " << c.anti_fog);
        world().set(0x155, c.temperature);
        world().set(0x266, c.height);
        host->set_named(kAntiIce, c.anti_ice);
        host->set_named(kAntiFog, c.anti_fog);
        frames();
        EXPECT_EQ(frost().icon_state, c.frost);
        // A clear pane is still drawn: state 0 has a picture of its own. For the left pane that is
        // 0x1200, and 0x1201 when frosted.
        EXPECT_TRUE(frost().drawn);
        EXPECT_EQ(frost().bitmap_id, GetParam().frost + c.frost);
        EXPECT_FALSE(frost().lit);
    }
}

// Both switches start at 0 from the fixture's first draw, so cold and height alone bring the frost
// here.
TEST_P(WindshieldIce, FrostGoesTheFrameTheHeatingComesOn) {
    world().set(0x155, -25);
    world().set(0x266, 6000);
    frames();
    EXPECT_EQ(frost().icon_state, 1);
    host->set_named(kAntiIce, 1);
    frames();
    EXPECT_EQ(frost().icon_state, 0);
    host->set_named(kAntiIce, 0);
    frames();
    EXPECT_EQ(frost().icon_state, 1);
    // At -25 it is still cold enough, so only the height, now below 3500, can clear the pane.
    world().set(0x266, 3000);  // descending out of the icing layer
    frames();
    EXPECT_EQ(frost().icon_state, 0);
}

// The generator puts the module's name into the test name in place of an index; the names must
// stay unique, with nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Panes, WindshieldIce, ::testing::ValuesIn(kPanes),
                         [](const auto& info) { return std::string(info.param.module); });

// Builds its own host because WindshieldIce has already spent the first draw in SetUp. Here the
// switches must be on before the gauge is added, to show that the draw itself turns them off.
TEST(WindshieldIceModules, FirstDrawSwitchesBothHeatersOffAndClearsTheFrost) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    host.set_named(kAntiIce, 1);
    host.set_named(kAntiFog, 1);
    std::string error;
    ASSERT_NE(host.add_gauge("pelk_ice_center", "pelk_ice_center", "ice", &error), nullptr);
    host.world().set(0x155, -30);
    host.world().set(0x266, 5000);
    host.run_frame();
    // Neither 0 nor 1, so a value that was never written cannot pass for a switch turned off.
    uint32_t value = 99;
    ASSERT_TRUE(host.named(kAntiIce, &value));
    EXPECT_EQ(value, 0u);
    ASSERT_TRUE(host.named(kAntiFog, &value));
    EXPECT_EQ(value, 0u);
    // The air is cold and high enough for frost already, so state 0 comes from the reset and not
    // from the weather.
    EXPECT_EQ(host.gauge("ice")->states[1].icon_state, 0) << "reset at the first draw";
    host.run_frame();
    EXPECT_EQ(host.gauge("ice")->states[1].icon_state, 1) << "both heaters now read off";
}

// ---- logo-light switch -----------------------------------------------------------------------

class LogoSwitch : public GeneratedPanel {
  protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        place_generated("pelk_logo");
        frames();
    }
    sim::GaugeInstance& logo() { return *host->gauge("pelk_logo"); }
    const sim::ElementState& lever() { return state("pelk_logo", 1); }
};

TEST_F(LogoSwitch, LeverShowsTheSimulatorsLogoLights) {
    EXPECT_EQ(state("pelk_logo", 0).bitmap_id, 0x2000);
    EXPECT_EQ(lever().icon_state, 0);
    EXPECT_EQ(lever().bitmap_id, 0x1200);  // up, OFF
    world().set_integer(0x26C, 1);
    frames();
    EXPECT_EQ(lever().icon_state, 1);
    EXPECT_EQ(lever().bitmap_id, 0x1201);  // down, ON
}

// The lights start off, so three toggles give 1, 0, 1. The lever is compared with the simulator's
// variable after each one.
TEST_F(LogoSwitch, EachClickSendsOneToggleAndOneClickWhateverTheState) {
    for (int expected_lights : {1, 0, 1}) {
        ASSERT_TRUE(host->click(logo(), 230, 25, sim::Button::Left));
        // Hands over only the events since the last call, hence one per round, while sounds()
        // keeps the whole list and holds three after the loop.
        const auto events = new_events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, 0x10348u);
        EXPECT_EQ(events[0].parameter, 0u);
        frames();
        EXPECT_EQ(world().integer(0x26C), expected_lights);
        EXPECT_EQ(lever().icon_state, expected_lights);
    }
    ASSERT_EQ(host->sounds().size(), 3u);
    for (const auto& s : host->sounds()) EXPECT_EQ(s.file, "sound\\zk_click.wav");
}

// Each miss changes one thing about a click that works: the button at (245, 50), the column (226
// where 230 hits) or the row (87 where 50 hits).
TEST_F(LogoSwitch, OnlyTheLeftButtonOnTheSwitchCounts) {
    EXPECT_FALSE(host->click(logo(), 245, 50, sim::Button::Right));
    EXPECT_FALSE(host->click(logo(), 226, 50, sim::Button::Left));  // beside the switch
    EXPECT_FALSE(host->click(logo(), 245, 87, sim::Button::Left));  // below it
    EXPECT_TRUE(new_events().empty());
    EXPECT_TRUE(host->sounds().empty());
}

TEST_F(LogoSwitch, LeverStaysWhenTheSimulatorIgnoresTheToggle) {
    // An empty rule for the toggle event leaves 0x26C unchanged. The click is still sent and
    // heard, but the lever follows the variable and not the click.
    world().add_event_rule(0x10348, [](sim::World&, uint32_t) {});
    host->click(logo(), 245, 50, sim::Button::Left);
    frames(2);
    EXPECT_EQ(new_events().size(), 1u);
    EXPECT_EQ(host->sounds().size(), 1u);
    EXPECT_EQ(lever().icon_state, 0);
}

// ---- metric altimeter ------------------------------------------------------------------------

class MetricAltimeter : public GeneratedPanel {
  protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        place_generated("pelk_meter");
        world().set(0x4B, 1013);
        frames(2);
    }
    sim::GaugeInstance& meter() { return *host->gauge("pelk_meter"); }
    // The pressure set with the knob, in hPa; it is also what moves the strip in the window.
    double setting() { return state("pelk_meter", 2).value; }
    // Counts thousands of metres, ten to a turn, so 3040 m is 3.04.
    double short_hand() { return state("pelk_meter", 3).value; }
    // Counts hundreds of metres, ten to a turn, and keeps counting past a full turn: 3040 m is
    // 30.4.
    double long_hand() { return state("pelk_meter", 4).value; }
    void fly(double feet, double pressure) {
        world().set(0x4A, feet);
        world().set(0x4B, pressure);
        frames();
    }
};

// The gauge takes a foot as 0.304 m, so 10000 ft gives 3040 m; with 0.3048 the long hand would
// read 30.48 and fail.
TEST_F(MetricAltimeter, TenThousandFeetReadThreeThousandFortyMetres) {
    fly(10000, 1013);
    EXPECT_DOUBLE_EQ(long_hand(), 30.4);   // 3.04 turns: 40 m past the 0 of the dial
    EXPECT_DOUBLE_EQ(short_hand(), 3.04);  // just past the 3
    // The hands read the dial: 0 straight up, 5 straight down.
    fly(0, 1013);
    EXPECT_NEAR(state("pelk_meter", 4).angle, 0, 1);
    fly(500 / 0.304, 1013);  // 500 m
    // The angle may include whole turns, so it is reduced first. 500 m is 5 of 10 on the long
    // hand, 180 degrees, and 0.5 of 10 on the short one, 18 degrees.
    EXPECT_NEAR(std::fmod(state("pelk_meter", 4).angle, 360), 180, 1);
    EXPECT_NEAR(state("pelk_meter", 3).angle, 18, 1);
}

// The step is 7.62 m per hPa: 1013 - 1003 = 10 adds 76.2 m, and 1013 - 1023 = -10 takes as much
// away, leaving 2963.8 m.
TEST_F(MetricAltimeter, EachHectopascalOfSettingAboveTheSimulatorsPressureAddsSevenMetres) {
    fly(0, 1003);  // setting 1013 against 1003
    EXPECT_NEAR(long_hand() * 100, 76.2, 1e-3);
    fly(10000, 1023);  // 10 hPa the other way
    EXPECT_NEAR(long_hand() * 100, 3040 - 76.2, 1e-2);
}

TEST_F(MetricAltimeter, KnobSetsThePressureBetween960And1050) {
    EXPECT_EQ(setting(), 1013);
    // The window strip carries 970 (bottom limit) to 1043 (top limit).
    EXPECT_DOUBLE_EQ(state("pelk_meter", 2).fraction_y, (1013.0 - 1043) / (970 - 1043));
    host->press(meter(), 270, 260, sim::Button::Left);
    // Held longer than the 37 steps from 1013 to 1050 need, so the knob runs into its stop. The
    // 100 frames below do the same for the 90 steps down to 960.
    frames(60);
    host->release();
    frames();
    EXPECT_EQ(setting(), 1050);
    // 1050 lies beyond the strip's 1043, where the plain formula gives about -0.1, so the fraction
    // is held at 0. At 960 it would be about 1.14 and is held at 1.
    EXPECT_DOUBLE_EQ(state("pelk_meter", 2).fraction_y, 0);
    // One more click at the stop must neither pass 1050 nor wrap round.
    host->click(meter(), 270, 260, sim::Button::Left);
    frames();
    EXPECT_EQ(setting(), 1050);

    host->press(meter(), 230, 260, sim::Button::Left);
    frames(100);
    host->release();
    frames();
    EXPECT_EQ(setting(), 960);
    EXPECT_DOUBLE_EQ(state("pelk_meter", 2).fraction_y, 1);
    // The setting stays inside the gauge: turning the knob sends the simulator no event and makes
    // no sound.
    EXPECT_TRUE(host->events().empty());
    EXPECT_TRUE(host->sounds().empty());
}

TEST_F(MetricAltimeter, SettingSurvivesAKillAndANewLife) {
    // Each click on this side lowers the setting by 1, so two bring 1013 to 1011.
    host->click(meter(), 230, 260, sim::Button::Left);
    host->click(meter(), 230, 260, sim::Button::Left);
    host->remove_gauge("pelk_meter");
    place_generated("pelk_meter");
    fly(0, 1011);
    EXPECT_EQ(setting(), 1011);
    // Setting and pressure are both 1011, so no correction is left. A setting of 1013 would put
    // the hand at 2 x 7.62 = 15.24 m, or 0.1524.
    EXPECT_NEAR(long_hand(), 0, 1e-9);
}

}  // namespace

namespace {

using test::DemoSection;

TEST_F(DemoSection, FrostComesWithTheClimbAndGoesWithTheAntiIce) {
    // The "kind" fragment in the next checks keeps the background elements out, since the shared
    // pelk_ice_ prefix matches them too.
    EXPECT_EQ(count("on the climb out", {"pelk_ice_center", "\"state\":0"}), 1);
    EXPECT_EQ(count("climbing through 12000 ft", {"pelk_ice_", "\"kind\":\"icon\"", "\"state\":1"}),
              5);
    EXPECT_EQ(count("windshield anti-ice on", {"pelk_ice_", "\"kind\":\"icon\"", "\"state\":0"}),
              2);
}

TEST_F(DemoSection, LogoSwitchTogglesAndAltimeterReadsMetres) {
    EXPECT_EQ(count("logo lights", {"\"event\":\"0x10348\""}), 1);
    // The record is JSON, which doubles the backslash, and the C++ literal doubles it again.
    EXPECT_EQ(count("logo lights", {"\"sound\":\"sound\\\\zk_click.wav\""}), 1);
    EXPECT_EQ(count("logo lights", {"\"token\":\"0x26C\",\"value\":\"0x1\""}), 1);
    EXPECT_EQ(count("logo lights", {"\"token\":\"0x26C\",\"value\":\"0x0\""}), 1);
    // 12000 ft x 0.304 = 3648 m, or 36.48 on the long hand. The closing comma makes the whole
    // number match, not just its beginning.
    EXPECT_EQ(count("the altimeter reads 3648 m", {"pelk_meter", "\"value\":36.48,"}), 1);
    EXPECT_EQ(count("altimeter knob", {"pelk_meter", "\"value\":1018,"}), 1);
}

}  // namespace

namespace {

// The demo's annunciator and attitude section.
constexpr char kAdi[] = "\"gauge\":\"pelk_adi\"";

TEST_F(DemoSection, AnnunciatorLampsGoOutOneByOneAsTheSystemsComeUp) {
    EXPECT_EQ(count("annunciator: cold and dark", {"pelk_announ", "\"depth\":50,", "\"state\":1"}), 1);
    EXPECT_EQ(count("annunciator: battery on", {"yellow_caution", "\"value\":12"}), 1);
    EXPECT_EQ(count("annunciator: the right engine", {"yellow_caution", "\"value\":0"}), 1);
    // No depth is given, so a lit lamp at any depth breaks the zero.
    EXPECT_EQ(count("annunciator: the right engine", {"pelk_announ", "\"state\":1"}), 0)
        << "a running cockpit: every lamp dark";
    // The comma after the depth matters: without it, 1 would also match 10 to 19.
    EXPECT_EQ(count("annunciator: lamp test", {"pelk_announ", "\"depth\":1,", "\"state\":1"}), 1);
    EXPECT_EQ(count("annunciator: wing anti-ice", {"\"token\":\"0x389\",\"value\":1"}), 1);
    EXPECT_EQ(count("annunciator: the doors", {"\"token\":\"0x364\",\"value\":1"}), 1);
}

TEST_F(DemoSection, FlightDirectorBarsCentreOnTheApproachAndCommandTheGoAround) {
    // 97.5 for 25 degrees is 3.9 per degree, so the 31.2 further down stands for 8. Once the bank
    // reaches 25 the bar returns to 0.
    EXPECT_EQ(count("adi: heading mode", {kAdi, "\"depth\":3,", "\"x\":97.5,"}), 1);  // 25 degrees
    EXPECT_EQ(count("adi: banked 25", {kAdi, "\"depth\":3,", "\"x\":0,"}), 1);
    EXPECT_EQ(count("adi: localizer approach", {kAdi, "\"depth\":3,", "\"x\":31.2,"}), 1);
    EXPECT_EQ(count("adi: localizer approach", {kAdi, "\"depth\":4,", "\"y\":-14.4}"}), 1);
    EXPECT_EQ(count("adi: established", {kAdi, "\"depth\":3,", "\"x\":0,"}), 1);
    EXPECT_EQ(count("adi: established", {kAdi, "\"depth\":5,", "\"drawn\":true"}), 1);
    EXPECT_EQ(count("adi: decision height", {kAdi, "\"depth\":4,", "\"y\":-57.6}"}), 1);
    EXPECT_EQ(count("adi: decision height", {kAdi, "\"depth\":7,", "\"state\":1"}), 2);
    // Needs its own name fragment: kAdi ends with the closing quote and so does not match
    // pelk_adi_fo.
    EXPECT_EQ(count("adi: decision height", {"pelk_adi_fo", "\"depth\":8,", "\"state\":1"}), 1);
}

}  // namespace
