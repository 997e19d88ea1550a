// How the simulated aircraft answers the standalone instruments: the pitch trim takes the
// position the suitcase handle sends, the handle's disengage switches the autopilot master off,
// the landing gear travels when its handle is moved, the radio indicator's knob turns the
// heading marker, and the radio indicator's two power inputs follow the engines.
#include <cmath>

#include "sim/world/world.h"

namespace sim {
namespace {

constexpr uint32_t kTrimPosition = 0x13E;
constexpr uint32_t kAutopilotMaster = 0x67;
constexpr uint32_t kGearHandle = 0x14B;
constexpr uint32_t kGearPosition = 0x14C;

constexpr uint32_t kHeadingMarker = 0x6B;
constexpr uint32_t kLeftEngineSpeed = 0x88;  // 16384 at 100 percent
constexpr uint32_t kRightEngineSpeed = 0xAB;
constexpr uint32_t kLeftPowerInput = 0x87;   // percent
constexpr uint32_t kRightPowerInput = 0xAA;

constexpr double kTrimLimit = 16383;
constexpr double kGearUp = 0;
constexpr double kGearDown = 16383;  // down and locked
constexpr double kGearTravelSeconds = 7;

// Event 0x100AA: the parameter is the new trim position, a signed 32-bit value, held to the
// trim's travel.
void set_trim(World& w, uint32_t parameter) {
    double position = static_cast<int32_t>(parameter);
    if (position > kTrimLimit) position = kTrimLimit;
    if (position < -kTrimLimit) position = -kTrimLimit;
    w.set(kTrimPosition, position);
}

// Event 0x100FF: the autopilot master goes off, whatever the parameter.
void autopilot_off(World& w, uint32_t) { w.set_integer(kAutopilotMaster, 0); }

// When the handle moves, the gear travels toward the handle's end at a steady rate, taking
// kGearTravelSeconds for the whole way; once there it rests, so a position set directly stays.
void move_gear(World& w, double seconds) {
    double& handle_seen = w.memory().standalone.gear_handle_seen;
    double& travelling = w.memory().standalone.gear_travelling;
    const double handle = w.number(kGearHandle);
    if (handle != handle_seen) {
        handle_seen = handle;
        travelling = 1;
    }
    if (travelling == 0) return;
    const double target = handle > 0 ? kGearDown : kGearUp;
    const double step = (kGearDown - kGearUp) / kGearTravelSeconds * seconds;
    double position = w.number(kGearPosition);
    if (std::fabs(target - position) <= step) {
        position = target;
        travelling = 0;
    } else {
        position += target > position ? step : -step;
    }
    w.set(kGearPosition, position);
}

// Events 0x10157 and 0x10158: the heading marker turns one degree up or down, round the compass
// (0 to 360, 360 itself reading 0).
void turn_heading_marker(World& w, double degrees) {
    double marker = std::fmod(w.number(kHeadingMarker) + degrees, 360.0);
    if (marker < 0) marker += 360;
    if (!std::isfinite(marker)) marker = 0;
    w.set(kHeadingMarker, marker);
}
void heading_marker_up(World& w, uint32_t) { turn_heading_marker(w, 1); }
void heading_marker_down(World& w, uint32_t) { turn_heading_marker(w, -1); }

// Each power input is its engine's generator: whenever that engine's speed changes, the input
// reads the speed in percent. While the engine holds still a value set directly stays.
void follow_engine(World& w, uint32_t engine, uint32_t power, double& seen) {
    const double speed = w.number(engine);
    if (speed == seen) return;
    seen = speed;
    w.set(power, speed / 16384 * 100);
}
void power_from_engines(World& w, double) {
    StandaloneMemory& m = w.memory().standalone;
    follow_engine(w, kLeftEngineSpeed, kLeftPowerInput, m.left_engine_seen);
    follow_engine(w, kRightEngineSpeed, kRightPowerInput, m.right_engine_seen);
}

}  // namespace

void add_standalone_rules(World& world) {
    world.add_event_rule(0x100AA, set_trim);
    world.add_event_rule(0x100FF, autopilot_off);
    world.add_frame_rule(move_gear);
    world.add_event_rule(0x10157, heading_marker_up);
    world.add_event_rule(0x10158, heading_marker_down);
    world.add_frame_rule(power_from_engines);
}

}  // namespace sim
