// The flight as the flight instruments see it: the time of day, the airspeeds and the ground
// speed.
//
//   time of day    0x6 hours (0 to 23), 0x7 and 0x4 whole minutes; runs 1/18 s a frame from
//                  12:00 at start, or from whatever hour and minute a scenario sets (the
//                  seconds start again from 0)
//   Mach 0x40      Mach x 20480, from the indicated airspeed 0x3D (knots), the altitude 0x4A
//                  (feet, standard pressure) and the static air temperature 0x155 (C)
//   ground speed   0x340 in metres per second: the true airspeed along the heading 0x56 with
//                  the wind 0x157 (knots) from 0x158 (degrees) added as a vector; 0 while the
//                  aircraft stands (no airspeed)
//   heading        0x56 turns with the bank 0x50 (degrees, left wing down positive) at the
//                  rate of a coordinated turn at the true airspeed; the compass heading 0x51
//                  and the attitude director's 0x54 turn with it by the same amount
//
// A value the rules derive is written again only when something it is derived from changes,
// so a value set directly (by a scenario or a test) stands until then: setting the airspeed
// moves the Mach number, setting the Mach number alone leaves it where it was set.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "sim/world/world.h"
#include "sim/world/world_math.h"

namespace sim {
namespace {

constexpr uint32_t kHours = 0x6;
constexpr uint32_t kMinutes = 0x7;
constexpr uint32_t kMinuteHand = 0x4;
constexpr uint32_t kIndicatedAirspeed = 0x3D;
constexpr uint32_t kMach = 0x40;
constexpr uint32_t kAltitude = 0x4A;
constexpr uint32_t kStaticAirTemperature = 0x155;
constexpr uint32_t kGroundSpeed = 0x340;
constexpr uint32_t kWindSpeed = 0x157;
constexpr uint32_t kWindDirection = 0x158;
constexpr uint32_t kHeading = 0x56;
constexpr uint32_t kBank = 0x50;

constexpr double kSecondsPerDay = 24 * 3600;
constexpr double kMachToken = 20480;        // the Mach token's units per Mach 1
constexpr double kKnotsPerMetrePerSecond = 1.943844;
constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 9.80665;        // m/s2
constexpr double kSteepestBankDeg = 80;     // no turn rate from a bank the aircraft cannot hold

// The standard atmosphere: sea-level pressure ratio 1, the speed of sound at 15 C, the
// tropopause at 36 089 ft.
constexpr double kSeaLevelSoundKnots = 661.4786;
constexpr double kKnotsPerRootKelvin = 38.967854;
constexpr double kTropopauseFeet = 36089.24;
constexpr double kTropopausePressureRatio = 0.223361;

// The clock counts frames (FlightMemory::clock_frames), so that a minute of 1080 frames is a
// minute exactly.
constexpr double kFramesPerSecond = 18;

// What a rule wrote into a token, so that it can tell a value someone else set.
struct Written {
    uint32_t token;
    double FlightMemory::*last;
};
constexpr Written kWrittenHours = {kHours, &FlightMemory::hours_written};
constexpr Written kWrittenMinutes = {kMinutes, &FlightMemory::minutes_written};
constexpr Written kWrittenMinuteHand = {kMinuteHand, &FlightMemory::minute_hand_written};

bool changed_since_written(World& w, const Written& t) {
    return w.number(t.token) != w.memory().flight.*t.last;
}

// Made three times a frame by the clock, each with a token the rule names: worked out in line.
[[gnu::always_inline]] inline void write(World& w, const Written& t, double value) {
    w.set(t.token, value);
    w.memory().flight.*t.last = w.number(t.token);
}

// ---- the clock ------------------------------------------------------------------------------

// A time set by hand: the hour and minute, from the minute's start.
double set_time_of_day(World& w) {
    const double hours = w.number(kHours), minutes = w.number(kMinutes);
    if (changed_since_written(w, kWrittenHours) || changed_since_written(w, kWrittenMinutes)) {
        return std::floor(hours) * 3600 + std::floor(minutes) * 60;
    }
    // Only the minute hand's token was set: the same hour, that minute of it.
    return std::floor(hours) * 3600 + std::floor(w.number(kMinuteHand)) * 60;
}

// The frames a frame rule's seconds move the clock on: one in every frame the world runs.
double frames_in(double seconds) {
    return seconds == kFrameSeconds ? 1 : std::round(seconds * kFramesPerSecond);
}

constexpr double kFramesPerDay = kSecondsPerDay * kFramesPerSecond;

// The hour and the minute of the day the clock shows. For a whole frame of the day from the
// first on, the floating-point division by 18 and by 60 lands in the minute the frame lies in
// exactly (every one of the day's frames has been worked both ways), so the ordinary frame
// counts in whole numbers; midnight's first frame and a clock of no number take the division.
struct TimeOfDay {
    double hours, minutes;
};
TimeOfDay time_of_day(double clock) {
    if (clock >= 1 && clock < kFramesPerDay) {
        const auto frame = static_cast<int32_t>(clock);
        if (frame == clock) {
            constexpr int32_t kFramesPerMinute = 60 * 18, kFramesPerHour = 60 * kFramesPerMinute;
            return {double(frame / kFramesPerHour), double(frame / kFramesPerMinute % 60)};
        }
    }
    const double minute_of_day = clock / kFramesPerSecond / 60;
    return {std::floor(minute_of_day / 60), std::floor(std::fmod(minute_of_day, 60))};
}

// The clock's tokens, and what the rule wrote into each, so that it can tell a time set by hand.
void show(World& w, TimeOfDay now) {
    write(w, kWrittenHours, now.hours);
    write(w, kWrittenMinutes, now.minutes);
    write(w, kWrittenMinuteHand, now.minutes);
}

void run_clock(World& w, double seconds) {
    double& clock = w.memory().flight.clock_frames;
    const bool set_by_hand = changed_since_written(w, kWrittenHours) ||
                             changed_since_written(w, kWrittenMinutes) ||
                             changed_since_written(w, kWrittenMinuteHand);
    if (set_by_hand) {
        const double at = set_time_of_day(w);
        if (std::isfinite(at)) clock = std::round(at * kFramesPerSecond);
    }
    // Within the day the remainder of a division by the day is the count itself.
    const double next = clock + frames_in(seconds);
    if (next >= 0 && next < kFramesPerDay) {
        clock = next;
    } else {
        clock = std::fmod(next, kFramesPerDay);
        if (clock < 0) clock += kFramesPerDay;
    }
    show(w, time_of_day(clock));
}

// ---- airspeeds ------------------------------------------------------------------------------

// Static pressure over sea-level pressure at a pressure altitude in feet.
double pressure_ratio(double feet) {
    if (feet <= kTropopauseFeet) return world_pow(1 - 6.8755856e-6 * feet, 5.2558797);
    return kTropopausePressureRatio * world_exp(-4.806346e-5 * (feet - kTropopauseFeet));
}

// The Mach number of an indicated (calibrated) airspeed at that pressure: the pitot's impact
// pressure is the same at both.
double mach_of(double indicated_knots, double feet) {
    // No airspeed, no impact pressure: below the tropopause, where the pressure ratio is a
    // number above 0, the formula comes out at 0 exactly, and a climb at rest need not work it.
    if (!(indicated_knots > 0) && feet <= kTropopauseFeet) return 0;
    const double v = std::fmax(indicated_knots, 0) / kSeaLevelSoundKnots;
    const double impact = world_pow(1 + 0.2 * v * v, 3.5) - 1;  // over sea-level pressure
    return std::sqrt(5 * (world_pow(impact / pressure_ratio(feet) + 1, 2.0 / 7.0) - 1));
}

double true_airspeed_knots(double mach, double celsius) {
    const double kelvin = std::fmax(celsius + 273.15, 1);
    return mach * kKnotsPerRootKelvin * std::sqrt(kelvin);
}

// The ground speed of a true airspeed along the heading with the wind from its direction.
double ground_speed_knots(double tas, double heading_deg, double wind_knots, double wind_from_deg) {
    if (tas <= 0) return 0;
    // Within half a turn first, exactly, for the platforms' sines and cosines part ways on
    // angles of millions of radians: the same wind off the same nose gives the same speed.
    const double across = std::remainder(wind_from_deg - heading_deg, 360.0) * kPi / 180;
    const double along = tas - wind_knots * world_cos(across);  // a headwind slows
    const double drift = wind_knots * world_sin(across);
    // The length of (along, drift) by plain arithmetic, scaled so that it cannot overflow on
    // the way: the platforms' hypot part ways where the length nears the double range's end.
    const double longest = std::max(std::fabs(along), std::fabs(drift));
    if (longest == 0 || !std::isfinite(longest)) return longest;
    const double a = along / longest, d = drift / longest;
    return longest * std::sqrt(a * a + d * d);
}

// The inputs a derived value last came from; it is written again only when they change.
template <size_t N>
bool inputs_changed(double (&last)[N], const double (&now)[N]) {
    bool same = true;
    for (size_t i = 0; i < N; ++i) same &= last[i] == now[i];
    if (same) return false;  // the usual frame: nothing to note either
    // An input that is no finite number derives nothing (a NaN would differ every frame).
    for (double v : now) {
        if (!std::isfinite(v)) return false;
    }
    bool changed = false;
    for (size_t i = 0; i < N; ++i) {
        if (last[i] != now[i]) changed = true;
        last[i] = now[i];
    }
    return changed;
}

// The compass heading 0x51 and the attitude director's heading 0x54.
constexpr uint32_t kCompassHeadings[] = {0x51, 0x54};

double round_the_compass(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

// A banked aircraft turns: at the rate a coordinated turn at that bank and true airspeed has,
// toward the lower wing (the bank token is positive with the left wing down).
void turn(World& w, double tas_knots, double seconds) {
    const double bank = w.number(kBank), heading = w.number(kHeading);
    const double tas = tas_knots / kKnotsPerMetrePerSecond;
    if (bank == 0 || !std::isfinite(bank) || !std::isfinite(heading) || !(tas > 1)) return;
    const double steepest = std::clamp(bank, -kSteepestBankDeg, kSteepestBankDeg);
    const double left_per_second = kGravity * world_tan(steepest * kPi / 180) / tas * 180 / kPi;
    const double change = -left_per_second * seconds;
    w.set(kHeading, round_the_compass(heading + change));
    // The compass heading the radio instruments and bow-ties read, and the attitude director's,
    // turn with the aircraft by the same amount, keeping any difference a scenario set.
    for (uint32_t compass : kCompassHeadings) {
        const double shown = w.number(compass);
        if (std::isfinite(shown)) w.set(compass, round_the_compass(shown + change));
    }
}

// The Mach number, worked out the first time a frame needs it.
struct MachOnce {
    double ias, feet;
    bool known = false;
    double value = 0;
    double operator()() {
        if (!known) value = mach_of(ias, feet);
        known = true;
        return value;
    }
};

// Whether turn() can turn the aircraft, before its airspeed is worked out.
bool may_turn(World& w) {
    const double bank = w.number(kBank), heading = w.number(kHeading);
    return bank != 0 && std::isfinite(bank) && std::isfinite(heading);
}

void fly(World& w, double seconds) {
    FlightMemory& m = w.memory().flight;
    const double ias = w.number(kIndicatedAirspeed), feet = w.number(kAltitude);
    const double celsius = w.number(kStaticAirTemperature);
    const double air[] = {ias, feet, celsius};
    MachOnce mach{ias, feet};
    if (may_turn(w) && std::isfinite(mach())) turn(w, true_airspeed_knots(mach(), celsius), seconds);
    if (inputs_changed(m.airspeed_inputs, air) && std::isfinite(mach())) {
        w.set(kMach, mach() * kMachToken);
    }
    const double ground[] = {ias, feet, celsius, w.number(kHeading), w.number(kWindSpeed),
                             w.number(kWindDirection)};
    if (inputs_changed(m.ground_inputs, ground)) {
        const double knots = ground_speed_knots(true_airspeed_knots(mach(), celsius), ground[3],
                                                ground[4], ground[5]);
        if (std::isfinite(knots)) w.set(kGroundSpeed, knots / kKnotsPerMetrePerSecond);
    }
}

}  // namespace

void add_flight_rules(World& world) {
    world.memory().flight.clock_frames = 12 * 3600 * kFramesPerSecond;
    show(world, {12, 0});
    // The last inputs start out as no number, so the first frame derives every value.
    for (double& last : world.memory().flight.airspeed_inputs) last = NAN;
    for (double& last : world.memory().flight.ground_inputs) last = NAN;
    world.add_frame_rule(run_clock);
    world.add_frame_rule(fly);
}

}  // namespace sim
