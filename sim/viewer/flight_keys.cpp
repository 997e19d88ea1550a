/*
 * Turns one key press into one step of a simulation variable and a short text saying where it
 * ended up. fly chooses the helper and the sign of the step; the helper starts from the value now
 * in the world, holds the result in range and writes it back. Nothing is remembered here between
 * presses, so changes made elsewhere are picked up by the next key.
 */
#include "sim/viewer/flight_keys.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sim::viewer {

namespace {

constexpr uint32_t kEngineSpeed[] = {0x88, 0xAB};  // 16384 at 100 %
constexpr uint32_t kBank = 0x50;                   // degrees, left wing down positive
constexpr uint32_t kVerticalSpeed = 0x41;          // metres per second x 256
constexpr uint32_t kAltitude = 0x4A;               // feet
constexpr uint32_t kAirspeed = 0x3D;               // knots

constexpr double kFullSpeed = 16384;
constexpr double kIdlePct = 60;
constexpr double kThrottleStepPct = 2;
constexpr double kBankStep = 5, kMostBank = 35;
constexpr double kClimbStep = 500, kMostClimb = 6000;  // feet a minute
// A foot a minute is 0.3048 / 60 metres per second, times 256 about 1.3005 units, so 500 ft/min is
// written as 650.24.
constexpr double kFeetPerMinute = 256 * 0.3048 / 60;   // one foot a minute in token 0x41's unit
constexpr double kAltitudeStep = 1000;
constexpr double kAirspeedStep = 5, kMostAirspeed = 450;

double whole(double v) { return std::round(v) + 0.0; }  // + 0.0: no "-0"

// Both levers together; an engine below idle is not running and a lever does not start it.
std::string move_throttles(World& w, double step_pct) {
    std::ostringstream said;
    said << "engines";
    for (const uint32_t token : kEngineSpeed) {
        const double pct = w.number(token) / kFullSpeed * 100;
        if (pct + 1e-9 >= kIdlePct) {
            // The clamp shortens the last step: from 99 % a step up lands on 100, and from 61 % a
            // step down lands on 60.
            w.set(token, std::clamp(pct + step_pct, kIdlePct, 100.0) / 100 * kFullSpeed);
        }
        said << " " << whole(w.number(token) / kFullSpeed * 100) << "%";
    }
    return said.str();
}

// A step of 0 is the command to level the wings, not a step that changes nothing. Otherwise 33
// left plus 5 is held to 35, and 3 left less 5 crosses over to 2 right.
std::string bank(World& w, double step) {
    const double b = step == 0 ? 0 : std::clamp(w.number(kBank) + step, -kMostBank, kMostBank);
    w.set(kBank, b);
    if (b == 0) return "wings level";
    std::ostringstream said;
    said << "bank " << whole(std::abs(b)) << (b > 0 ? " left" : " right");
    return said.str();
}

std::string climb(World& w, double step_fpm) {
    // Snaps to the nearest multiple of 500 before stepping, so fractions lost in the stored unit
    // don't build up: 650 units are 499.8 ft/min, taken as 500. From 700 a step up therefore gives
    // 1000, not 1200.
    const double fpm = std::round(w.number(kVerticalSpeed) / kFeetPerMinute / kClimbStep) *
                       kClimbStep;
    const double to = std::clamp(fpm + step_fpm, -kMostClimb, kMostClimb);
    w.set(kVerticalSpeed, to * kFeetPerMinute);
    std::ostringstream said;
    said << "vertical speed " << whole(to) << " ft/min";
    return said.str();
}

std::string altitude(World& w, double step_ft) {
    w.set(kAltitude, std::max(0.0, w.number(kAltitude) + step_ft));
    std::ostringstream said;
    // Read back from the world, so the note shows what it holds after the write.
    said << "altitude " << whole(w.number(kAltitude)) << " ft";
    return said.str();
}

std::string airspeed(World& w, double step_kt) {
    w.set(kAirspeed, std::clamp(w.number(kAirspeed) + step_kt, 0.0, kMostAirspeed));
    std::ostringstream said;
    said << "airspeed " << whole(w.number(kAirspeed)) << " kt";
    return said.str();
}

}  // namespace

std::string fly(FlightKey key, World& world) {
    switch (key) {
        case FlightKey::ThrottleUp: return move_throttles(world, kThrottleStepPct);
        case FlightKey::ThrottleDown: return move_throttles(world, -kThrottleStepPct);
        case FlightKey::BankLeft: return bank(world, kBankStep);
        case FlightKey::BankRight: return bank(world, -kBankStep);
        case FlightKey::WingsLevel: return bank(world, 0);
        case FlightKey::ClimbMore: return climb(world, kClimbStep);
        case FlightKey::ClimbLess: return climb(world, -kClimbStep);
        case FlightKey::AltitudeUp: return altitude(world, kAltitudeStep);
        case FlightKey::AltitudeDown: return altitude(world, -kAltitudeStep);
        case FlightKey::Faster: return airspeed(world, kAirspeedStep);
        case FlightKey::Slower: return airspeed(world, -kAirspeedStep);
    }
    // Reached only with a value outside the enumerators, since every named key returns from the
    // switch.
    return {};
}

}  // namespace sim::viewer
