// The overhead annunciator panel: 48 lamps in six sections, a lamp-test overlay beneath them and
// a power-off overlay over them all. Every pre-update lights each lamp from the simulator and
// from the systems that publish their states by name, keeps the simulator's wing anti-ice in
// step with the WING ANTI-ICE ON lamp, and tells the rest of the cockpit how many amber
// cautions and red warnings are lit. A click on the lower part of the DOORS section sends the
// doors event.
//
// The lamps' places, legends, colours and counts are the data sheet in lamps.h; the conditions
// below are listed in the order the panel works them out.
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "gauge_model/numbers.h"
#include "generated/announ/lamps.h"
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"
#include "host/host_calls.h"

namespace frame {
namespace {

using namespace announ;

constexpr uint32_t kWingAntiIceToggle = 0x10321;
constexpr uint32_t kDoorsEvent = 0x10355;

// In refresh order.
enum Token {
    DoorsOpen, LeftEngineAntiIce, PitotHeat, RightEngineAntiIce, LeftOilPressure,
    RightOilPressure, EmergencyBus, SpeedBrakeLever, SpeedBrakePosition, LeftStarterValve,
    RightStarterValve, Airspeed, OnGround, ParkingBrake, LeftRecorderPower, RightRecorderPower,
    WingAntiIceState, ElevatorTrim, ThrustLever, SpoilerHandle,
};
ModuleVar tokens[] = {
    token_source(0x364), token_source(0x373), token_source(0xD),   token_source(0x374),
    token_source(0x271), token_source(0x284), token_source(0x16C), token_source(0x145),
    token_source(0x148), token_source(0x233), token_source(0x23D), token_source(0x3D),
    token_source(0x3C),  token_source(0x143), token_source(0x230), token_source(0x23A),
    token_source(0x389), token_source(0x30E), token_source(0x80),  token_source(0x310),
};

// In binding order: every one is published by a system outside this panel.
enum Name {
    Power, AntiSkidOn, ApuPowerAvailable, ApuRun, LeftEngineRun, RightEngineRun, EmerLights,
    Airfoil1, Airfoil2, IceTail, FuelHeatLeft, FuelHeatRight, ApuRpm, TestC, LeftEngineValve,
    RightEngineValve, YellowCaution, RedWarning, CenterAftPump, FuelRightForw, LeftAftPump,
    LeftForwPump, CenterForwPump, RightAftPump, StartPump, RightSystemHydraulic, ExtLeftBus,
    ExtRightBus, ApuRightBus, ApuLeftBus, AnnounTestExt, AcCrossTie, ApuStarter, FireOn, Xfeed,
    RudderPower, AuxExt, SlatsCheck, CabinWarning, FuelQtyAux, FuelXfeed, LeftIceProt30,
    RightIceProt30, HydOffLeft, HydOffRight,
};
NamedBinding names[] = {
    {.name = "power"},          {.name = "anti_skid"},       {.name = "apu_pwr_avail"},
    {.name = "apu_run"},        {.name = "l_eng_run"},       {.name = "r_eng_run"},
    {.name = "emer_lights"},    {.name = "airfoil1"},        {.name = "airfoil2"},
    {.name = "ice_tail"},       {.name = "fuel_heat_l"},     {.name = "fuel_heat_r"},
    {.name = "apu_rpm"},        {.name = "test_c"},          {.name = "l_eng_valv"},
    {.name = "r_eng_valv"},     {.name = "yellow_caution"},  {.name = "red_warning_announ"},
    {.name = "center_aft_pump"}, {.name = "fuel_right_forw"}, {.name = "left_aft_pump"},
    {.name = "left_forw_pump"}, {.name = "center_forw_pump"}, {.name = "right_aft_pump"},
    {.name = "start_pump"},     {.name = "right_system_hydraulic"}, {.name = "ext_l_bus_x"},
    {.name = "ext_r_bus_x"},    {.name = "apu_r_bus_x"},     {.name = "apu_l_bus_x"},
    {.name = "announ_test_ext"}, {.name = "ac_x_tie"},       {.name = "apu_starter_x"},
    {.name = "fire_on"},        {.name = "xfeed"},           {.name = "rudder_pwr"},
    {.name = "aux_ext"},        {.name = "slats_check"},     {.name = "cabin_warning"},
    {.name = "fuel_qty_aux"},   {.name = "fuel_xfeed"},      {.name = "l_ice_prot_30"},
    {.name = "r_ice_prot_30"},  {.name = "hyd_off_l"},       {.name = "hyd_off_r"},
};
static_assert(std::size(names) == 45);

// Module variables: the state of every icon by depth (0 dark, 1 lit, or a copied value), and
// the spoiler handle in thousandths.
int32_t lamp_state[kIcons + 1] = {};
int32_t spoiler_milli = 0;

uint32_t named(Name n) { return named_value(names[n]); }
double token(Token t) { return token_value(tokens[t]); }
int32_t lit_if(bool condition) { return condition ? 1 : 0; }
// A state copied from a named variable: its 32 bits as the lamp's signed state.
int32_t copy_of(Name n) { return static_cast<int32_t>(named(n)); }

// ---- the lamps' conditions --------------------------------------------------------------------

bool engine_running(Name engine) { return named(engine) == 1; }

// No bus power at all reaches the panel: both engines, both external power feeds and the APU
// are off, and the emergency bus is dead too.
int32_t power_off() {
    const uint32_t sources = named(LeftEngineRun) + named(RightEngineRun) + named(ExtLeftBus) +
                             named(ExtRightBus) + named(ApuRun);
    return lit_if(sources == 0 && token(EmergencyBus) == 0);
}
int32_t apu_gen_off() {
    return lit_if(named(ApuPowerAvailable) == 1 && named(ApuRightBus) == 0 &&
                  named(ApuLeftBus) == 0);
}
int32_t left_gen_off() { return lit_if(!engine_running(LeftEngineRun)); }
int32_t right_gen_off() { return lit_if(!engine_running(RightEngineRun)); }
int32_t emer_light_not_armed() { return lit_if(named(EmerLights) != 1); }

int32_t wing_anti_ice_on() {
    return lit_if((named(Airfoil1) == 1 || named(Airfoil2) == 1) && named(IceTail) == 0 &&
                  named(Xfeed) == 1);
}
int32_t tail_de_ice_on() {
    return lit_if(named(IceTail) == 1 && named(Airfoil1) + named(Airfoil2) != 0 &&
                  named(Xfeed) == 1);
}
int32_t left_eng_valve() { return lit_if(named(LeftEngineValve) == 1); }
int32_t right_eng_valve() { return lit_if(named(RightEngineValve) == 1); }

int32_t dc_transfer_bus_off() {
    const uint32_t feeds = named(LeftEngineRun) + named(RightEngineRun) + named(ExtLeftBus) +
                           named(ExtRightBus) + named(ApuRightBus) + named(ApuLeftBus);
    return lit_if(feeds == 0);
}
int32_t left_eng_anti_ice() { return lit_if(token(LeftEngineAntiIce) == 1); }
int32_t right_eng_anti_ice() { return lit_if(token(RightEngineAntiIce) == 1); }
int32_t pitot_stall_heater_off() { return lit_if(token(PitotHeat) <= 0); }
int32_t left_fuel_heat() { return lit_if(named(FuelHeatLeft) == 1); }
int32_t right_fuel_heat() { return lit_if(named(FuelHeatRight) == 1); }
int32_t left_start_valve() { return lit_if(token(LeftStarterValve) == 1); }
int32_t right_start_valve() { return lit_if(token(RightStarterValve) == 1); }
int32_t left_oil_press_low() { return lit_if(token(LeftOilPressure) < 16); }
int32_t right_oil_press_low() { return lit_if(token(RightOilPressure) < 16); }
int32_t emer_bus_off() { return lit_if(token(EmergencyBus) == 0); }

// The airfoil anti-ice is on but its bleed pressure is missing: no cross-feed, or the engine
// feeding that side is below 60.
int32_t left_airfoil() {
    return lit_if(named(Airfoil1) == 1 && (named(Xfeed) == 0 || token(LeftOilPressure) < 60) &&
                  token(OnGround) == 0);
}
int32_t right_airfoil() {
    return lit_if(named(Airfoil2) == 1 && (named(Xfeed) == 0 || token(RightOilPressure) < 60) &&
                  token(OnGround) == 0);
}
int32_t speed_brake_extended() {
    return lit_if(token(SpeedBrakeLever) > 8000 && token(SpeedBrakePosition) > 500 &&
                  token(OnGround) == 0);
}
// Between 36 and 319 rpm the APU is spooling up and its oil pressure is not yet there.
int32_t apu_oil_pressure_low() {
    return lit_if(named(ApuRpm) - 36u <= 283u && named(ApuStarter) != 0);
}
int32_t flt_recorder_off() {
    return lit_if(token(ParkingBrake) > 1000 ||
                  (token(LeftRecorderPower) == 0 && token(RightRecorderPower) == 0));
}
int32_t doors_open() { return lit_if(token(DoorsOpen) == 1); }
int32_t anti_skid_off() { return lit_if(named(AntiSkidOn) == 0 || named(TestC) != 0); }
int32_t rudder_travel_unrestricted() { return lit_if(token(Airspeed) < 150); }
int32_t lamp_test() { return copy_of(AnnounTestExt); }
int32_t left_inlet_fuel_press_low() {
    const uint32_t pumps = named(LeftForwPump) + named(LeftAftPump) + named(CenterForwPump) +
                           named(CenterAftPump);
    return lit_if(pumps == 0 && named(FuelXfeed) == 0);
}
int32_t right_inlet_fuel_press_low() {
    const uint32_t pumps = named(RightAftPump) + named(StartPump) + named(CenterForwPump) +
                           named(FuelRightForw) + named(CenterAftPump);
    return lit_if(pumps == 0 && named(FuelXfeed) == 0);
}
int32_t rudder_ctrl_manual() { return lit_if(named(RightSystemHydraulic) < 10u); }

// An AC bus is off unless its own engine, the APU or external power feeds it, or the other
// engine does through the cross-tie.
int32_t left_ac_bus_off() {
    return lit_if(!(engine_running(LeftEngineRun) || named(ApuLeftBus) == 1 ||
                    named(ExtLeftBus) == 1 ||
                    (engine_running(RightEngineRun) && named(AcCrossTie) == 1)));
}
int32_t right_ac_bus_off() {
    return lit_if(!(engine_running(RightEngineRun) || named(ExtRightBus) == 1 ||
                    named(ApuRightBus) == 1 ||
                    (engine_running(LeftEngineRun) && named(AcCrossTie) == 1)));
}

int32_t elevator_pwr_on() { return lit_if(token(ElevatorTrim) < -0.4); }
int32_t rudder_ctrl_manual_power() { return lit_if(named(RudderPower) == 0); }
int32_t aux_fuel_pump_press_low() {
    return lit_if(named(AuxExt) == 0 || (named(FuelQtyAux) <= 99u && named(AuxExt) == 2));
}
int32_t slat_disagreement() { return copy_of(SlatsCheck); }
// On the ground with the thrust levers back, spoilers out by the speed brake or the handle.
int32_t spoiler_deployed() {
    return lit_if(token(OnGround) == 1 && token(ThrustLever) < 1000 &&
                  (token(SpeedBrakeLever) > 1000 || spoiler_milli < -500 || spoiler_milli > 500));
}
int32_t cabin_press() { return copy_of(CabinWarning); }

// ---- the order the panel works them out in ----------------------------------------------------

struct LampRule {
    Lamp lamp;
    int32_t (*state)();
};

// Lights the lamps of one of the lists below, in its order. Each rule is called by name, not
// through the list at run time, so that the short conditions are worked out in line.
template <const auto& Rules, size_t... I>
void light_each(std::index_sequence<I...>) {
    ((lamp_state[Rules[I].lamp] = Rules[I].state()), ...);
}
template <const auto& Rules>
void light_lamps() {
    light_each<Rules>(std::make_index_sequence<std::size(Rules)>{});
}

// The lamps the sheet marks for one count, in sheet order.
template <Tally T>
constexpr size_t lamps_counted_for() {
    size_t n = 0;
    for (const LampSheet& l : kSheet) n += l.tally == T ? 1 : 0;
    return n;
}
template <Tally T>
constexpr std::array<Lamp, lamps_counted_for<T>()> lamps_counted() {
    std::array<Lamp, lamps_counted_for<T>()> lamps{};
    size_t n = 0;
    for (const LampSheet& l : kSheet) {
        if (l.tally == T) lamps[n++] = l.depth;
    }
    return lamps;
}

// The caution or warning count: the states of the lamps the sheet marks, as an unsigned
// 32-bit sum (a copied state of any value counts as it stands). The fire lamp counts as
// "fire_on" itself.
template <Tally T>
uint32_t tally_of() {
    static constexpr auto kCounted = lamps_counted<T>();
    uint32_t sum = 0;
    for (Lamp depth : kCounted) {
        sum += depth == ApuFire ? named(FireOn) : static_cast<uint32_t>(lamp_state[depth]);
    }
    return sum;
}

// The simulator's wing anti-ice follows the lamp: a toggle while they disagree.
void keep_wing_anti_ice_in_step() {
    const double simulator = token(WingAntiIceState);
    const int32_t lamp = lamp_state[WingAntiIce];
    if ((lamp == 1 && simulator == 0) || (lamp == 0 && simulator == 1)) {
        host::send_event(kWingAntiIceToggle, 0);
    }
}

// The lamps in the order the panel works them out in, list by list (update_panel below).
constexpr LampRule kElectricLamps[] = {
    {PowerOffOverlay, power_off},
    {ApuGenOff, apu_gen_off},
    {LeftGenOff, left_gen_off},
    {LeftCsdOil, left_gen_off},
    {RightGenOff, right_gen_off},
    {RightCsdOil, right_gen_off},
    {EmerLightNotArmed, emer_light_not_armed},
};
constexpr LampRule kIceAndValveLamps[] = {
    {WingAntiIce, wing_anti_ice_on},
    {TailDeIce, tail_de_ice_on},
    {LeftEngValve, left_eng_valve},
    {RightEngValve, right_eng_valve},
};
constexpr LampRule kSystemLamps[] = {
    {DcTransferBusOff, dc_transfer_bus_off},
    {LeftEngAntiIce, left_eng_anti_ice},
    {RightEngAntiIce, right_eng_anti_ice},
    {PitotStallHeaterOff, pitot_stall_heater_off},
    {LeftFuelHeat, left_fuel_heat},
    {RightFuelHeat, right_fuel_heat},
    {LeftStartValve, left_start_valve},
    {RightStartValve, right_start_valve},
    {LeftOilPressLow, left_oil_press_low},
    {RightOilPressLow, right_oil_press_low},
    {AcEmerBusOff, emer_bus_off},
    {DcEmerBusOff, emer_bus_off},
    {LeftAirfoil, left_airfoil},
    {RightAirfoil, right_airfoil},
    {SpeedBrakeExtended, speed_brake_extended},
    {ApuOilPressureLow, apu_oil_pressure_low},
    {FltRecorderOff, flt_recorder_off},
    {Doors, doors_open},
    {AntiSkid, anti_skid_off},
    {RudderTravelUnrestricted, rudder_travel_unrestricted},
    {LampTestOverlay, lamp_test},
    {LeftInletFuelPressLow, left_inlet_fuel_press_low},
    {RightInletFuelPressLow, right_inlet_fuel_press_low},
    {RudderCtrlManual, rudder_ctrl_manual},
    {LeftAcBusOff, left_ac_bus_off},
    {RightAcBusOff, right_ac_bus_off},
};
constexpr LampRule kControlLamps[] = {
    {ElevatorPwrOn, elevator_pwr_on},
    {RudderCtrlManualPower, rudder_ctrl_manual_power},
    {AuxFuelPumpPressLow, aux_fuel_pump_press_low},
    {SlatDisagreement, slat_disagreement},
};
constexpr LampRule kGroundLamps[] = {
    {SpoilerDeployed, spoiler_deployed},
    {CabinPress, cabin_press},
};
constexpr LampRule kCopiedLamps[] = {
    {LeftIceProtect30, [] { return copy_of(LeftIceProt30); }},
    {RightIceProtect30, [] { return copy_of(RightIceProt30); }},
    {LeftHydPressLow, [] { return copy_of(HydOffLeft); }},
    {RightHydPressLow, [] { return copy_of(HydOffRight); }},
};

void update_panel() {
    light_lamps<kElectricLamps>();
    light_lamps<kIceAndValveLamps>();
    light_lamps<kSystemLamps>();
    keep_wing_anti_ice_in_step();
    light_lamps<kControlLamps>();
    spoiler_milli = truncate_to_int32(token(SpoilerHandle) * 1000);
    light_lamps<kGroundLamps>();
    // The counts see the ice-protect and hydraulic copies of the previous pre-update.
    write_named(names[YellowCaution], tally_of<Tally::Caution>());
    write_named(names[RedWarning], tally_of<Tally::Warning>());
    light_lamps<kCopiedLamps>();
}

void reset_panel() {
    for (int32_t& state : lamp_state) state = 0;
    lamp_state[Doors] = lit_if(token(DoorsOpen) != 0);
    spoiler_milli = 0;
}

// ---- element callbacks ------------------------------------------------------------------------

// Each lamp has a callback of its own, so that whether the panel lights light it is known here
// without looking its sheet row up.
template <Lamp L>
double GAUGE_CALL lamp_shown(Element* e) {
    if constexpr (sheet(L).lit_by_panel_lights) frame::light(e);
    return static_cast<double>(lamp_state[L]);
}

// Both fire lamps show "fire_on" as it stands at the moment they are drawn.
double GAUGE_CALL fire_lamp(Element* e) {
    frame::light(e);
    return static_cast<double>(named(FireOn));
}

// PARK BRAKES ON shows its own source variable, the parking brake, as its state.
double GAUGE_CALL park_brakes(Element* e) {
    frame::light(e);
    return reinterpret_cast<IconElement*>(e)->source.current.number;
}

int32_t GAUGE_CALL doors_clicked(void*, uint32_t) {
    host::send_event(kDoorsEvent, 0);
    return 0;
}

constexpr IconElement lamp_icon(const LampSheet& l, ElementCallbackFn lamp, Element** children) {
    const bool hydraulic = l.depth == LeftHydPressLow || l.depth == RightHydPressLow;
    const uint32_t flags = hydraulic ? 0x4083 : 0x83;
    switch (l.depth) {
        case ParkBrakesOn:
            return icon(l.bitmap, {l.x, l.y}, flags, children, token_source(0x143), park_brakes);
        case ApuFire:
        case FireDetectorLoop:
            return icon(l.bitmap, {l.x, l.y}, flags, children, kNoSource, fire_lamp);
        default:
            return icon(l.bitmap, {l.x, l.y}, flags, children, kNoSource, lamp);
    }
}

struct AnnounRecords {
    Element* root;
    StaticImageElement panel;     // depth 0: the dark panel, 875 x 140
    IconElement icons[kIcons];    // depths 1 to 50, as the sheet lists them
    Element* children[kIcons][2];
    MouseRect mouse[3];
};
extern AnnounRecords records;

template <size_t... I>
constexpr AnnounRecords make_records(std::index_sequence<I...>) {
    return AnnounRecords{
        .root = &records.panel.header,
        .panel = static_image(0x100, {0, 0}, 0x83, records.children[0]),
        .icons = {lamp_icon(kSheet[I], lamp_shown<kSheet[I].depth>,
                            I + 1 < kIcons ? records.children[I + 1] : nullptr)...},
        .children = {{&records.icons[I].header, nullptr}...},
        .mouse = {
            mouse_table_start(),
            mouse_area({752, 85, 122, 51}, CursorPush, MouseLeft, doors_clicked),
            mouse_table_end(),
        },
    };
}

constinit AnnounRecords records = make_records(std::make_index_sequence<kIcons>{});

}  // namespace

GaugeHeader gauge = gauge_header("pelk_announ", &records.root, records.mouse);

const ModuleDescription description = {
    .refresh_tokens = refresh_in_order<tokens>,
    .named_bindings = names,
    .named_count = std::size(names),
    .pre_update = update_panel,
    .first_draw_reset = reset_panel,
};

}  // namespace frame
