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

// A table lists its points clockwise round the dial: each is reached from the one before by
// turning clockwise, however far (an N1 dial sweeps some 290 degrees between its two points).
void NeedleTable::work_out(NonlinearityPoint* points, uint32_t count, PixPoint pivot) {
    points_ = points;
    count_ = count;
    pivot_ = pivot;
    read_ = false;
    angles_.assign(points != nullptr ? count : 0, 0.0);
    double previous = 0;
    for (size_t i = 0; i < angles_.size(); ++i) {
        const double bearing = bearing_from_pivot(pivot, points[i].x, points[i].y);
        angles_[i] = i == 0 ? bearing : previous + clockwise_turn(previous, bearing);
        previous = angles_[i];
        points[i].host_angle = angles_[i];
    }
}

double NeedleTable::interpolate(const NonlinearityPoint* points, double value) const {
    const size_t count = angles_.size();
    if (count == 0) return 0;
    const double* angles = angles_.data();
    if (count == 1 || std::isnan(value)) return angles[0];

    // The segment whose far end is the first point at or past the value; before the first
    // point the first segment, past the last the last.
    const bool rising = points[count - 1].value >= points[0].value;
    size_t seg = 0;  // segment seg runs from point seg to point seg + 1
    if (rising ? !(value < points[0].value) : !(value > points[0].value)) {
        seg = count - 2;
        for (size_t i = 0; i + 1 < count; ++i) {
            const double next = points[i + 1].value;
            if (rising ? !(next < value) : !(next > value)) {
                seg = i;
                break;
            }
        }
    }
    const double a = points[seg].value;
    const double b = points[seg + 1].value;
    if (b == a) return angles[seg];
    const double t = (value - a) / (b - a);
    return angles[seg] + t * (angles[seg + 1] - angles[seg]);
}

double table_angle(NonlinearityPoint* points, uint32_t count, PixPoint pivot, double value) {
    NeedleTable table;
    return table.angle(points, count, pivot, value);
}

}  // namespace sim
