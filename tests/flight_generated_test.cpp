// The generated flight instruments on the panel: the air temperature gauge with its TAS
// window, the two clocks and their chronographs, and the two speed booklets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "demo_section.h"
#include "generated_panel.h"
#include "sim/evaluation.h"

namespace {

using test::GeneratedPanel;

// ---- air temperature and true airspeed -------------------------------------------------------

class AirTemperature : public GeneratedPanel {
  protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        place_generated("pelk_sat");
        frames();
    }
    // The wind along the heading: heading 0, so the difference is the wind's direction.
    // The world derives the ground speed again when the wind or heading changes, so the
    // ground speed is set after it has done so: a value set by hand then stands.
    void fly(double ground_speed_mps, double wind_knots, double difference) {
        world().set(0x157, wind_knots);
        world().set(0x56, 100);
        world().set(0x158, 100 + difference);
        frames();
        world().set(0x340, ground_speed_mps);
        frames();
    }
    std::vector<double> window() {
        return {state("pelk_sat", 3).value, state("pelk_sat", 4).value,
                state("pelk_sat", 5).value};
    }
};

TEST_F(AirTemperature, WindowShowsGroundSpeedPlusTheWindAlongTheHeading) {
    struct Case {
        double ground_speed, wind, difference;
        std::vector<double> digits;
    } cases[] = {
        {100, 20, 0, {2, 1, 4}},     // 194.4 + 20
        {100, 20, 180, {1, 7, 4}},   // 194.4 - 20
        {100, 20, 90, {1, 9, 4}},    // the float cosine is a hair below 0: no component
        {100, 20, -200, {1, 7, 6}},  // comes round to 160: -18.79 truncates to -18
        {100, 20, 270, {1, 9, 4}},   // no upper fold; its cosine is almost 0 too
        {1234 / 1.944 + 0.01, 0, 0, {2, 3, 4}},  // 1234 kt: the last three digits
        {100, 10, 0, {2, 0, 4}},     // the same angle again, with another wind: 194.4 + 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ground_speed << " m/s, wind " << c.wind
                                        << " at " << c.difference);
        fly(c.ground_speed, c.wind, c.difference);
        EXPECT_EQ(window(), c.digits);
    }
}

TEST_F(AirTemperature, DigitStripsRunNineAtTheTopToZeroAtTheBottom) {
    fly(100, 20, 0);  // 214
    EXPECT_DOUBLE_EQ(state("pelk_sat", 3).fraction_y, (2.0 - 9) / (0 - 9));
    EXPECT_DOUBLE_EQ(state("pelk_sat", 5).fraction_y, (4.0 - 9) / (0 - 9));
    EXPECT_EQ(state("pelk_sat", 3).fraction_x, 0);
}

TEST_F(AirTemperature, OutsideInputSaturatesInsteadOfOverflowing) {
    for (double speed : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300,
                         std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(speed);
        fly(speed, 1e12, std::numeric_limits<double>::quiet_NaN());
        for (double digit : window()) EXPECT_TRUE(std::isfinite(digit));
    }
}

TEST_F(AirTemperature, NeedleReadsTheTemperatureAlone) {
    struct Case {
        double celsius;
        PixPoint mark;
    } cases[] = {{-80, {99, 260}}, {0, {146, 19}}, {40, {266, 125}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.celsius);
        world().set(0x155, c.celsius);
        frames();
        EXPECT_EQ(state("pelk_sat", 2).value, c.celsius);
        EXPECT_NEAR(std::fmod(state("pelk_sat", 2).angle + 360, 360),
                    sim::bearing_from_pivot({145, 145}, c.mark.x, c.mark.y), 1e-9);
    }
}

// ---- clocks ------------------------------------------------------------------------------------

class PanelClock : public GeneratedPanel, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        place_generated(GetParam());
        frames();  // the first draw resets the chronograph
    }
    void press() { ASSERT_TRUE(host->click(*host->gauge(GetParam()), 290, 30, sim::Button::Left)); }
    double second_hand() { return state(GetParam(), 5).value; }
    double minute_index() { return state(GetParam(), 2).value; }
    double hour_hand() { return state(GetParam(), 3).value; }
};

TEST_P(PanelClock, ChronographCountsEighteenUpdatesASecond) {
    press();  // running
    frames(18);
    EXPECT_EQ(second_hand(), 0) << "a second counted, shown one update later";
    frames();
    EXPECT_EQ(second_hand(), 1);
    frames(1080 - 19);  // one minute of updates in all
    EXPECT_EQ(second_hand(), 59);
    EXPECT_EQ(minute_index(), 10) << "one numeral a minute";
    frames();
    EXPECT_EQ(second_hand(), 60);
    // One full turn: the host carries the hand on past its table's 30.
    const auto& hand = state(GetParam(), 5);
    EXPECT_NEAR(hand.angle - sim::bearing_from_pivot({155, 155}, 163, 37),
                2 * (sim::bearing_from_pivot({155, 155}, 163, 292) -
                     sim::bearing_from_pivot({155, 155}, 163, 37)),
                1e-9);
}

TEST_P(PanelClock, StopHoldsTheHandsAndTheNextPressResets) {
    press();
    frames(450);
    press();  // stopped at 450 ticks
    frames(100);
    EXPECT_EQ(second_hand(), 24);
    EXPECT_EQ(minute_index(), 4);
    press();  // reset
    frames();
    EXPECT_EQ(second_hand(), 0);
    EXPECT_EQ(minute_index(), 0);
    press();  // and a new run starts from nothing
    frames(20);
    EXPECT_EQ(second_hand(), 1);
}

TEST_P(PanelClock, ThreePressesReturnToReset) {
    press();
    frames(40);
    press();
    press();
    frames();
    EXPECT_EQ(second_hand(), 0);
    EXPECT_EQ(minute_index(), 0);
    // Only the left button on the button counts.
    EXPECT_FALSE(host->click(*host->gauge(GetParam()), 290, 30, sim::Button::Right));
    EXPECT_FALSE(host->click(*host->gauge(GetParam()), 150, 150, sim::Button::Left));
}

TEST_P(PanelClock, HourHandShowsTheTwelveHourDial) {
    struct Case {
        double hours, minutes, shown;
    } cases[] = {{13, 30, 1.5}, {12, 0, 12}, {0, 0, 0}, {23, 59, 11 + 59 / 60.0}, {9, 45, 9.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes);
        world().set(0x6, c.hours);
        world().set(0x7, c.minutes);
        frames();
        EXPECT_FLOAT_EQ(hour_hand(), static_cast<float>(c.shown));
    }
    // 12 o'clock after a full turn: the hand is carried past 9 at the last segment's rate.
    world().set(0x6, 12);
    world().set(0x7, 0);
    frames();
    const double at_nine = sim::bearing_from_pivot({155, 155}, 35, 162);
    const double at_six = sim::bearing_from_pivot({155, 155}, 163, 291);
    EXPECT_NEAR(state(GetParam(), 3).angle, at_nine + (at_nine - at_six), 1e-9);
}

TEST_P(PanelClock, HoursBeyondAnyFloatStopAtItsEnd) {
    // The world ignores a time of no number but takes a huge one; the hand's float saturates.
    world().add_frame_rule([](sim::World& w, double) { w.set(0x6, 1e300); });
    frames();
    EXPECT_FLOAT_EQ(hour_hand(), std::numeric_limits<float>::max());
}

TEST_P(PanelClock, MinuteHandFollowsTheTimeOfDay) {
    world().set(0x6, 10);
    world().set(0x7, 15);
    frames();
    EXPECT_EQ(state(GetParam(), 4).value, 15);
    frames(18 * 60 - 2);
    EXPECT_EQ(state(GetParam(), 4).value, 15) << "the minute hand steps a whole minute";
    frames();
    EXPECT_EQ(state(GetParam(), 4).value, 16);
    EXPECT_FLOAT_EQ(hour_hand(), 10 + 16 / 60.0f);
}

INSTANTIATE_TEST_SUITE_P(BothClocks, PanelClock,
                         ::testing::Values("pelk_clock_capt", "pelk_clock_fo"));

TEST(PanelClocks, EachKeepsItsOwnChronograph) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    std::string error;
    sim::GaugeInstance* capt = host.add_gauge("pelk_clock_capt", "pelk_clock_capt", "c", &error);
    sim::GaugeInstance* fo = host.add_gauge("pelk_clock_fo", "pelk_clock_fo", "f", &error);
    ASSERT_NE(capt, nullptr) << error;
    ASSERT_NE(fo, nullptr) << error;
    host.run_frame();
    host.click(*capt, 290, 30, sim::Button::Left);
    for (int i = 0; i < 40; ++i) host.run_frame();
    EXPECT_EQ(capt->states[5].value, 2);
    EXPECT_EQ(fo->states[5].value, 0);
}

// ---- speed booklets ----------------------------------------------------------------------------

struct BookletCase {
    const char* module;
    int32_t takeoff_page;
    int fields;
    int flaps15_depth;  // the first flaps-15 field, V1
    int landing_offset; // a field below the flaps columns: its depth less the three-column one's
};
void PrintTo(const BookletCase& b, std::ostream* os) { *os << b.module; }

constexpr BookletCase kBooklets[] = {
    {"pelk_spdbook", 0x1500, 38, 11, 0},
    {"pelk_spdbook_21", 0x1600, 34, 7, -4},
};

class SpeedBooklet : public GeneratedPanel, public ::testing::WithParamInterface<BookletCase> {
  protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        place_generated(GetParam().module);
        frames();  // the first draw zeroes the weight
    }
    const char* id() { return GetParam().module; }
    void weigh(uint32_t kg) {
        host->keep_named("weight", kg);
        frames();
    }
    void turn_page() { ASSERT_TRUE(host->click(*host->gauge(id()), 50, 40, sim::Button::Left)); }
    // The text of a field, or "hidden".
    std::string field(int depth) {
        const sim::ElementState& s = state(id(), depth);
        return s.drawn ? s.text : "hidden";
    }
    // A field below the flaps columns: four depths higher on the two-column booklet.
    int shifted(int depth) { return depth + GetParam().landing_offset; }
};

TEST_P(SpeedBooklet, RecordsFollowTheDataSheet) {
    sim::GaugeInstance& g = *host->gauge(id());
    ASSERT_EQ(g.chain.size(), static_cast<size_t>(GetParam().fields + 2));
    EXPECT_EQ(g.chain[0]->bitmap_id, 0x100);
    EXPECT_EQ(g.chain[1]->bitmap_id, GetParam().takeoff_page);
    for (size_t depth = 2; depth < g.chain.size(); ++depth) {
        auto* s = reinterpret_cast<StringElement*>(g.chain[depth]);
        SCOPED_TRACE(depth);
        EXPECT_EQ(s->header.kind, KindString);
        EXPECT_STREQ(s->font, "Arial");
        EXPECT_EQ(s->font_weight, 600u);
        EXPECT_EQ(s->foreground, 0x0F0F0Fu);
        EXPECT_EQ(s->draw_flags, 0u);
        EXPECT_EQ(s->header.position.x + s->size.width, 330) << "every box reaches to x 330";
    }
    const Element* flaps15 = g.chain[static_cast<size_t>(GetParam().flaps15_depth)];
    EXPECT_EQ(flaps15->position.x, GetParam().fields == 38 ? 256 : 189);
    EXPECT_EQ(flaps15->position.y, 97);
}

TEST_P(SpeedBooklet, SpeedsAreStraightLinesInTheWeight) {
    const int f15 = GetParam().flaps15_depth;
    struct Case {
        uint32_t kg;
        std::vector<std::pair<int, std::string>> takeoff, landing;
    } cases[] = {
        {30000,
         {{2, "30"}, {6, "130"}, {f15 + 3, "112"}, {shifted(19), "0.70"}},
         {{shifted(20), "30"}, {shifted(21), "178"}, {shifted(22), "188"}, {shifted(23), "198"}}},
        {45000,
         {{6, "155"}, {f15, "122"}, {f15 + 3, "133"},
          {shifted(17), "198"}, {shifted(18), "278"}, {shifted(19), "0.73"}},
         {{shifted(21), "214"}, {shifted(24), "214"}, {shifted(28), "176"}, {shifted(34), "131"},
          {shifted(39), "136"}}},
        {0,  // the lines carried on below 30 000 kg
         {{2, "0"}, {6, "79"}, {shifted(18), "207"}, {shifted(19), "0.64"}},
         {{shifted(20), "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kg);
        weigh(c.kg);
        for (const auto& [depth, text] : c.takeoff) EXPECT_EQ(field(depth), text) << depth;
        turn_page();
        frames();
        for (const auto& [depth, text] : c.landing) EXPECT_EQ(field(depth), text) << depth;
        turn_page();
        frames();
    }
}

TEST_P(SpeedBooklet, WeightLimitsEmptyTheFlapsColumns) {
    const int f15 = GetParam().flaps15_depth;
    struct Case {
        uint32_t kg;
        bool flaps0_v1_vr, flaps15;
    } cases[] = {
        {48000, false, true}, {48001, true, true}, {49999, true, true}, {50000, true, false},
        {0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kg);
        weigh(c.kg);
        for (int depth : {3, 4, 5}) EXPECT_EQ(field(depth) != "hidden", c.flaps0_v1_vr) << depth;
        EXPECT_NE(field(6), "hidden") << "flaps-0 V2 shows at every weight";
        for (int depth = f15; depth < f15 + 4; ++depth) {
            EXPECT_EQ(field(depth) != "hidden", c.flaps15) << depth;
        }
    }
    weigh(48000);
    EXPECT_EQ(field(6), "160");
}

TEST_P(SpeedBooklet, CornerClickTurnsThePage) {
    weigh(45000);
    const int last = GetParam().fields + 1;
    EXPECT_EQ(state(id(), 1).icon_state, 0);
    EXPECT_NE(field(2), "hidden");
    EXPECT_EQ(field(last), "hidden");
    turn_page();
    frames();
    EXPECT_EQ(state(id(), 1).icon_state, 1);
    EXPECT_EQ(state(id(), 1).bitmap_id, GetParam().takeoff_page + 1);
    EXPECT_EQ(field(2), "hidden");
    EXPECT_EQ(field(last), "136");
    turn_page();
    frames();
    EXPECT_EQ(state(id(), 1).icon_state, 0);
    // Elsewhere on the page, or with the right button, nothing turns.
    EXPECT_FALSE(host->click(*host->gauge(id()), 200, 200, sim::Button::Left));
    EXPECT_FALSE(host->click(*host->gauge(id()), 50, 40, sim::Button::Right));
    frames();
    EXPECT_EQ(state(id(), 1).icon_state, 0);
}

// "%.0f" and "%.2f" round a value that lies exactly half way to the even neighbour, alike in
// both builds: 48.5 t prints 48, Mach 1.125 prints 1.12.
TEST_P(SpeedBooklet, ExactHalvesPrintAlikeInBothBuilds) {
    struct Case {
        uint32_t kg;
        const char* tonnes;
        const char* mach;
    } cases[] = {{48500, "48", "0.74"}, {49500, "50", "0.74"}, {47499, "47", "0.73"},
                 {242500, "242", "1.12"}, {117500, "118", "0.88"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kg);
        weigh(c.kg);
        EXPECT_EQ(field(2), c.tonnes);
        EXPECT_EQ(field(shifted(19)), c.mach);
    }
}

TEST_P(SpeedBooklet, HugeWeightsPrintWithinTheirBoxes) {
    weigh(0xFFFFFFFF);
    // 4 294 967 t; the fastest line gives some ten million knots, which still fits.
    EXPECT_EQ(field(2), "4294967");
    turn_page();
    frames();
    EXPECT_EQ(field(shifted(21)), std::to_string(static_cast<int32_t>(
                                      ((4294967295.0 - 30000) * 2.455) / 1000 + 178)));
}

INSTANTIATE_TEST_SUITE_P(BothBooklets, SpeedBooklet, ::testing::ValuesIn(kBooklets),
                         [](const auto& info) { return std::string(info.param.module); });


// Each booklet on a host of its own, so that the module is loaded afresh.
TEST(SpeedBooklets, FirstDrawZeroesThePublishedWeight) {
    for (const BookletCase& b : kBooklets) {
        SCOPED_TRACE(b.module);
        std::string error;
        {
            sim::Host host({test::gauges_dir(), test::sim_folder()});
            host.set_named("weight", 45000);
            ASSERT_NE(host.add_gauge(b.module, b.module, "book", &error), nullptr) << error;
            host.run_frame();
            uint32_t weight = 1;
            ASSERT_TRUE(host.named("weight", &weight));
            EXPECT_EQ(weight, 0u);
        }
        // Without any publisher the booklet reads no weight and writes nothing.
        sim::Host alone({test::gauges_dir(), test::sim_folder()});
        ASSERT_NE(alone.add_gauge(b.module, b.module, "book", &error), nullptr) << error;
        alone.run_frame();
        EXPECT_EQ(alone.gauge("book")->states[6].text, "0") << "the first draw's reset";
        alone.run_frame();
        uint32_t weight = 1;
        EXPECT_FALSE(alone.named("weight", &weight));
        EXPECT_EQ(alone.gauge("book")->states[6].text, "79") << "the weight reads 0";
    }
}

// ---- the bundled demo's section ----------------------------------------------------------------

using test::DemoSection;

TEST_F(DemoSection, AirspeedReferencesSetAndTheMachDiscTurnsInAbove250Knots) {
    EXPECT_EQ(count("flight: first officer", {"\"gauge\":\"ias\",", "\"depth\":3", "\"value\":146,"}), 1);
    EXPECT_EQ(count("flight: first officer", {"\"gauge\":\"ias2\"", "\"depth\":3", "\"value\":113,"}), 1);
    EXPECT_EQ(count("flight: climbing", {"\"gauge\":\"ias\",", "\"kind\":\"sprite\"", "\"rotation\":0}"}), 1);
    EXPECT_EQ(count("flight: climbing", {"\"gauge\":\"ias\",", "\"kind\":\"sprite\"", "\"rotation\":20.9"}), 1);
}

TEST_F(DemoSection, BookletAtTwoWeightsOnBothPages) {
    EXPECT_EQ(count("flight: the booklet at 45 t", {"\"pelk_spdbook\",\"texts\":[\"45\",\"134\""}), 1);
    EXPECT_EQ(count("flight: the landing page", {"\"pelk_spdbook\",\"texts\":[\"45\",\"214\""}), 1);
    EXPECT_EQ(count("flight: 52 t", {"\"pelk_spdbook\",\"texts\":[\"52\",\"157\""}), 1);
    EXPECT_EQ(count("flight: 52 t", {"\"pelk_spdbook_21\",\"texts\":[\"52\",\"157\",\"152\",\"160\",\"167\",\"160\""}), 1);
}

TEST_F(DemoSection, ChronographStartsStopsAndResets) {
    EXPECT_EQ(count("flight: chronograph stopped", {"pelk_clock_capt", "\"depth\":5", "\"value\":4,"}), 1);
    EXPECT_EQ(count("flight: chronograph reset", {"pelk_clock_capt", "\"depth\":5", "\"value\":0,"}), 1);
    EXPECT_EQ(count("flight: chronograph reset", {"pelk_clock_capt", "\"depth\":3", "\"value\":10.7,"}), 1);
}

}  // namespace
