// How the simulated aircraft answers the standalone instruments: the pitch trim takes the
// position the suitcase handle sends, the handle's disengage switches the autopilot master off,
// and the landing gear travels when its handle is moved.
#include <cmath>

#include "sim/world/world.h"

namespace sim {
namespace {

constexpr uint32_t kTrimPosition = 0x13E;
constexpr uint32_t kAutopilotMaster = 0x67;
constexpr uint32_t kGearHandle = 0x14B;
constexpr uint32_t kGearPosition = 0x14C;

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
    double& handle_seen = w.model("gear.handle_seen");
    double& travelling = w.model("gear.travelling");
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

}  // namespace

void add_standalone_rules(World& world) {
    world.add_event_rule(0x100AA, set_trim);
    world.add_event_rule(0x100FF, autopilot_off);
    world.add_frame_rule(move_gear);
}

}  // namespace sim
