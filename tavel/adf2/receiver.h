// The binding of the outside second-ADF receiver adf2mod.dll. The main module calls the
// receiver only through `receiver`, a table of its twelve entry points. Every entry starts as a
// default that loads the library on first use (once per activation cycle) and then answers as
// a receiver without a station would; a complete library replaces all twelve at once, and one
// that lacks any name counts as missing. `deactivate` ends the cycle: the library's own
// Adf2Deactivate when it is bound, then every entry back to its default and the library freed.
#pragma once

#include "host/adf2mod.h"

namespace adf2 {

struct ReceiverEntries {
    adf2mod::ActionFn activate;
    adf2mod::ActionFn deactivate;
    adf2mod::SetFrequencyFn set_frequency;
    adf2mod::IntegerFn is_active;
    adf2mod::IntegerFn failure;
    adf2mod::IntegerFn frequency;
    adf2mod::IntegerFn signal;
    adf2mod::DegreesFn bearing_mag_relative;
    adf2mod::DegreesFn bearing_mag;
    adf2mod::DegreesFn bearing_true;
    adf2mod::IdentFn id;
    adf2mod::DegreesFn distance;
};

extern ReceiverEntries receiver;

// What the radio indicators call after they are killed.
void deactivate();

}  // namespace adf2
