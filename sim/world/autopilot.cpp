// How the simulated autopilot answers the autopilot controller. The master (0x67) follows the
// engage and disengage events. While it is on, the vertical speed (0x41, feet per minute times
// 1.30048) follows the vertical-speed target at a bounded rate; with an altitude target set it
// flies toward that altitude no faster than the target's magnitude and slows as it nears, so it
// levels off there. The altitude (0x4A) integrates the vertical speed every frame, master on or
// off. The roll command moves the roll value (0x50) a step per event. The navigation mode
// states (0x69 nav hold, 0x6A heading hold, 0x70 approach hold) and the R NAV state (0x350)
// follow their events; scenarios may set any of them, and the signals the logic only reads.
#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/world/world.h"

namespace sim {
namespace {

constexpr uint32_t kMaster = 0x67;
constexpr uint32_t kVerticalSpeed = 0x41;
constexpr uint32_t kAltitude = 0x4A;
constexpr uint32_t kRollValue = 0x50;
constexpr uint32_t kNavHold = 0x69;
constexpr uint32_t kHeadingHold = 0x6A;
constexpr uint32_t kApproachHold = 0x70;
constexpr uint32_t kRnav = 0x350;

constexpr double kUnitsPerFpm = 1.30048;
constexpr double kVsRateFpmPerSecond = 1000;  // how fast the climb may change
constexpr double kLevelOffFpmPerFoot = 20;    // climb allowed per foot still to go
constexpr double kRollStepPerCommand = 0.5;   // roll value moved by one full-rate command
constexpr double kFullRollCommand = 10168;

AutopilotMemory& targets(World& w) { return w.memory().autopilot; }

int32_t signed_parameter(uint32_t parameter) { return static_cast<int32_t>(parameter); }

// The climb the simulated autopilot asks for this frame.
double commanded_fpm(World& w) {
    const double target_fpm = targets(w).vs_target_fpm;
    if (targets(w).alt_target_set == 0) return target_fpm;
    const double to_go = targets(w).alt_target_ft - w.number(kAltitude);
    const double limit = std::fabs(target_fpm);
    return std::fmax(-limit, std::fmin(limit, to_go * kLevelOffFpmPerFoot)) + 0.0;  // no -0
}

void fly_vertical(World& w, double seconds) {
    double fpm = w.number(kVerticalSpeed) / kUnitsPerFpm;
    if (w.number(kMaster) == 1) {
        const double step = kVsRateFpmPerSecond * seconds;
        const double wanted = commanded_fpm(w);
        fpm = wanted > fpm ? std::fmin(wanted, fpm + step) : std::fmax(wanted, fpm - step);
        w.set(kVerticalSpeed, fpm * kUnitsPerFpm);
    }
    // A hostile climb carries the altitude to the end of the double range and no further, so
    // that the opposite climb never makes infinity less infinity of it. An altitude that is no
    // finite number was set so and stays as set: there is nothing to climb from.
    constexpr double kHighest = std::numeric_limits<double>::max();
    const double altitude = w.number(kAltitude);
    if (!std::isfinite(altitude)) return;
    w.set(kAltitude, std::clamp(altitude + fpm / 60 * seconds, -kHighest, kHighest));
}

}  // namespace

void add_autopilot_rules(World& world) {
    world.add_event_rule(0x10100, [](World& w, uint32_t) { w.set(kMaster, 1); });
    world.add_event_rule(0x100FF, [](World& w, uint32_t) { w.set(kMaster, 0); });
    world.add_event_rule(0x101F4, [](World& w, uint32_t p) {
        targets(w).vs_target_fpm = signed_parameter(p);
    });
    // An altitude target of 0 clears the target: the climb then follows the target alone.
    world.add_event_rule(0x1024C, [](World& w, uint32_t p) {
        targets(w).alt_target_ft = signed_parameter(p);
        targets(w).alt_target_set = p != 0 ? 1 : 0;
    });
    world.add_event_rule(0x1009F, [](World& w, uint32_t p) {
        const double by = signed_parameter(p) / kFullRollCommand * kRollStepPerCommand;
        w.set(kRollValue, w.number(kRollValue) + by);
    });
    world.add_event_rule(0x10113, [](World& w, uint32_t) { w.set(kNavHold, 1); });
    world.add_event_rule(0x1011B, [](World& w, uint32_t) { w.set(kNavHold, 0); });
    world.add_event_rule(0x1023A, [](World& w, uint32_t) { w.set(kHeadingHold, 1); });
    world.add_event_rule(0x1023B, [](World& w, uint32_t) { w.set(kHeadingHold, 0); });
    world.add_event_rule(0x1010E, [](World& w, uint32_t) { w.set(kApproachHold, 1); });
    world.add_event_rule(0x10116, [](World& w, uint32_t) { w.set(kApproachHold, 0); });
    world.add_event_rule(0x10347, [](World& w, uint32_t) {
        w.set(kRnav, w.number(kRnav) == 1 ? 0 : 1);
    });
    world.add_frame_rule(fly_vertical);
}

}  // namespace sim
