// The host's arithmetic for element values: needle angles from nonlinearity tables, the needle
// speed limit, icon states and moving-image positions.
#pragma once

#include <cstdint>

#include "gauge_model/gauge_model.h"

namespace sim {

// Degrees clockwise from straight up of the background point (x, y) seen from the pivot.
double bearing_from_pivot(PixPoint pivot, int32_t x, int32_t y);

// The angle a needle takes for `value` from its table: interpolated between neighbouring
// points, extended past either end at the end segment's rate. Angles are unwrapped along the
// table so a dial may sweep past straight up. Writes each point's angle into its host field.
double table_angle(NonlinearityPoint* points, uint32_t count, PixPoint pivot, double value);

// A needle turns at most a thousand turns either way from straight up: far past any dial (an
// altimeter's long hand at 50 000 ft has turned 50 times), and near enough that its angle keeps
// its fractions of a degree and a slew toward it ends. A finite angle beyond is held at the
// limit; NaN and infinities pass unchanged, for the host leaves the needle where it was.
constexpr double kMaxNeedleAngle = 360000;
double bounded_angle(double degrees);

// Turns from `current` toward `target` by at most `limit` degrees (no limit when limit <= 0).
double slew_toward(double current, double target, double limit);

// The icon state shown for a value: truncated toward zero; -1 when it lies outside 0..count-1
// or is not a number.
int icon_state_for(double value, uint32_t count);

// The bitmap an icon draws for a state: state k of a version-800 icon is bitmap id + k; a
// version-610 icon keeps three bitmaps per state, so its state k is bitmap id + 3k.
inline int32_t icon_bitmap(int32_t base_id, int state, uint32_t gauge_version) {
    return base_id + state * (gauge_version == GaugeVersion610 ? 3 : 1);
}

// Where `value` lies between the limits, clamped to 0..1; 0 for equal limits or NaN.
double fraction_between(double value, double min, double max);

}  // namespace sim
