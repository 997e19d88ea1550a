// The aircraft's systems as the annunciator panel sees them. The simulator's wing anti-ice
// (token 0x389, 0 off, 1 on) toggles on event 0x10321, which the panel sends while the state
// disagrees with its WING ANTI-ICE ON lamp; the exits (token 0x364, 1 open) toggle on the doors
// event 0x10355, so the door lamps follow a click on the DOORS section.
#include "sim/world/world.h"

namespace sim {
namespace {

constexpr uint32_t kWingAntiIceToggle = 0x10321;
constexpr uint32_t kWingAntiIce = 0x389;
constexpr uint32_t kDoorsToggle = 0x10355;
constexpr uint32_t kDoorsOpen = 0x364;

void toggle(World& world, uint32_t token) {
    world.set(token, world.number(token) == 1 ? 0 : 1);
}

}  // namespace

void add_systems_rules(World& world) {
    world.add_event_rule(kWingAntiIceToggle, [](World& w, uint32_t) { toggle(w, kWingAntiIce); });
    world.add_event_rule(kDoorsToggle, [](World& w, uint32_t) { toggle(w, kDoorsOpen); });
}

}  // namespace sim
