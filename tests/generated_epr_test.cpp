// The generated EPR gauges: the same two segments as the main panel's, a needle that runs on to
// 2.6, and a target kept as a 32-bit float, whose steps of 0.01 show in the window as the
// truncated thousandths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generated_panel.h"

namespace {

using test::GeneratedPanel;

struct EprModule {
    const char* module;
    uint32_t n1_token;
    uint32_t other_n1_token;
    int32_t target_index, ratio_needle, first_strip;
    PixPoint increase, decrease;  // a point inside each area
};
void PrintTo(const EprModule& m, std::ostream* os) { *os << m.module; }

constexpr EprModule kEprModules[] = {
    {"pelk_epr1", 0x272, 0x285, 0x1300, 0x1400, 0x1800, {185, 180}, {160, 180}},
    {"pelk_epr2", 0x285, 0x272, 0x1400, 0x1300, 0x1500, {185, 180}, {160, 180}},
};

enum Depth { Dial, TargetIndex, Thousands, Hundreds, Tens, RatioNeedle };

class GeneratedEpr : public GeneratedPanel, public ::testing::WithParamInterface<EprModule> {
protected:
    void SetUp() override {
        GeneratedPanel::SetUp();
        gauge = &place_generated(GetParam().module);
        world().set(0x15E, 15.0 / 256);
        frames(1);  // the first draw sets the target to 2.00
    }
    double ratio_at(double n1) {
        world().set(GetParam().n1_token, n1);
        frames(1);
        return state(GetParam().module, RatioNeedle).value;
    }
    void step(bool up, int times) {
        const PixPoint at = up ? GetParam().increase : GetParam().decrease;
        for (int i = 0; i < times; ++i) host->click(*gauge, at.x, at.y, sim::Button::Left);
        frames(1);
    }
    double target() { return state(GetParam().module, TargetIndex).value; }
    std::vector<double> window() {
        return {state(GetParam().module, Thousands).value, state(GetParam().module, Hundreds).value,
                state(GetParam().module, Tens).value};
    }
    sim::GaugeInstance* gauge = nullptr;
};

TEST_P(GeneratedEpr, CarriesItsEnginesPictures) {
    const EprModule& m = GetParam();
    ASSERT_EQ(gauge->chain.size(), 6u);
    EXPECT_EQ(gauge->chain[TargetIndex]->bitmap_id, m.target_index);
    EXPECT_EQ(gauge->chain[RatioNeedle]->bitmap_id, m.ratio_needle);
    EXPECT_EQ(gauge->chain[Thousands]->bitmap_id, m.first_strip);
    EXPECT_EQ(gauge->chain[Hundreds]->bitmap_id, 0x100);
    EXPECT_EQ(gauge->chain[Tens]->bitmap_id, 0x1600);
    for (Element* e : gauge->chain) EXPECT_EQ(e->image_flags, 0x4083u);
    EXPECT_EQ(element_value(*gauge, Thousands), 2);
}

TEST_P(GeneratedEpr, RatioFollowsTheTwoSegmentsUpTo26) {
    const struct {
        double n1, ratio;
    } cases[] = {
        {0, 1.0},          {70, 1.3644281},  // the upper segment's 1.1428 is not used
        {90, 1.8607950},   {100, 2.2197950},
        {106, 2.4351950},  // above the target's 2.4 and shown as it is
        {115, 2.6},        // 2.758: the needle's stop
        {79.671448, 1.4900000095},  // upper 1.4899999832 stores as the float nearest 1.49
        {79.67144, 1.4983776},      // a float step lower: the lower segment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n1);
        EXPECT_NEAR(ratio_at(c.n1), c.ratio, 2e-7);
    }
    world().set(GetParam().other_n1_token, 100);
    EXPECT_NEAR(ratio_at(90), 1.8607950, 2e-7);
    // No number, or one far beyond any N1: the needle at a stop, the window untouched.
    EXPECT_EQ(ratio_at(std::nan("")), 1.0);
    EXPECT_EQ(ratio_at(1e300), 2.6);
    world().set(0x15E, -1e300);
    EXPECT_EQ(ratio_at(90), 2.6);
    EXPECT_EQ(window(), (std::vector<double>{2, 0, 0}));
}

// The target's float steps, as the window and the index show them.
TEST_P(GeneratedEpr, TargetStepsAsA32BitFloat) {
    EXPECT_EQ(target(), 2.0);
    EXPECT_EQ(window(), (std::vector<double>{2, 0, 0}));
    step(true, 1);
    EXPECT_EQ(target(), static_cast<double>(2.0099999f));  // the float nearest 2.01
    EXPECT_EQ(window(), (std::vector<double>{2, 0, 0}));  // 2009 thousandths
    step(true, 4);
    EXPECT_EQ(target(), static_cast<double>(2.0499999f));
    EXPECT_EQ(window(), (std::vector<double>{2, 0, 4}));
    step(true, 35);  // 40 steps from 2.00 stop just short of 2.4 ...
    EXPECT_EQ(target(), static_cast<double>(2.3999996f));
    step(true, 1);  // ... so a 41st is taken
    EXPECT_EQ(target(), 2.4);  // the index stops at 2.4
    EXPECT_EQ(window(), (std::vector<double>{2, 4, 0}));  // 2409 thousandths
    step(true, 5);
    EXPECT_EQ(window(), (std::vector<double>{2, 4, 0}));
    step(false, 1);
    EXPECT_EQ(target(), static_cast<double>(2.3999996f));
}

TEST_P(GeneratedEpr, A101stDecreaseGoesBelow1) {
    step(false, 100);
    EXPECT_NEAR(target(), 1.0, 2e-6);
    step(false, 1);
    EXPECT_EQ(target(), 1.0);  // the index's stop; the target itself is 0.9900010
    EXPECT_EQ(window(), (std::vector<double>{0, 9, 9}));
    step(false, 3);
    EXPECT_EQ(window(), (std::vector<double>{0, 9, 9}));
    step(true, 1);  // 0.9900010 + 0.01 lands just above 1
    EXPECT_EQ(window(), (std::vector<double>{1, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, GeneratedEpr, ::testing::ValuesIn(kEprModules),
                         [](const auto& info) { return std::string(info.param.module); });

}  // namespace
