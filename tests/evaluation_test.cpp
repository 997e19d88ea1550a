#include "sim/evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using sim::fraction_between;
using sim::icon_state_for;
using sim::slew_toward;
using sim::table_angle;

constexpr PixPoint kPivot{100, 100};

TEST(NeedleTable, PointsAtEachMarkAndInterpolatesBetween) {
    // A dial from 9 o'clock (0) over 12 (50) to 3 o'clock (100).
    NonlinearityPoint points[] = {{50, 100, 0, 0}, {100, 50, 50, 0}, {150, 100, 100, 0}};
    struct Case {
        double value, angle;
    } cases[] = {{0, 270}, {50, 360}, {100, 450}, {25, 315}, {75, 405},
                 // past the last point at the last segment's rate, before the first likewise
                 {150, 540}, {-50, 180}};
    for (const Case& c : cases) {
        EXPECT_NEAR(table_angle(points, 3, kPivot, c.value), c.angle, 1e-9) << c.value;
    }
    // The host writes each point's unwrapped angle into the table.
    EXPECT_NEAR(points[0].host_angle, 270, 1e-9);
    EXPECT_NEAR(points[2].host_angle, 450, 1e-9);
}

TEST(NeedleTable, FallingTablesAndSinglePoints) {
    NonlinearityPoint falling[] = {{150, 100, 100, 0}, {100, 150, 0, 0}};  // 90 deg at 100, 180 at 0
    EXPECT_NEAR(table_angle(falling, 2, kPivot, 50), 135, 1e-9);
    EXPECT_NEAR(table_angle(falling, 2, kPivot, -100), 270, 1e-9);
    NonlinearityPoint one[] = {{100, 150, 7, 0}};
    EXPECT_NEAR(table_angle(one, 1, kPivot, 1234), 180, 1e-9);
    EXPECT_NEAR(table_angle(falling, 2, kPivot, std::nan("")), 90, 1e-9);
}

// Each point is reached from the one before turning clockwise, even the long way round: an
// engine dial's two points 0 at 12 o'clock and 108 at 10 o'clock sweep 300 degrees, not 60.
TEST(NeedleTable, TurnsClockwiseFromPointToPoint) {
    NonlinearityPoint wide[] = {{100, 50, 0, 0}, {50, 100, 90, 0}};  // 12 o'clock, 9 o'clock
    EXPECT_NEAR(table_angle(wide, 2, kPivot, 30), 90, 1e-9);
    EXPECT_NEAR(wide[1].host_angle, 270, 1e-9);
    NonlinearityPoint same[] = {{100, 50, 0, 0}, {100, 20, 10, 0}};  // one direction: no turn
    EXPECT_NEAR(table_angle(same, 2, kPivot, 5), 0, 1e-9);
}

// The same table read again after its points, its length or the pivot changed follows them.
TEST(NeedleTable, FollowsPointsAndPivotThatMove) {
    NonlinearityPoint points[] = {{50, 100, 0, 0}, {100, 50, 100, 0}, {150, 100, 200, 0}};
    EXPECT_NEAR(table_angle(points, 3, kPivot, 100), 360, 1e-9);
    struct Case {
        const char* what;
        void (*change)(NonlinearityPoint*);
        uint32_t count;
        PixPoint pivot;
        double value, angle;
    } cases[] = {
        {"a point moved", [](NonlinearityPoint* p) { p[1] = {150, 100, 100, 0}; }, 3, kPivot, 100, 450},
        {"a shorter table", [](NonlinearityPoint*) {}, 2, kPivot, 100, 450},
        {"the pivot moved", [](NonlinearityPoint*) {}, 2, {100, 150}, 0, 315},
        {"as it was", [](NonlinearityPoint* p) { p[1] = {100, 50, 100, 0}; }, 3, kPivot, 100, 360},
    };
    for (const Case& c : cases) {
        c.change(points);
        EXPECT_NEAR(table_angle(points, c.count, c.pivot, c.value), c.angle, 1e-9) << c.what;
    }
}

// The host keeps one table per needle and reads it every frame with the needle's value: the
// same value read again gives the same angle, but not once the element names another table,
// another length or another pivot.
TEST(NeedleTable, AKeptTableFollowsItsElementWhileTheValueStaysTheSame) {
    NonlinearityPoint points[] = {{50, 100, 0, 0}, {100, 50, 100, 0}, {150, 100, 200, 0}};
    NonlinearityPoint other[] = {{100, 50, 0, 0}, {150, 100, 100, 0}, {100, 150, 200, 0}};
    sim::NeedleTable table;
    struct Case {
        const char* what;
        NonlinearityPoint* points;
        uint32_t count;
        PixPoint pivot;
        double value, angle;
    } cases[] = {
        {"first reading", points, 3, kPivot, 100, 360},
        {"read again", points, 3, kPivot, 100, 360},
        {"another value", points, 3, kPivot, 50, 315},
        {"another table", other, 3, kPivot, 50, 45},
        {"a shorter table", other, 2, kPivot, 150, 135},
        {"the pivot moved", other, 2, {100, 150}, 150, 67.5},
        {"not a number", other, 2, {100, 150}, std::nan(""), 0},
        {"not a number again", other, 2, {100, 150}, std::nan(""), 0},
        {"back to the first table", points, 3, kPivot, 150, 405},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(table.angle(c.points, c.count, c.pivot, c.value), c.angle, 1e-9) << c.what;
    }
}

TEST(NeedleSpeed, SlewsAtMostTheLimitPerFrame) {
    EXPECT_DOUBLE_EQ(slew_toward(0, 100, 7), 7);
    EXPECT_DOUBLE_EQ(slew_toward(0, -100, 7), -7);
    EXPECT_DOUBLE_EQ(slew_toward(95, 100, 7), 100);
    EXPECT_DOUBLE_EQ(slew_toward(0, 100, 0), 100);  // no limit
}

TEST(IconState, TruncatesAndDrawsNothingOutsideTheStates) {
    struct Case {
        double value;
        uint32_t count;
        int state;
    } cases[] = {{0, 1, 0},   {-1, 1, -1}, {1, 1, -1}, {1.9, 2, 1},  {2, 2, -1},
                 {-0.5, 2, 0}, {1e300, 3, -1}, {std::numeric_limits<double>::quiet_NaN(), 3, -1},
                 {0, 0, -1},
                 // a count beyond what a state index can hold: the value must still fit one
                 {3e9, 0xFFFFFFFFu, -1}, {2147483647.5, 0xFFFFFFFFu, 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(icon_state_for(c.value, c.count), c.state) << c.value << " of " << c.count;
    }
}

TEST(MovingImage, FractionBetweenLimitsIsClamped) {
    EXPECT_DOUBLE_EQ(fraction_between(5, 0, 10), 0.5);
    EXPECT_DOUBLE_EQ(fraction_between(-5, 0, 10), 0);
    EXPECT_DOUBLE_EQ(fraction_between(15, 0, 10), 1);
    EXPECT_DOUBLE_EQ(fraction_between(2.5, 10, 0), 0.75);  // a strip that runs the other way
    EXPECT_DOUBLE_EQ(fraction_between(3, 4, 4), 0);
}

}  // namespace
