#include "sim/evaluation.h"

#include <cmath>

namespace sim {

namespace {
constexpr double kPi = 3.14159265358979323846;

// How far clockwise direction b lies from direction a: 0 up to, not including, 360.
double clockwise_turn(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d < 0.0) d += 360.0;
    return d;
}
}  // namespace

double bearing_from_pivot(PixPoint pivot, int32_t x, int32_t y) {
    const double dx = static_cast<double>(x) - pivot.x;
    const double dy = static_cast<double>(y) - pivot.y;
    if (dx == 0 && dy == 0) return 0;
    double deg = std::atan2(dx, -dy) * 180.0 / kPi;
    if (deg < 0) deg += 360.0;
    return deg;
}

void unwrap_table(NonlinearityPoint* points, uint32_t count, PixPoint pivot) {
    if (points == nullptr) return;
    double previous = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const double bearing = bearing_from_pivot(pivot, points[i].x, points[i].y);
        // A table lists its points clockwise round the dial: each is reached from the one
        // before by turning clockwise, however far (an N1 dial sweeps some 290 degrees
        // between its two points).
        points[i].host_angle = i == 0 ? bearing : previous + clockwise_turn(previous, bearing);
        previous = points[i].host_angle;
    }
}

double table_angle(NonlinearityPoint* points, uint32_t count, PixPoint pivot, double value) {
    unwrap_table(points, count, pivot);
    return angle_on_unwrapped(points, count, value);
}

void UnwrappedFrom::unwrap_if_moved(NonlinearityPoint* points, uint32_t count, PixPoint pivot) {
    const size_t size = 2 + 2 * static_cast<size_t>(points == nullptr ? 0 : count);
    bool same = coordinates.size() == size && coordinates[0] == pivot.x && coordinates[1] == pivot.y;
    for (uint32_t i = 0; same && 2 * i + 3 < size; ++i) {
        same = coordinates[2 + 2 * i] == points[i].x && coordinates[3 + 2 * i] == points[i].y &&
               angles[i] == points[i].host_angle;
    }
    if (same) return;
    unwrap_table(points, count, pivot);
    coordinates.assign({pivot.x, pivot.y});
    angles.clear();
    for (uint32_t i = 0; 2 * i + 3 < size; ++i) {
        coordinates.push_back(points[i].x);
        coordinates.push_back(points[i].y);
        angles.push_back(points[i].host_angle);
    }
}

double angle_on_unwrapped(const NonlinearityPoint* points, uint32_t count, double value) {
    if (points == nullptr || count == 0) return 0;
    if (count == 1 || std::isnan(value)) return points[0].host_angle;

    const bool rising = points[count - 1].value >= points[0].value;
    auto before = [rising](double a, double b) { return rising ? a < b : a > b; };
    uint32_t seg = 0;  // segment seg runs from point seg to point seg + 1
    if (!before(value, points[0].value)) {
        seg = count - 2;
        for (uint32_t i = 0; i + 1 < count; ++i) {
            if (!before(points[i + 1].value, value)) {
                seg = i;
                break;
            }
        }
    }
    const NonlinearityPoint& a = points[seg];
    const NonlinearityPoint& b = points[seg + 1];
    if (b.value == a.value) return a.host_angle;
    const double t = (value - a.value) / (b.value - a.value);
    return a.host_angle + t * (b.host_angle - a.host_angle);
}

double bounded_angle(double degrees) {
    if (!std::isfinite(degrees)) return degrees;
    if (degrees > kMaxNeedleAngle) return kMaxNeedleAngle;
    if (degrees < -kMaxNeedleAngle) return -kMaxNeedleAngle;
    return degrees;
}

double slew_toward(double current, double target, double limit) {
    if (!(limit > 0) || std::isnan(current)) return target;
    const double d = target - current;
    if (d > limit) return current + limit;
    if (d < -limit) return current - limit;
    return target;
}

int icon_state_for(double value, uint32_t count) {
    // The value must also fit an int before it is truncated, whatever the count says.
    if (!(value > -1.0 && value < static_cast<double>(count) && value < 2147483648.0)) return -1;
    const int state = static_cast<int>(value);  // toward zero: -0.5 shows state 0
    return state >= 0 && static_cast<uint32_t>(state) < count ? state : -1;
}

double fraction_between(double value, double min, double max) {
    if (max == min || std::isnan(value)) return 0;
    double f = (value - min) / (max - min);
    if (f < 0) f = 0;
    if (f > 1) f = 1;
    return f;
}

}  // namespace sim
