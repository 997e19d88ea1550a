// The air as the engine instruments and the thrust rating panel read it, following the flight:
//
//   0x15E  ram-air temperature / 256 (the panels take x 256 as degrees C): the static air
//          temperature 0x155 plus the ram rise of the airspeed 0x3D, (knots x 0.5144)^2 / 2010
//   0x2    altitude input, feet (0x4A) x 77.825: the rating panel takes / 77.825 as feet
//
// 0x4B, the pressure setting the rating panel compares with 1013 hPa, is the world's own token
// (the metric altimeter reads it too) and needs no rule. Each derived token is worked out again
// only in a frame in which one of its sources has moved, so a scenario may set it directly and
// it stays until the flight moves on.
#include <cmath>

#include "sim/world/world.h"

namespace sim {
namespace {

constexpr uint32_t kRamAirTemperature = 0x15E;
constexpr uint32_t kAltitudeInput = 0x2;
constexpr uint32_t kStaticAirTemperature = 0x155;
constexpr uint32_t kAirspeed = 0x3D;
constexpr uint32_t kAltitudeFt = 0x4A;

constexpr double kTemperatureScale = 256;
constexpr double kMetresPerSecondPerKnot = 0.514444;
constexpr double kRamRiseDivisor = 2010;  // twice the air's heat capacity, J/(kg K)
constexpr double kAltitudeUnitsPerFoot = 77.825;

double ram_air_temperature(double static_c, double knots) {
    const double v = knots * kMetresPerSecondPerKnot;
    return static_c + v * v / kRamRiseDivisor;
}

// True when `source` moved since the last frame (the first frame only takes note).
bool moved(Noted& seen, double source) {
    const bool changed = seen.known != 0 && seen.value != source;
    seen.value = source;
    seen.known = 1;
    return changed;
}

// A source set near the end of the double range can carry the derived value past it: that
// derives nothing, the token keeps what it showed.
void write_finite(World& w, uint32_t token, double value) {
    if (std::isfinite(value)) w.set(token, value);
}

void follow_the_flight(World& w, double) {
    AirMemory& m = w.memory().air;
    const double sat = w.number(kStaticAirTemperature), ias = w.number(kAirspeed);
    const bool air_moved = moved(m.sat, sat);
    if (moved(m.ias, ias) || air_moved) {
        write_finite(w, kRamAirTemperature, ram_air_temperature(sat, ias) / kTemperatureScale);
    }
    const double altitude = w.number(kAltitudeFt);
    if (moved(m.altitude, altitude)) write_finite(w, kAltitudeInput, altitude * kAltitudeUnitsPerFoot);
}

}  // namespace

void add_engine_air_rules(World& world) { world.add_frame_rule(follow_the_flight); }

}  // namespace sim
