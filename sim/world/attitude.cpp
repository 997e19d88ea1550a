// The aircraft's attitude as the attitude director indicators read it. The simulator's signs:
// pitch (0x4E, degrees) is negative nose up, bank (0x50, degrees) positive with the left wing
// down. Each input the attitude follows is watched for change, so that a value a scenario sets
// stays until the flight moves it again:
// - bank moves (the autopilot's roll command moves it, or a scenario): the turn pointer (0x46)
//   shows the rate of turn that bank gives at the airspeed (0x3D, knots), 35 for the standard
//   rate of 3 degrees a second, positive turning right; while the bank is changing the
//   inclinometer ball (0x45, -127 to 127) swings out against the roll, and it centres again
//   once the bank holds (coordinated flight).
// - vertical speed (0x41, feet per minute x 1.30048) or airspeed moves: the pitch is the flight
//   path's angle plus 2 degrees of body angle once flying (above 60 knots).
// - altitude (0x4A, feet) moves: the radio altitude (0x266, metres) moves by as much, never
//   below 0 (from a sea-level field unless a scenario set it elsewhere).
// A value a scenario sets stands, even in the frame its inputs move, and the rule follows on
// from it when they next move.
#include <algorithm>
#include <cmath>

#include "sim/world/world.h"
#include "sim/world/world_math.h"

namespace sim {
namespace {

constexpr uint32_t kPitch = 0x4E;
constexpr uint32_t kBank = 0x50;
constexpr uint32_t kBall = 0x45;
constexpr uint32_t kTurn = 0x46;
constexpr uint32_t kRadioAltitude = 0x266;
constexpr uint32_t kVerticalSpeed = 0x41;
constexpr uint32_t kAirspeed = 0x3D;
constexpr uint32_t kAltitude = 0x4A;

constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 9.80665;             // m/s2
constexpr double kMetresPerSecondPerKnot = 0.514444;
constexpr double kUnitsPerFpm = 1.30048;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kTurnPerDegreeASecond = 35.0 / 3.0;  // standard rate reads 35
constexpr double kBallPerRollDegreeASecond = 6;       // the ball's swing while rolling
constexpr double kBallTravel = 127;
constexpr double kFlyingSpeed = 60;                    // knots
constexpr double kBodyAngle = 2;                       // degrees nose up in flight

double degrees(double radians) { return radians * 180 / kPi; }
double radians(double degrees) { return degrees * kPi / 180; }

// True when `value` differs from what the rule saw last frame in `last`, which then notes it.
bool moved(double& last, double value) {
    if (last == value || (std::isnan(last) && std::isnan(value))) return false;
    last = value;
    return true;
}

// Writes a followed token when its inputs moved, unless someone else (a scenario) set it since
// this rule last wrote it: that value stands, and the rule follows from it on later moves. The
// value is worked out only when it is written.
template <class Value>
void follow(World& w, uint32_t token, double& written, bool inputs_moved, Value value) {
    const bool set_elsewhere = !(w.number(token) == written);
    if (inputs_moved && !set_elsewhere) w.set(token, value());
    written = w.number(token);
}

double turn_for(double bank, double knots) {
    if (!(knots > 1)) return 0;
    const double rate =
        degrees(kGravity * world_tan(radians(bank)) / (knots * kMetresPerSecondPerKnot));
    return -rate * kTurnPerDegreeASecond;  // left wing down turns left
}

double pitch_for(double vertical_units, double knots) {
    if (!(knots > 0)) return 0;
    const double climb = vertical_units / kUnitsPerFpm * kMetresPerFoot / 60;  // m/s
    const double path = degrees(world_atan2(climb, knots * kMetresPerSecondPerKnot));
    return -(path + (knots > kFlyingSpeed ? kBodyAngle : 0));
}

void follow_flight(World& w, double seconds) {
    AttitudeMemory& m = w.memory().attitude;
    const double bank = w.number(kBank), knots = w.number(kAirspeed);
    const double last_bank = m.bank;
    const bool rolling = moved(m.bank, bank);
    const bool speed_moved = moved(m.speed, knots);
    follow(w, kTurn, m.turn_written, rolling || speed_moved, [&] { return turn_for(bank, knots); });
    // The ball swings out while the bank changes and centres the frame it holds.
    const bool ball_out = m.ball_out != 0;
    follow(w, kBall, m.ball_written, rolling || ball_out, [&] {
        const double roll_rate = (bank - last_bank) / seconds;
        return rolling && std::isfinite(roll_rate)
                   ? std::clamp(roll_rate * kBallPerRollDegreeASecond, -kBallTravel, kBallTravel)
                   : 0.0;
    });
    m.ball_out = rolling ? 1 : 0;

    const bool climb_moved = moved(m.vertical, w.number(kVerticalSpeed));
    follow(w, kPitch, m.pitch_written, climb_moved || speed_moved,
           [&] { return pitch_for(w.number(kVerticalSpeed), knots); });

    // The radio altitude moves with the altitude, from wherever it stands.
    const double altitude = w.number(kAltitude);
    const double climbed = altitude - m.altitude;
    const bool altitude_moved = moved(m.altitude, altitude);
    follow(w, kRadioAltitude, m.radio_written, altitude_moved, [&] {
        return std::max(0.0, w.number(kRadioAltitude) + climbed * kMetresPerFoot);
    });
}

}  // namespace

void add_attitude_rules(World& world) { world.add_frame_rule(follow_flight); }

}  // namespace sim
