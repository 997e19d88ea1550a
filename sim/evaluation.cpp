#include "sim/evaluation.h"

#include <cmath>
#include <unordered_map>
#include <vector>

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

namespace {

// The angles of a table's points, worked out for the points and pivot they were worked out
// from. A needle's table is read at every frame and its points hardly ever move, so the
// angles are kept by table and used again while the points and the pivot are as they were.
struct TableAngles {
    PixPoint pivot{};
    std::vector<int32_t> xy;  // x, y of each point
    std::vector<double> angles;
    bool fits(const NonlinearityPoint* points, uint32_t count, PixPoint at) const {
        if (angles.size() != count || pivot.x != at.x || pivot.y != at.y) return false;
        for (uint32_t i = 0; i < count; ++i) {
            if (xy[2 * i] != points[i].x || xy[2 * i + 1] != points[i].y) return false;
        }
        return true;
    }
};

// Bounded: tables of modules loaded again come at new addresses.
constexpr size_t kKeptTables = 4096;

const TableAngles& angles_of(const NonlinearityPoint* points, uint32_t count, PixPoint pivot) {
    static std::unordered_map<const NonlinearityPoint*, TableAngles> kept;
    if (auto it = kept.find(points); it != kept.end() && it->second.fits(points, count, pivot)) {
        return it->second;
    }
    if (kept.size() >= kKeptTables) kept.clear();
    TableAngles& t = kept[points];
    t.pivot = pivot;
    t.xy.resize(2 * size_t{count});
    t.angles.resize(count);
    double previous = 0;
    for (uint32_t i = 0; i < count; ++i) {
        t.xy[2 * i] = points[i].x;
        t.xy[2 * i + 1] = points[i].y;
        const double bearing = bearing_from_pivot(pivot, points[i].x, points[i].y);
        // A table lists its points clockwise round the dial: each is reached from the one
        // before by turning clockwise, however far (an N1 dial sweeps some 290 degrees
        // between its two points).
        t.angles[i] = i == 0 ? bearing : previous + clockwise_turn(previous, bearing);
        previous = t.angles[i];
    }
    return t;
}

}  // namespace

double table_angle(NonlinearityPoint* points, uint32_t count, PixPoint pivot, double value) {
    if (points == nullptr || count == 0) return 0;
    const TableAngles& kept = angles_of(points, count, pivot);
    for (uint32_t i = 0; i < count; ++i) points[i].host_angle = kept.angles[i];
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
