// The simulated flight: the time of day running with the frames, the Mach number and the ground
// speed derived from the airspeed, altitude, temperature, heading and wind, and values set by
// hand standing until what they derive from changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sim/world/world.h"

namespace {

constexpr uint32_t kHours = 0x6, kMinutes = 0x7, kMinuteHand = 0x4;
constexpr uint32_t kAirspeed = 0x3D, kMach = 0x40, kAltitude = 0x4A, kTemperature = 0x155;
constexpr uint32_t kGroundSpeed = 0x340, kWindSpeed = 0x157, kWindFrom = 0x158, kHeading = 0x56;
constexpr double kMachUnits = 20480;
constexpr double kKnotsPerMps = 1.943844;
constexpr double kPi = 3.14159265358979323846;

void run(sim::World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.advance_frame();
}

TEST(WorldClock, RunsEighteenFramesASecondFromNoon) {
    sim::World w;
    EXPECT_EQ(w.number(kHours), 12);
    run(w, 18 * 60 - 1);
    EXPECT_EQ(w.number(kMinutes), 0) << "a frame short of a minute";
    EXPECT_EQ(w.number(kMinuteHand), 0);
    run(w, 1);
    EXPECT_EQ(w.number(kMinutes), 1);
    EXPECT_EQ(w.number(kMinuteHand), 1);
    EXPECT_EQ(w.number(kHours), 12);
}

TEST(WorldClock, RunsOnFromATimeSetByHandAndRollsOverAtMidnight) {
    sim::World w;
    w.set(kHours, 23);
    w.set(kMinutes, 59);
    run(w, 1);
    EXPECT_EQ(w.number(kHours), 23);
    EXPECT_EQ(w.number(kMinutes), 59);
    EXPECT_EQ(w.number(kMinuteHand), 59);
    run(w, 18 * 60);
    EXPECT_EQ(w.number(kHours), 0);
    EXPECT_EQ(w.number(kMinutes), 0);
    // The minute alone, set by hand: the same hour, that minute; likewise the minute hand's.
    w.set(kMinutes, 30);
    run(w, 1);
    EXPECT_EQ(w.number(kHours), 0);
    EXPECT_EQ(w.number(kMinutes), 30);
    w.set(kMinuteHand, 20.7);
    run(w, 1);
    EXPECT_EQ(w.number(kMinutes), 20);
    EXPECT_EQ(w.number(kMinuteHand), 20);
    w.set(kMinutes, 30);
    run(w, 1);
    // A time of no number is ignored: the clock runs on.
    w.set(kHours, std::numeric_limits<double>::quiet_NaN());
    run(w, 1);
    EXPECT_EQ(w.number(kHours), 0);
    EXPECT_EQ(w.number(kMinutes), 30);
}

// Every hour's last frame still shows its 59th minute, and the next frame the next hour, from
// noon round to midnight and on.
TEST(WorldClock, TurnsToTheNextHourAtTheFirstFrameOfIt) {
    for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE(hour);
        sim::World w;
        w.set(kHours, hour);
        w.set(kMinutes, 59);
        run(w, 18 * 60 - 1);
        EXPECT_EQ(w.number(kHours), hour);
        EXPECT_EQ(w.number(kMinutes), 59);
        EXPECT_EQ(w.number(kMinuteHand), 59);
        run(w, 1);
        EXPECT_EQ(w.number(kHours), (hour + 1) % 24);
        EXPECT_EQ(w.number(kMinutes), 0);
        EXPECT_EQ(w.number(kMinuteHand), 0);
        EXPECT_FALSE(std::signbit(w.number(kHours)) || std::signbit(w.number(kMinutes)));
    }
}

// Mach of a calibrated airspeed by the standard atmosphere, and the true airspeed at the
// temperature given.
TEST(WorldAirspeed, MachFollowsAirspeedAndAltitude) {
    struct Case {
        double knots, feet, mach;
    } cases[] = {
        {0, 0, 0},           {250, 0, 0.378},     {250, 10000, 0.452},
        {300, 30000, 0.790}, {250, 40000, 0.823},  // above the tropopause
        // At rest: no Mach at any altitude, below the field, at the tropopause and above it.
        {0, -1500, 0},       {0, 36089.24, 0},    {0, 45000, 0},   {-20, 20000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.knots << " kt at " << c.feet << " ft");
        sim::World w;
        w.set(kAirspeed, c.knots);
        w.set(kAltitude, c.feet);
        run(w, 1);
        EXPECT_NEAR(w.number(kMach) / kMachUnits, c.mach, 2e-3);
        if (c.mach == 0) {
            EXPECT_EQ(w.number(kMach), 0);
            EXPECT_FALSE(std::signbit(w.number(kMach)));
        }
    }
}

TEST(WorldAirspeed, GroundSpeedIsTheTrueAirspeedWithTheWind) {
    struct Case {
        double heading, wind, wind_from, knots;
    } cases[] = {
        {0, 0, 0, 250.0},          // sea level, 15 C: TAS = CAS
        {90, 20, 90, 230.0},       // a headwind
        {90, 20, 270, 270.0},      // a tailwind
        {0, 30, 90, std::hypot(250.0, 30.0)},  // straight across: the drift adds a little
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wind " << c.wind << " from " << c.wind_from);
        sim::World w;
        w.set(kAirspeed, 250);
        w.set(kHeading, c.heading);
        w.set(kWindSpeed, c.wind);
        w.set(kWindFrom, c.wind_from);
        run(w, 1);
        EXPECT_NEAR(w.number(kGroundSpeed) * kKnotsPerMps, c.knots, 0.3);
    }
    // Colder air is denser: the same Mach is fewer knots of true airspeed.
    sim::World cold;
    cold.set(kAirspeed, 250);
    cold.set(kAltitude, 30000);
    cold.set(kTemperature, -45);
    run(cold, 1);
    const double mach = cold.number(kMach) / kMachUnits;
    EXPECT_NEAR(cold.number(kGroundSpeed) * kKnotsPerMps, mach * 38.967854 * std::sqrt(228.15),
                1e-6);
    // Standing still, the wind does not make a ground speed.
    sim::World parked;
    parked.set(kWindSpeed, 25);
    run(parked, 1);
    EXPECT_EQ(parked.number(kGroundSpeed), 0);
}

TEST(WorldAirspeed, ValuesSetByHandStandUntilTheirInputsChange) {
    sim::World w;
    w.set(kAirspeed, 280);
    w.set(kAltitude, 20000);
    run(w, 1);
    w.set(kMach, 0.9 * kMachUnits);
    w.set(kGroundSpeed, 12);
    run(w, 5);
    EXPECT_EQ(w.number(kMach), 0.9 * kMachUnits);
    EXPECT_EQ(w.number(kGroundSpeed), 12);
    w.set(kAltitude, 21000);
    run(w, 1);
    EXPECT_LT(w.number(kMach), 0.7 * kMachUnits);
    EXPECT_GT(w.number(kGroundSpeed), 150);
    // An input of no number derives nothing.
    w.set(kAirspeed, std::numeric_limits<double>::quiet_NaN());
    const double mach = w.number(kMach);
    run(w, 1);
    EXPECT_EQ(w.number(kMach), mach);
}

TEST(WorldAirspeed, BankedTheAircraftTurnsTowardTheLowerWing) {
    constexpr uint32_t kBank = 0x50;
    struct Case {
        double bank, heading_after_a_second;
    } cases[] = {
        {0, 350},
        {-25, 350 + 9.80665 * std::tan(25 * kPi / 180) / (250 / kKnotsPerMps) * 180 / kPi},
        {25, 350 - 9.80665 * std::tan(25 * kPi / 180) / (250 / kKnotsPerMps) * 180 / kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        sim::World w;
        w.set(kAirspeed, 250);  // sea level, 15 C: 250 kt true
        w.set(kHeading, 350);
        w.set(kBank, c.bank);
        run(w, 18);
        EXPECT_NEAR(w.number(kHeading), c.heading_after_a_second, 0.01);
    }
    // Through north, and not at all while standing.
    sim::World w;
    w.set(kAirspeed, 250);
    w.set(kHeading, 359);
    w.set(kBank, -30);
    run(w, 18);
    EXPECT_GT(w.number(kHeading), 0);
    EXPECT_LT(w.number(kHeading), 5);
    sim::World parked;
    parked.set(kHeading, 90);
    parked.set(kBank, -30);
    run(parked, 18);
    EXPECT_EQ(parked.number(kHeading), 90);
}

}  // namespace

// A turn flown on the bank shows on every heading instrument: the compass heading and the
// attitude director's turn with the aircraft, each keeping the difference set between them.
TEST(WorldFlightHeadings, CompassHeadingsTurnWithTheAircraft) {
    sim::World w;
    w.set(0x3D, 250);
    w.set(0x4A, 10000);
    w.set(0x56, 10);
    w.set(0x51, 5);  // five degrees of variation
    w.set(0x54, 10);
    w.set(0x50, -25);  // right wing down: a turn to the right
    for (int i = 0; i < 18 * 5; ++i) w.advance_frame();
    const double turned = w.number(0x56) - 10;
    EXPECT_GT(turned, 5);
    EXPECT_NEAR(w.number(0x51), 5 + turned, 1e-9);
    EXPECT_NEAR(w.number(0x54), 10 + turned, 1e-9);
}
