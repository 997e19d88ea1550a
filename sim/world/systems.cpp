// The aircraft's systems as the annunciator panel sees them, and the outside systems block.
//
// The simulator's wing anti-ice
// (token 0x389, 0 off, 1 on) toggles on event 0x10321, which the panel sends while the state
// disagrees with its WING ANTI-ICE ON lamp; the exits (token 0x364, 1 open) toggle on the doors
// event 0x10355, so the door lamps follow a click on the DOORS section.
#include "sim/world/systems.h"

#include "sim/host.h"
#include "sim/world/world.h"

namespace sim {
namespace {

// Neither token has a row in the catalogue, so both slots start as the double 0: anti-ice off,
// doors closed.
constexpr uint32_t kWingAntiIceToggle = 0x10321;
constexpr uint32_t kWingAntiIce = 0x389;
constexpr uint32_t kDoorsToggle = 0x10355;
constexpr uint32_t kDoorsOpen = 0x364;

// Only an exact 1 counts as on. From 1 the token goes to 0, and from any other value, such as 0 or
// a 0.5 left by a scenario, it goes to 1, so after one event the state is a clean 0 or 1.
void toggle(World& world, uint32_t token) {
    world.set(token, world.number(token) == 1 ? 0 : 1);
}

// name, running, cold, kept, meaning
constexpr OutsideSystem kSystems[] = {
    {"power", 1, 0, true, "main battery switch on"},
    {"anti_skid", 1, 0, true, "anti-skid switch armed"},
    {"apu_pwr_avail", 0, 0, true, "APU generator power available"},
    {"apu_run", 0, 0, true, "APU running"},
    {"l_eng_run", 1, 0, true, "left engine running, its generator on line"},
    {"r_eng_run", 1, 0, true, "right engine running, its generator on line"},
    {"emer_lights", 1, 0, true, "emergency lights armed"},
    {"airfoil1", 0, 0, true, "left airfoil anti-ice switch on"},
    {"airfoil2", 0, 0, true, "right airfoil anti-ice switch on"},
    {"ice_tail", 0, 0, true, "tail de-ice switch on"},
    {"fuel_heat_l", 0, 0, true, "left fuel heat on"},
    {"fuel_heat_r", 0, 0, true, "right fuel heat on"},
    {"apu_rpm", 0, 0, true, "APU speed, rpm of its gauge"},
    {"test_c", 0, 0, true, "anti-skid test switch held"},
    {"l_eng_valv", 0, 0, true, "left engine anti-ice valve in transit"},
    {"r_eng_valv", 0, 0, true, "right engine anti-ice valve in transit"},
    {"yellow_caution", 0, 0, false, "amber cautions lit, written by the annunciator panel"},
    {"red_warning_announ", 0, 0, false, "red warnings lit, written by the annunciator panel"},
    {"center_aft_pump", 1, 0, true, "centre tank aft pump on"},
    {"fuel_right_forw", 1, 0, true, "right tank forward pump on"},
    {"left_aft_pump", 1, 0, true, "left tank aft pump on"},
    {"left_forw_pump", 1, 0, true, "left tank forward pump on"},
    {"center_forw_pump", 1, 0, true, "centre tank forward pump on"},
    {"right_aft_pump", 1, 0, true, "right tank aft pump on"},
    {"start_pump", 0, 0, true, "start pump on"},
    {"right_system_hydraulic", 3000, 0, true, "right hydraulic system pressure, psi"},
    {"ext_l_bus_x", 0, 0, true, "external power on the left AC bus"},
    {"ext_r_bus_x", 0, 0, true, "external power on the right AC bus"},
    {"apu_r_bus_x", 0, 0, true, "APU power on the right AC bus"},
    {"apu_l_bus_x", 0, 0, true, "APU power on the left AC bus"},
    {"announ_test_ext", 0, 0, true, "annunciator lamp test held"},
    {"ac_x_tie", 1, 0, true, "AC cross-tie closed"},
    {"apu_starter_x", 0, 0, true, "APU starter engaged"},
    {"fire_on", 0, 0, true, "APU fire detected"},
    {"xfeed", 1, 0, true, "bleed air cross-feed open"},
    {"rudder_pwr", 1, 0, true, "rudder power on"},
    {"aux_ext", 1, 0, true, "auxiliary tank pump: 0 off, 1 on, 2 on external"},
    {"slats_check", 0, 0, true, "slats disagree with their handle"},
    {"cabin_warning", 0, 0, true, "cabin altitude warning"},
    {"fuel_qty_aux", 1500, 0, true, "auxiliary tank quantity, lb"},
    {"fuel_xfeed", 0, 0, true, "fuel cross-feed open"},
    {"l_ice_prot_30", 0, 0, true, "left ice protection temperature low for 30 s"},
    {"r_ice_prot_30", 0, 0, true, "right ice protection temperature low for 30 s"},
    {"hyd_off_l", 0, 0, true, "left hydraulic pressure low"},
    {"hyd_off_r", 0, 0, true, "right hydraulic pressure low"},
    // The flight director and radio altimeter.
    {"fd_mode", 1, 0, true, "flight director: 0 off, 1 heading, 2 approach, 3 approach "
                            "uncaptured, 4 go-around"},
    {"fd_pitch", 2, 0, true, "pitch reference, degrees nose up (level cruise: 2)"},
    {"ra_light", 0, 0, true, "decision height reached"},
    {"ra_test", 0, 0, true, "radio altimeter test held"},
    {"spdmarker", 250, 0, true, "speed marker, knots"},
};

}  // namespace

// The span looks straight into the constant table and copies nothing, so it stays valid for the
// whole run and lists the systems in table order.
std::span<const OutsideSystem> outside_systems() { return kSystems; }

// The match is exact and case-sensitive: "cold" is accepted, "Cold" is not.
bool systems_state_named(const std::string& word, SystemsState* state) {
    if (word == "running") {
        *state = SystemsState::Running;
    } else if (word == "cold") {
        *state = SystemsState::Cold;
    } else {
        // *state is left untouched here, so a caller's default survives an unknown word, and the
        // caller has to test the result to tell the two apart.
        return false;
    }
    return true;
}

// Goes through the whole table whatever the state, so every name gets a value even where that
// value is 0. Cold therefore writes explicit zeros over what Running set.
void keep_outside_systems(Host& host, SystemsState state) {
    for (const OutsideSystem& s : kSystems) {
        // The two columns hold the value itself, not just on or off: right_system_hydraulic gives
        // 3000 for Running and 0 for Cold, while apu_run gives 0 for both.
        const uint32_t value = state == SystemsState::Running ? s.running : s.cold;
        if (s.kept) {
            host.keep_named(s.name, value);
        } else {
            // yellow_caution and red_warning_announ come this way. The annunciator panel writes
            // its own counts into them, and keeping them at the table's 0 would wipe those counts
            // out every frame.
            host.set_named(s.name, value);
        }
    }
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer
// EventRule. Each one's token is fixed by a constant inside it, and the event's parameter is
// ignored.
void add_systems_rules(World& world) {
    // The rule runs inside on_event, so the new state can be read as soon as the event has been
    // sent. That matters for a sender that repeats the event while the state disagrees: a second
    // event would flip the state back.
    world.add_event_rule(kWingAntiIceToggle, [](World& w, uint32_t) { toggle(w, kWingAntiIce); });
    world.add_event_rule(kDoorsToggle, [](World& w, uint32_t) { toggle(w, kDoorsOpen); });
}

}  // namespace sim
