// Flying the panel from the keyboard, without a script. Each key steps one simulation variable
// the way a scenario's `set` line would, and the world's own rules then do the rest as they do
// for scenarios: the heading turns with the bank, the altitude follows the vertical speed, the
// Mach number and the ground speed follow the airspeed, and so on.
//
//   Page Up / Page Down     both thrust levers: the engines' speed (N2) 2 % up or down, from
//                           ground idle (60 %) to 100 %, for engines that run
//   Left / Right            bank 5 degrees further to that side (held to 35), so the aircraft
//                           turns; Home levels the wings
//   Up / Down               vertical speed 500 feet a minute more or less (held to 6000)
//   Shift + Up / Down       altitude 1000 feet up or down at once (never below 0)
//   + / -                   airspeed 5 knots more or less (0 to 450)
#pragma once

#include <string>

#include "sim/world/world.h"

namespace sim::viewer {

enum class FlightKey {
    ThrottleUp,
    ThrottleDown,
    BankLeft,
    BankRight,
    WingsLevel,
    ClimbMore,
    ClimbLess,
    AltitudeUp,
    AltitudeDown,
    Faster,
    Slower,
};

// Acts on the world; returns what now stands, for the viewer's note line
// ("bank 10 left", "vertical speed 1500 ft/min").
std::string fly(FlightKey key, World& world);

}  // namespace sim::viewer
