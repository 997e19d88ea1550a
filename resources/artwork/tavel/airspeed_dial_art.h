// The airspeed dial the panel carries under each airspeed indicator, drawn in the indicator's
// own pixels (pivot at 154,153) along its needles' tables.
#pragma once

#include <cairo.h>

namespace artwork {

void airspeed_dial(cairo_t* cr);

}  // namespace artwork
