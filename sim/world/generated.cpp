// How the simulated aircraft answers the small generated gauges: the logo-light switch sends
// the simulator's toggle event and the lights (token 0x26C, 0 or 1) change state. The windshield
// ice overlays and the metric altimeter only read tokens (0x155, 0x266, 0x4A, 0x4B) that
// scenarios set.
#include "sim/world/world.h"

namespace sim {
namespace {

constexpr uint32_t kLogoLightToggle = 0x10348;
constexpr uint32_t kLogoLights = 0x26C;

void toggle_logo_lights(World& world, uint32_t) {
    world.set_integer(kLogoLights, world.integer(kLogoLights) != 0 ? 0 : 1);
}

}  // namespace

void add_generated_gauge_rules(World& world) {
    world.add_event_rule(kLogoLightToggle, toggle_logo_lights);
}

}  // namespace sim
