// The traffic alert and vertical-speed display: the needle's feet per minute from the token,
// the pins at the ends of the scale, where the host points it, and its failure.
#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "sim/evaluation.h"

namespace {

// Each test sets the vertical speed token or the failure state in the world, runs frames and reads
// the needle's element state back. The needle's value and its angle are checked apart: the value
// reaches the new reading within one frames() call, while the angle turns toward its mark by at
// most six degrees a frame. Tests of a moved needle's angle therefore run dozens of frames before
// comparing it with a bearing worked out from pixel positions around kPivot.
constexpr uint32_t kVerticalSpeed = 0x41;
constexpr int kNeedle = 1;
constexpr PixPoint kPivot = {214, 218};

// The token value (metres per second x 256) for a vertical speed in feet per minute.
double token_for_fpm(double fpm) { return fpm / 60 * 0.3048484 * 256; }

class Torv : public test::Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        place("torv", "torv");
    }
    const sim::ElementState& needle() { return state("torv", kNeedle); }
    double shown_after(double token) {
        world().set(kVerticalSpeed, token);
        frames();
        return needle().value;
    }
};

TEST_F(Torv, NeedleShowsFeetPerMinutePinnedAtTheEndsOfTheScale) {
    struct Case {
        double token;
        double fpm;
    } cases[] = {
        {0, 0},
        {256 * 0.3048484 * 100 / 60, 100},  // about 130.06
        {token_for_fpm(-2500), -2500},
        {token_for_fpm(6000), 6000},
        {token_for_fpm(-6000), -6000},
        {token_for_fpm(5999.5), 5999.5},
        {token_for_fpm(-5999.5), -5999.5},
        {token_for_fpm(6000.5), 6000},
        {token_for_fpm(-6000.5), -6000},
        {1e9, 6000},
        {-1e9, -6000},
    };
    // The cases run on one panel, so the value must jump from 6000 to -6000 in a single step; the
    // tolerance covers rounding in the unit conversion.
    for (const Case& c : cases) EXPECT_NEAR(shown_after(c.token), c.fpm, 1e-9) << c.token;
}

TEST_F(Torv, NeedlePointsAtTheMarksAndTurnsSixDegreesAFrame) {
    world().set(kVerticalSpeed, 0);
    frames();
    const double zero_mark = sim::bearing_from_pivot(kPivot, 37, 220);
    EXPECT_NEAR(needle().angle, zero_mark, 1e-9) << "the first frame places it at the zero mark";

    world().set(kVerticalSpeed, token_for_fpm(2000));
    frames();
    EXPECT_NEAR(needle().angle, zero_mark + 6, 1e-9) << "climbing: clockwise, at most 6 degrees";
    // From the zero mark to the 2000 mark is about 104 degrees, 18 frames at six degrees each, so
    // 40 are ample.
    frames(40);
    const double climb_mark = sim::bearing_from_pivot(kPivot, 253, 48) + 360;  // past straight up
    EXPECT_NEAR(needle().angle, climb_mark, 1e-9);

    world().set(kVerticalSpeed, token_for_fpm(-1000));
    frames(60);
    // No 360 is added here: the needle turns back from about 373 to 210 degrees, some 28 frames,
    // instead of wrapping.
    EXPECT_NEAR(needle().angle, sim::bearing_from_pivot(kPivot, 123, 374), 1e-9);
}

TEST_F(Torv, FailedInstrumentDrivesTheNeedleToZero) {
    world().set(kVerticalSpeed, token_for_fpm(4000));
    frames(60);
    world().fail(1);
    frames(60);
    EXPECT_EQ(needle().failure_action, 2);
    EXPECT_EQ(needle().value, 0);
    EXPECT_NEAR(needle().angle, sim::bearing_from_pivot(kPivot, 37, 220), 1e-9);
    EXPECT_TRUE(needle().drawn);
    EXPECT_EQ(state("torv", 0).failure_action, 2);
    world().repair(1);
    frames();
    // Only the value is checked, as the angle would still be on its way back from the zero mark.
    EXPECT_NEAR(needle().value, 4000, 1e-9);
}

TEST_F(Torv, HasNoAreasAndSendsNothing) {
    EXPECT_FALSE(host->click(*host->gauge("torv"), 214, 218, sim::Button::Left));
    frames(3);
    EXPECT_TRUE(new_events().empty());
    EXPECT_EQ(host->gauge("torv")->mouse_rects[0].help_id, 42500u);
}

}  // namespace
