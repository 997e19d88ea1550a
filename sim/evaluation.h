// The host's arithmetic for element values: needle angles from nonlinearity tables, the needle
// speed limit, icon states and moving-image positions.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gauge_model/gauge_model.h"

namespace sim {

// Two values the same to the bit: what was worked out from one holds for the other.
inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Degrees clockwise from straight up of the background point (x, y) seen from the pivot.
double bearing_from_pivot(PixPoint pivot, int32_t x, int32_t y);

// The angle a needle takes for `value` from its table: interpolated between neighbouring
// points, extended past either end at the end segment's rate. Angles are unwrapped along the
// table so a dial may sweep past straight up. Writes each point's angle into its host field.
double table_angle(NonlinearityPoint* points, uint32_t count, PixPoint pivot, double value);

// One needle's table as the host keeps it: the angles of its points are worked out from where
// they lie round the pivot at the first reading, as the simulator works them out when it
// installs the gauge, and again only when the element names another table, another length or
// another pivot. Each reading after that searches the points' values for the value's segment,
// unless the value is the one read last (to the bit): most needles stand still most frames.
// Gives what table_angle gives.
class NeedleTable {
public:
    [[gnu::always_inline]] double angle(NonlinearityPoint* points, uint32_t count, PixPoint pivot,
                                        double value) {
        if (read_ && same_bits(value, last_value_) && points == points_ && count == count_ &&
            pivot.x == pivot_.x && pivot.y == pivot_.y) {
            return last_angle_;
        }
        return read(points, count, pivot, value);
    }

private:
    [[gnu::noinline]] double read(NonlinearityPoint* points, uint32_t count, PixPoint pivot,
                                  double value) {
        if (points != points_ || count != count_ || pivot.x != pivot_.x || pivot.y != pivot_.y) {
            work_out(points, count, pivot);
        }
        last_value_ = value;
        last_angle_ = interpolate(points, value);
        read_ = true;
        return last_angle_;
    }
    void work_out(NonlinearityPoint* points, uint32_t count, PixPoint pivot);
    double interpolate(const NonlinearityPoint* points, double value) const;

    const NonlinearityPoint* points_ = nullptr;
    uint32_t count_ = 0;
    PixPoint pivot_{};
    std::vector<double> angles_;
    bool read_ = false;  // last_value_ and last_angle_ hold a reading of this table
    double last_value_ = 0;
    double last_angle_ = 0;
};

// A needle turns at most a thousand turns either way from straight up: far past any dial (an
// altimeter's long hand at 50 000 ft has turned 50 times), and near enough that its angle keeps
// its fractions of a degree and a slew toward it ends. A finite angle beyond is held at the
// limit; NaN and infinities pass unchanged, for the host leaves the needle where it was.
constexpr double kMaxNeedleAngle = 360000;
inline double bounded_angle(double degrees) {
    if (!std::isfinite(degrees)) return degrees;
    if (degrees > kMaxNeedleAngle) return kMaxNeedleAngle;
    if (degrees < -kMaxNeedleAngle) return -kMaxNeedleAngle;
    return degrees;
}

// Turns from `current` toward `target` by at most `limit` degrees (no limit when limit <= 0).
inline double slew_toward(double current, double target, double limit) {
    if (!(limit > 0) || std::isnan(current)) return target;
    const double d = target - current;
    if (d > limit) return current + limit;
    if (d < -limit) return current - limit;
    return target;
}

// The icon state shown for a value: truncated toward zero; -1 when it lies outside 0..count-1
// or is not a number.
inline int icon_state_for(double value, uint32_t count) {
    // The value must also fit an int before it is truncated, whatever the count says.
    if (!(value > -1.0 && value < static_cast<double>(count) && value < 2147483648.0)) return -1;
    const int state = static_cast<int>(value);  // toward zero: -0.5 shows state 0
    return state >= 0 && static_cast<uint32_t>(state) < count ? state : -1;
}

// The bitmap an icon draws for a state: state k of a version-800 icon is bitmap id + k; a
// version-610 icon keeps three bitmaps per state, so its state k is bitmap id + 3k.
inline int32_t icon_bitmap(int32_t base_id, int state, uint32_t gauge_version) {
    return base_id + state * (gauge_version == GaugeVersion610 ? 3 : 1);
}

// Where `value` lies between the limits, clamped to 0..1; 0 for equal limits or NaN.
inline double fraction_between(double value, double min, double max) {
    if (max == min || std::isnan(value)) return 0;
    double f = (value - min) / (max - min);
    if (f < 0) f = 0;
    if (f > 1) f = 1;
    return f;
}

}  // namespace sim
