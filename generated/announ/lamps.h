// The overhead annunciator panel's lamps as the panel's data sheet: for every element of the
// chain below the dark panel, its bitmap, where it sits, its size, its legend and the colour it
// lights in, and whether it adds to the cockpit's caution or warning count. The module lights
// the lamps from this sheet; the artwork draws the panel, its dark and lit lamps and both
// overlays from the very same rows.
#pragma once

#include <cstdint>
#include <iterator>

namespace announ {

// Depth in the gauge's chain; depth 0 is the dark panel with the section titles.
enum Lamp : int {
    LampTestOverlay = 1,
    ApuGenOff,
    LeftAcBusOff,
    LeftGenOff,
    LeftCsdOil,
    EmerLightNotArmed,
    RightAcBusOff,
    RightGenOff,
    RightCsdOil,
    LeftEngAntiIce,
    RightEngAntiIce,
    LeftEngValve,
    RightEngValve,
    TailDeIce,
    WingAntiIce,
    LeftFuelHeat,
    RightFuelHeat,
    LeftStartValve,
    RightStartValve,
    LeftOilPressLow,
    RightOilPressLow,
    AcEmerBusOff,
    SpeedBrakeExtended,
    FltRecorderOff,
    ApuOilPressureLow,
    ParkBrakesOn,
    AntiSkid,
    Doors,
    DcTransferBusOff,
    DcEmerBusOff,
    LeftAirfoil,
    RightAirfoil,
    PitotStallHeaterOff,
    RudderTravelUnrestricted,
    LeftInletFuelPressLow,
    RightInletFuelPressLow,
    RudderCtrlManual,
    ApuFire,
    FireDetectorLoop,
    RudderCtrlManualPower,
    ElevatorPwrOn,
    AuxFuelPumpPressLow,
    SlatDisagreement,
    SpoilerDeployed,
    CabinPress,
    LeftIceProtect30,
    RightIceProtect30,
    LeftHydPressLow,
    RightHydPressLow,
    PowerOffOverlay,
};

inline constexpr int kPanelWidth = 875;
inline constexpr int kPanelHeight = 140;
inline constexpr int kLampWidth = 62;   // one lamp of the grid
inline constexpr int kLampHeight = 17;

enum class Colour { Amber, Blue, Red };
// What a lit lamp adds to: "yellow_caution", "red_warning_announ", or neither.
enum class Tally { None, Caution, Warning };
enum class Kind { Lamp, Overlay };

struct LampSheet {
    Lamp depth;
    int32_t bitmap;   // state 0 (dark: nothing drawn); state 1 is bitmap + 1, lit
    int x, y;
    int width, height;  // of the lit lamp
    const char* legend;  // lines separated by '|'
    Colour colour;
    Tally tally;
    bool lit_by_panel_lights;  // the callback reports ImageLit
    Kind kind = Kind::Lamp;
};

constexpr Colour A = Colour::Amber, B = Colour::Blue, R = Colour::Red;
constexpr Tally None = Tally::None, Caution = Tally::Caution, Warning = Tally::Warning;

// In chain order.
inline constexpr LampSheet kSheet[] = {
    {LampTestOverlay, 0x1100, 0, 0, 874, 144, "", A, None, true, Kind::Overlay},
    {ApuGenOff, 0x1200, 3, 52, 62, 17, "APU GEN|OFF", A, Caution, true},
    {LeftAcBusOff, 0x1300, 3, 69, 62, 17, "L AC BUS|OFF", A, Caution, true},
    {LeftGenOff, 0x1400, 3, 86, 62, 17, "L GEN|OFF", A, Caution, true},
    {LeftCsdOil, 0x1500, 3, 103, 62, 17, "L CSD|OIL", A, Caution, true},
    {EmerLightNotArmed, 0x1600, 3, 120, 62, 17, "EMER LIGHT|NOT ARMED", A, None, true},
    {RightAcBusOff, 0x1700, 65, 69, 62, 17, "R AC BUS|OFF", A, Caution, true},
    {RightGenOff, 0x1800, 65, 86, 62, 17, "R GEN|OFF", A, Caution, true},
    {RightCsdOil, 0x1900, 65, 103, 62, 17, "R CSD|OIL", A, Caution, true},
    {LeftEngAntiIce, 0x2000, 127, 18, 62, 17, "L ENG|ANTI-ICE ON", B, None, true},
    {RightEngAntiIce, 0x2100, 189, 18, 62, 17, "R ENG|ANTI-ICE ON", B, None, true},
    {LeftEngValve, 0x2200, 127, 120, 62, 17, "L ENG|VALVE", A, None, true},
    {RightEngValve, 0x2300, 189, 120, 62, 17, "R ENG|VALVE", A, None, true},
    {TailDeIce, 0x2500, 189, 35, 62, 17, "TAIL|DE-ICE ON", B, None, true},
    {WingAntiIce, 0x2600, 127, 35, 62, 17, "WING|ANTI-ICE ON", B, None, true},
    {LeftFuelHeat, 0x2700, 251, 18, 62, 17, "L FUEL|HEAT ON", B, None, true},
    {RightFuelHeat, 0x2800, 313, 18, 62, 17, "R FUEL|HEAT ON", B, None, true},
    {LeftStartValve, 0x2900, 251, 52, 62, 17, "L START|VALVE OPEN", A, None, true},
    {RightStartValve, 0x3000, 313, 52, 62, 17, "R START|VALVE OPEN", A, None, true},
    {LeftOilPressLow, 0x3100, 251, 86, 62, 17, "L OIL|PRESS LOW", A, Caution, true},
    {RightOilPressLow, 0x3200, 313, 86, 62, 17, "R OIL|PRESS LOW", A, Caution, true},
    {AcEmerBusOff, 0x3300, 375, 120, 62, 17, "AC EMER|BUS OFF", R, Warning, true},
    {SpeedBrakeExtended, 0x3400, 561, 52, 62, 17, "SPEED BRAKE|EXTENDED", A, Caution, true},
    {FltRecorderOff, 0x3500, 561, 120, 62, 17, "FLT|RECORDER OFF", A, None, true},
    {ApuOilPressureLow, 0x3600, 561, 86, 62, 17, "APU OIL|PRESSURE LOW", A, Caution, true},
    {ParkBrakesOn, 0x3700, 623, 35, 62, 17, "PARK|BRAKES ON", A, None, true},
    {AntiSkid, 0x3900, 623, 103, 124, 34,
     "L OUBD|ANTI-SKID|R OUTBD|ANTI-SKID|L INBD|ANTI-SKID|R INBD|ANTI-SKID", A, None, true},
    {Doors, 0x4100, 747, 35, 125, 103,
     "AFT STAIRWAY|DOOR|AFT CARGO|DOOR|FWD CARGO|DOOR|FWD CABIN|DOOR", A, None, true},
    {DcTransferBusOff, 0x4200, 65, 52, 62, 17, "DC TRANSFER|BUS OFF", A, Caution, true},
    {DcEmerBusOff, 0x4300, 437, 120, 62, 17, "DC EMER|BUS OFF", R, Warning, true},
    {LeftAirfoil, 0x6200, 127, 86, 62, 34,
     "AIRFOIL ICE PROT|PRESS ABNORMAL|L ICE PROTECT|TEMP LOW", A, Caution, true},
    {RightAirfoil, 0x4500, 189, 103, 62, 17, "R ICE PROTECT|TEMP LOW", A, Caution, true},
    {PitotStallHeaterOff, 0x4600, 189, 52, 62, 17, "PITOT STALL|HEATER OFF", A, Caution, true},
    {RudderTravelUnrestricted, 0x4700, 499, 18, 62, 17, "RUDDER TRAVEL|UNRESTRICTED", B, None,
     true},
    {LeftInletFuelPressLow, 0x4800, 251, 103, 62, 17, "L INLET FUEL|PRESS LOW", A, Caution, true},
    {RightInletFuelPressLow, 0x4900, 313, 103, 62, 17, "R INLET FUEL|PRESS LOW", A, Caution, true},
    {RudderCtrlManual, 0x5000, 685, 35, 62, 17, "RUDDER CTRL|MANUAL", A, None, true},
    {ApuFire, 0x5200, 437, 103, 62, 17, "APU|FIRE", R, Warning, true},
    {FireDetectorLoop, 0x5300, 499, 86, 62, 17, "FIRE DETECTOR|LOOP", A, None, true},
    {RudderCtrlManualPower, 0x5500, 691, 35, 62, 17, "RUDDER CTRL|MANUAL", A, None, true},
    {ElevatorPwrOn, 0x5600, 629, 18, 62, 17, "ELEVATOR|PWR ON", B, None, true},
    {AuxFuelPumpPressLow, 0x5700, 375, 18, 62, 17, "AUX FUEL PUMP|PRESS LOW", A, None, true},
    {SlatDisagreement, 0x5800, 561, 35, 62, 17, "SLAT|DISAGREEMENT", A, None, true},
    {SpoilerDeployed, 0x5900, 437, 69, 62, 17, "SPOILER|DEPLOYED", A, None, true},
    {CabinPress, 0x6000, 376, 120, 62, 17, "CABIN|PRESS", R, Warning, true},
    {LeftIceProtect30, 0x6100, 127, 86, 62, 34,
     "AIRFOIL ICE PROT|PRESS ABNORMAL|L ICE PROTECT|TEMP LOW", A, Caution, true},
    {RightIceProtect30, 0x6400, 189, 103, 62, 17, "R ICE PROTECT|TEMP LOW", A, None, true},
    {LeftHydPressLow, 0x6500, 629, 86, 62, 17, "L HYD|PRESS LOW", A, Caution, false},
    {RightHydPressLow, 0x6600, 691, 86, 62, 17, "R HYD|PRESS LOW", A, Caution, false},
    {PowerOffOverlay, 0x5100, 0, 0, 875, 140, "", A, None, false, Kind::Overlay},
};
inline constexpr int kIcons = static_cast<int>(std::size(kSheet));
static_assert(kIcons == 50);

constexpr bool sheet_in_chain_order() {
    for (int i = 0; i < kIcons; ++i) {
        if (kSheet[i].depth != i + 1) return false;
    }
    return true;
}
static_assert(sheet_in_chain_order());

inline constexpr const LampSheet& sheet(Lamp depth) { return kSheet[depth - 1]; }

// The six sections of the panel, left to right: the x of each one's first lamp column, how many
// columns of kLampWidth it has (the lamp-test overlay lights every cell) and its title.
struct Section {
    int first_column;
    int columns;
    const char* title;
};
inline constexpr Section kSections[] = {
    {3, 2, "ELECTRIC"},     {127, 2, "ICE PROTECT"},     {251, 2, "ENGINE"},
    {375, 3, "WARNING/MISC"}, {561, 3, "HYD & ANTI SKID"}, {747, 2, "DOORS"},
};
inline constexpr int kFirstRow = 18;  // rows of kLampHeight from here down to y 137
inline constexpr int kRows = 7;

}  // namespace announ
