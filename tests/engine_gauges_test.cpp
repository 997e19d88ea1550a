// The engine stack of the main module: the EPR gauges with their reference, the N1 and N2
// gauges, oil pressure and quantity with their rate-limited needles, and exhaust temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated_panel.h"

namespace {

using test::GeneratedPanel;

constexpr uint32_t kTemperature = 0x15E;
constexpr uint32_t kPower = 0x16C;
// Token 0x15E x 256 is the temperature term: 15 degrees.
constexpr double kAt15Degrees = 15.0 / 256;

struct EprWiring {
    const char* gauge;
    uint32_t n1_token;
    uint32_t other_n1_token;
    double knob_low_value;
};
void PrintTo(const EprWiring& w, std::ostream* os) { *os << w.gauge; }

constexpr EprWiring kEprGauges[] = {
    {"epr1", 0x272, 0x285, 80.8},
    {"epr2", 0x285, 0x272, 80},
};

enum EprDepth { Dial, FirstDigit, SecondDigit, ThirdDigit, KnobPointer, ReferencePointer, Ratio };

class EprGauge : public GeneratedPanel, public ::testing::WithParamInterface<EprWiring> {
protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        gauge = &place("tavel", GetParam().gauge);
        world().set(kTemperature, kAt15Degrees);
    }
    double ratio_at(double n1) {
        world().set(GetParam().n1_token, n1);
        frames(1);
        return state(GetParam().gauge, Ratio).value;
    }
    void knob(sim::Button button) { host->click(*gauge, 300, 320, button); }
    // What the window and both pointers show now, without a frame in between.
    std::vector<double> reference_shown() {
        return {element_value(*gauge, FirstDigit), element_value(*gauge, SecondDigit),
                element_value(*gauge, ThirdDigit), element_value(*gauge, KnobPointer),
                element_value(*gauge, ReferencePointer)};
    }
    sim::GaugeInstance* gauge = nullptr;
};

TEST_P(EprGauge, RatioFollowsTheTwoSegmentsAndStopsAtTheDialsEnds) {
    const struct {
        double n1, ratio;
    } cases[] = {
        {0, 1.0},         // far below 1 on the lower segment: the bottom stop
        {70, 1.3644281},  // the upper segment gives 1.1428 here: the lower one is read
        {79.95, 1.5},     // where the upper segment starts
        {90, 1.8607950},  {100, 2.2197950},
        {106, 2.4},       // 2.435 on the upper segment: the top stop
        {115, 2.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n1);
        EXPECT_NEAR(ratio_at(c.n1), c.ratio, 2e-7);
    }
    // No number, or one far beyond any N1: the needle at a stop, never a NaN or a wild float.
    EXPECT_EQ(ratio_at(std::nan("")), 1.0);
    EXPECT_EQ(ratio_at(1e300), 2.4);
    EXPECT_EQ(ratio_at(-1e300), 1.0);
    // Warmer air moves the segments to higher N1: at 40 degrees N1 90 gives less.
    world().set(kTemperature, 40.0 / 256);
    EXPECT_NEAR(ratio_at(90), 1.7261700, 2e-7);
    // The other engine's N1 moves nothing here.
    world().set(GetParam().other_n1_token, 100);
    EXPECT_NEAR(ratio_at(90), 1.7261700, 2e-7);
}

// The segment choice looks at the upper value as stored, a 32-bit float, against 1.49 in
// double precision: an upper value a hair below 1.49 stores as the float nearest 1.49,
// 1.4900000095, and keeps the upper segment; one a float step lower takes the lower segment.
TEST_P(EprGauge, SegmentChoiceComparesTheStoredUpperValue) {
    EXPECT_NEAR(ratio_at(79.671448), 1.4900000095, 1e-9);  // upper: 1.4899999832 before storing
    EXPECT_NEAR(ratio_at(79.67144), 1.4983776, 1e-6);      // lower: upper stored as 1.4899997
}

TEST_P(EprGauge, ReferenceStartsAt202AndClicksMoveItByOne) {
    frames(1);
    EXPECT_EQ(reference_shown(), (std::vector<double>{2, 0, 2, 202, 202}));
    knob(sim::Button::Left);
    knob(sim::Button::Left);
    knob(sim::Button::Right);
    frames(1);
    EXPECT_EQ(reference_shown(), (std::vector<double>{2, 0, 3, 203, 203}));
    EXPECT_DOUBLE_EQ(state(GetParam().gauge, FirstDigit).fraction_y, 7.0 / 9);  // 9 at the top
    // Outside the knob nothing happens.
    host->click(*gauge, 100, 100, sim::Button::Left);
    frames(1);
    EXPECT_EQ(element_value(*gauge, ReferencePointer), 203);
}

TEST_P(EprGauge, ReferenceIsHeldWithin80And240AtTheNextFrame) {
    for (int i = 0; i < 38; ++i) knob(sim::Button::Left);
    frames(1);
    EXPECT_EQ(element_value(*gauge, ReferencePointer), 240);
    knob(sim::Button::Left);
    EXPECT_EQ(reference_shown(), (std::vector<double>{2, 4, 1, 241, 241}));  // until the frame
    frames(1);
    EXPECT_EQ(reference_shown(), (std::vector<double>{2, 4, 0, 240, 240}));
    for (int i = 0; i < 160; ++i) knob(sim::Button::Right);
    frames(1);
    EXPECT_EQ(element_value(*gauge, ReferencePointer), 80);
    knob(sim::Button::Right);
    EXPECT_EQ(reference_shown(), (std::vector<double>{0, 7, 9, 79, 79}));
    frames(1);
    EXPECT_EQ(reference_shown(), (std::vector<double>{0, 8, 0, 80, 80}));
}

TEST_P(EprGauge, PointersShareTheRatioScaleAndTheKnobHasItsOwn) {
    auto* knob_needle = reinterpret_cast<NeedleElement*>(gauge->chain[KnobPointer]);
    auto* bug = reinterpret_cast<NeedleElement*>(gauge->chain[ReferencePointer]);
    auto* ratio = reinterpret_cast<NeedleElement*>(gauge->chain[Ratio]);
    EXPECT_EQ(knob_needle->points[0].value, GetParam().knob_low_value);
    EXPECT_EQ(knob_needle->points[1].value, 240);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bug->points[i].x, ratio->points[i].x);
        EXPECT_EQ(bug->points[i].y, ratio->points[i].y);
        EXPECT_DOUBLE_EQ(bug->points[i].value, ratio->points[i].value * 100);
    }
    // The reference at 202 and the ratio at 2.02 point the same way.
    world().set(GetParam().n1_token, 79.95 + (2.02 - 1.5) / 0.0359);
    frames(40);
    EXPECT_NEAR(state(GetParam().gauge, ReferencePointer).angle,
                state(GetParam().gauge, Ratio).angle, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, EprGauge, ::testing::ValuesIn(kEprGauges),
                         [](const auto& info) { return std::string(info.param.gauge); });

// ---- N1 and N2 ------------------------------------------------------------------------------

struct RpmWiring {
    const char* gauge;
    uint32_t token;
    int32_t dial;
};
void PrintTo(const RpmWiring& w, std::ostream* os) { *os << w.gauge; }

constexpr RpmWiring kRpmGauges[] = {
    {"n11", 0x272, 0x10F5}, {"n12", 0x285, 0x10F5}, {"n21", 0x273, 0x10F4}, {"n22", 0x286, 0x10F4},
};

class RpmGauge : public GeneratedPanel, public ::testing::WithParamInterface<RpmWiring> {};

// The units dial's 100 points repeat its ten marks: value v points at the mark of v mod 10.
TEST_P(RpmGauge, UnitsDialTableRepeatsItsTenMarks) {
    sim::GaugeInstance& g = place("tavel", GetParam().gauge);
    EXPECT_EQ(g.chain[0]->bitmap_id, GetParam().dial);
    const auto* units = reinterpret_cast<NeedleElement*>(g.chain[1]);
    ASSERT_EQ(units->point_count, 100u);
    const PixPoint marks[10] = {{114, 73}, {129, 78},  {136, 92}, {136, 107}, {129, 118},
                                {114, 121}, {101, 117}, {94, 105}, {94, 92},   {96, 73}};
    for (uint32_t v = 0; v < 100; ++v) {
        EXPECT_EQ(units->points[v].value, v);
        EXPECT_EQ(units->points[v].x, marks[v % 10].x) << v;
        EXPECT_EQ(units->points[v].y, marks[v % 10].y) << v;
    }
    const auto* whole = reinterpret_cast<NeedleElement*>(g.chain[2]);
    EXPECT_EQ(whole->source.token, GetParam().token);
    EXPECT_EQ(whole->callback.of_element, nullptr);
}

TEST_P(RpmGauge, BothPointersShowTheTokensPercent) {
    place("tavel", GetParam().gauge);
    world().set(GetParam().token, 57.3);
    frames(1);
    const sim::ElementState& units = state(GetParam().gauge, 1);
    const sim::ElementState& whole = state(GetParam().gauge, 2);
    EXPECT_DOUBLE_EQ(units.value, 57.3);
    EXPECT_DOUBLE_EQ(whole.value, 57.3);
    // The small pointer lies between the marks of 7 (253.3 degrees) and 8 (289.3), five and a
    // half turns on; the long one 57.3/108 of its way round from 0.
    const double seven = 5 * 360 + 253.3, eight = 5 * 360 + 289.3;
    EXPECT_GT(units.angle, seven);
    EXPECT_LT(units.angle, eight);
    EXPECT_NEAR(units.angle, seven + 0.3 * (eight - seven), 0.2);
}

INSTANTIATE_TEST_SUITE_P(FourGauges, RpmGauge, ::testing::ValuesIn(kRpmGauges),
                         [](const auto& info) { return std::string(info.param.gauge); });

// ---- oil and exhaust temperature -------------------------------------------------------------

struct OilWiring {
    const char* pressure_gauge;
    const char* quantity_gauge;
    const char* egt_gauge;
    uint32_t pressure_token;
    uint32_t n2_token;
    uint32_t egt_token;
};
void PrintTo(const OilWiring& w, std::ostream* os) { *os << w.pressure_gauge; }

constexpr OilWiring kOilGauges[] = {
    {"oilp1", "oilq1", "egt1", 0x94, 0x273, 0x90},
    {"oilp2", "oilq2", "egt2", 0xB7, 0x286, 0xB3},
};

class OilGauges : public GeneratedPanel, public ::testing::WithParamInterface<OilWiring> {
protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        place("tavel", GetParam().pressure_gauge);
        place("tavel", GetParam().quantity_gauge);
        world().set(kPower, 1);
    }
    // The pressure needle's values over n frames.
    std::vector<double> pressure_over(int n) {
        std::vector<double> seen;
        for (int i = 0; i < n; ++i) {
            frames(1);
            seen.push_back(state(GetParam().pressure_gauge, 1).value);
        }
        return seen;
    }
    double pressure() { return state(GetParam().pressure_gauge, 1).value; }
    double quantity() { return state(GetParam().quantity_gauge, 1).value; }
};

TEST_P(OilGauges, PressureClimbs150ADrawOnceTheEngineTurnsAbove20Percent) {
    world().set(GetParam().pressure_token, 2900);
    world().set(GetParam().n2_token, 10);  // below 20: the input is the target
    EXPECT_EQ(pressure_over(3), (std::vector<double>{150, 300, 450}));
    frames(30);
    EXPECT_EQ(pressure(), 2850);  // from below: stops less than 150 short
    world().set(GetParam().n2_token, 20);  // exactly 20: the target stays
    frames(3);
    EXPECT_EQ(pressure(), 2850);
    world().set(GetParam().n2_token, 25);
    EXPECT_EQ(pressure_over(2), (std::vector<double>{3000, 3150}));
    frames(100);
    EXPECT_EQ(pressure(), 16350);  // between 16234 and 16383, the table's top point
    // Above 20 percent the input no longer matters, even at full scale or beyond.
    world().set(GetParam().pressure_token, 20000);
    frames(3);
    EXPECT_EQ(pressure(), 16350);
}

TEST_P(OilGauges, PressureComesDownToTheInputFromAbove) {
    world().set(GetParam().n2_token, 30);
    frames(120);
    ASSERT_EQ(pressure(), 16350);
    world().set(GetParam().n2_token, 5);
    world().set(GetParam().pressure_token, 5000);
    frames(200);
    EXPECT_EQ(pressure(), 4950);  // from above: at the target or less than 150 below it
    world().set(GetParam().pressure_token, 4800);
    frames(200);
    EXPECT_EQ(pressure(), 4800);
}

TEST_P(OilGauges, QuantityReadsFullAbove7AndBothFallWithThePower) {
    struct {
        double input, target;
    } cases[] = {{7, 12600}, {8, 15600}, {7.01, 15600}, {0, 12600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        world().set(0x03, c.input);
        frames(200);
        EXPECT_EQ(quantity(), c.target);  // both targets are whole steps of 150 from 0
    }
    world().set(GetParam().n2_token, 30);
    frames(200);
    world().set(kPower, 0);
    frames(1);
    EXPECT_EQ(pressure(), 16350 - 150);
    EXPECT_EQ(quantity(), 12600 - 150);
    frames(200);
    EXPECT_EQ(pressure(), 0);
    EXPECT_EQ(quantity(), 0);
}

TEST_P(OilGauges, ExhaustTemperatureShowsThreeQuartersOfItsInput) {
    place("tavel", GetParam().egt_gauge);
    world().set(GetParam().egt_token, 8000);
    frames(60);
    const sim::ElementState& egt = state(GetParam().egt_gauge, 1);
    EXPECT_DOUBLE_EQ(egt.value, 6000);
    auto* needle = reinterpret_cast<NeedleElement*>(host->gauge(GetParam().egt_gauge)->chain[1]);
    const double from = needle->points[0].host_angle, to = needle->points[1].host_angle;
    EXPECT_NEAR((egt.angle - from) / (to - from), 6000.0 / 16383, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, OilGauges, ::testing::ValuesIn(kOilGauges),
                         [](const auto& info) { return std::string(info.param.pressure_gauge); });

// ---- the bundled demo -------------------------------------------------------------------------

// The demo's engine stack section: the lines printed after each of its notes.
std::map<std::string, std::vector<std::string>> demo_steps() {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    std::string out;
    EXPECT_TRUE(test::run_demo(host, &out));
    std::map<std::string, std::vector<std::string>> steps;
    std::istringstream lines(out);
    std::string line, note;
    while (std::getline(lines, line)) {
        const std::string section = "\"note\":\"engine stack: ";
        const size_t at = line.find(section);
        if (at != std::string::npos) {
            note = line.substr(at + section.size(), 20);
        } else if (line.find("\"note\"") != std::string::npos) {
            note.clear();
        } else if (!note.empty()) {
            steps[note].push_back(line);
        }
    }
    return steps;
}

int lines_with(const std::vector<std::string>& lines, std::initializer_list<const char*> texts) {
    int n = 0;
    for (const std::string& l : lines) {
        bool all = true;
        for (const char* t : texts) all = all && l.find(t) != std::string::npos;
        n += all;
    }
    return n;
}

TEST(DemoScenario, RunsTheEngineStackUpAndThroughItsControls) {
    auto steps = demo_steps();
    const auto& run_up = steps["thrust levers to 90 "];
    EXPECT_EQ(lines_with(run_up, {"\"token\":\"0x272\",\"value\":92.2"}), 1);
    EXPECT_EQ(lines_with(run_up, {"\"token\":\"0x285\",\"value\":92.2"}), 1);
    // Both ratio needles well up the dial, together (the ratio also follows the air's temperature,
    // which the flight before this section leaves as it is).
    std::vector<double> ratios;
    for (const std::string& l : run_up) {
        if (l.find("\"depth\":6,\"kind\":\"needle\",\"bitmap\":\"0x10BB\"") == std::string::npos) continue;
        ratios.push_back(std::stod(l.substr(l.find("\"value\":") + 8)));
    }
    ASSERT_EQ(ratios.size(), 2u) << "epr1 and epr2";
    EXPECT_EQ(ratios[0], ratios[1]);
    EXPECT_GT(ratios[0], 1.9);
    EXPECT_LT(ratios[0], 2.2);
    const auto& reference = steps["EPR reference set wi"];
    EXPECT_EQ(lines_with(reference, {"\"gauge\":\"epr1\",\"depth\":5", "\"value\":205"}), 1);
    EXPECT_EQ(lines_with(reference, {"\"gauge\":\"epr2\",\"depth\":5", "\"value\":199"}), 1);
    const auto& ratings = steps["rating panel TO, the"];
    for (const char* lit : {"\"bitmap\":\"0x1101\"", "\"bitmap\":\"0x1401\"", "\"bitmap\":\"0x1501\""}) {
        EXPECT_EQ(lines_with(ratings, {lit, "\"state\":1"}), 1) << lit;
    }
    const auto& test = steps["TEST pressed twice: "];
    EXPECT_EQ(lines_with(test, {"\"depth\":11", "\"value\":2,"}), 1) << "RAT 12 while on";
    EXPECT_EQ(lines_with(test, {"\"depth\":9", "\"value\":4,"}), 2) << "2.04 on and after";
    EXPECT_EQ(lines_with(steps["wing anti-ice on, cr"], {"\"bitmap\":\"0x3301\"", "\"state\":1"}), 1)
        << "NO MODE";
    const auto& power = steps["instrument power los"];
    EXPECT_EQ(lines_with(power, {"\"bitmap\":\"0x3201\"", "\"state\":1"}), 1) << "red flags";
    EXPECT_EQ(lines_with(power, {"\"gauge\":\"oilp1\"", "\"value\":0,"}), 1) << "oil fallen";
}

}  // namespace
