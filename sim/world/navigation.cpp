// Radio navigation in the stand-in world: a few stations at fixed places on a flat map, the
// aircraft's position moving with its heading and speed, the receivers' tuning, and from them
// the tokens the navigation instruments read.
//
// The map is in nautical miles east and north of the runway threshold. Runway 09 runs east
// with an ILS (localizer beyond its far end, glideslope of 3 degrees at the threshold, three
// marker beacons on the approach from the west); a VOR-DME lies north-east; NDBs mark the
// approach and the country round it. Bearings are magnetic and equal to true ones.
//
// Tuning: the first ADF (tokens 0x10 and 0x12) steps digit by digit within 100.0 to 1799.5 kHz
// and is set whole by a transfer; the second ADF is our adf2mod stand-in's (second_adf.h);
// the two navigation receivers are tuned by the world's own tokens 0xA210 and 0xA211 (packed
// MHz without the leading 1: 0x1030 is 110.30). A derived token is written only when the value
// the world works out for it changes, so that a scenario's `set` holds until the aircraft moves
// or a receiver is retuned. Each receiver works its answer out again only in a frame in which
// something it is worked out from has moved (the position, the heading, its tuning, its
// course, and the altitude while it gives a glideslope): with all of them as they were, every
// value would come out as it came out last time, and none would be written. A frame in which
// nothing any receiver reads has moved does not visit them.
#include <cmath>
#include <initializer_list>

#include "sim/world/second_adf.h"
#include "sim/world/world.h"
#include "sim/world/world_math.h"

namespace sim {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFeetPerNm = 6076.12;

// ---- Tokens ------------------------------------------------------------------------------

constexpr uint32_t kHeading = 0x51;
constexpr uint32_t kGroundSpeed = 0x340;  // metres per second (flight.cpp works it out)
constexpr double kKnotsPerMetrePerSecond = 1.943844;
constexpr uint32_t kAltitude = 0x4A;  // feet above the field
constexpr uint32_t kEast = 0xA220;    // aircraft position, nm
constexpr uint32_t kNorth = 0xA221;

constexpr uint32_t kAdf1Low = 0x10;   // packed hundreds, tens, units
constexpr uint32_t kAdf1High = 0x12;  // thousands above bit 8, tenths below
constexpr uint32_t kAdf1Signal = 0x14;
constexpr uint32_t kAdf1Relative = 0x27;
constexpr uint32_t kAdf1Bearing182 = 0x19;  // bearing from the station, 182 units a degree
constexpr uint32_t kMarker = 0x162;

// Every token the model derives, by the place NavigationMemory::published keeps what the model
// last wrote into it.
enum Output {
    Adf1Signal, Adf1Relative, Adf1Bearing182, MarkerCode, Adf2Signal, Adf2Relative, Adf2Distance,
    Nav1Deviation, Nav1Glideslope, Nav1ToFrom, Nav1Flags, Nav1Signal, Nav1GsEnable,
    Nav1Relative, Nav1Dme, Nav1BeamDeviation, Nav1BeamGlideslope, Nav1BeamValid,
    Nav2Deviation, Nav2Glideslope, Nav2ToFrom, Nav2Flags, Nav2Signal, Nav2GsEnable,
    Nav2Relative, Nav2Dme,
    kOutputs,
    kNoOutput = kOutputs,
};
static_assert(kOutputs == kNavigationOutputs, "NavigationMemory keeps one value an output");

constexpr uint32_t kOutputToken[kOutputs] = {
    kAdf1Signal, kAdf1Relative, kAdf1Bearing182, kMarker,
    second_adf::kSignal, second_adf::kRelativeBearing, second_adf::kDistance,
    0x28, 0x29, 0x2B, 0x2E, 0x31, 0x2C, 0x226, 0x1F, 0x351, 0x352, 0x353,
    0x32, 0x372, 0x34, 0x37, 0x3A, 0x35, 0x3B, 0x23,
};

// The receivers, by the place NavigationMemory::receiver keeps the inputs each last worked from.
enum Receiver { Adf1, Adf2, Nav1, Nav2, Markers, kReceivers };
static_assert(kReceivers == kNavigationReceivers, "NavigationMemory keeps inputs a receiver");

// What one navigation receiver reads and gives. The first receiver also gives the captain's
// attitude director its beam: the deviations as fractions of full scale and the localizer's
// valid flag (kNoOutput when none).
struct NavTokens {
    Receiver receiver;
    uint32_t frequency;  // world's own, packed
    uint32_t course;     // selected course
    Output deviation, glideslope, to_from, flags, signal, gs_enable, relative, dme;
    Output beam_deviation, beam_glideslope, beam_valid;
};
constexpr NavTokens kNav1{Nav1, 0xA210, 0x2D, Nav1Deviation, Nav1Glideslope, Nav1ToFrom,
                          Nav1Flags, Nav1Signal, Nav1GsEnable, Nav1Relative, Nav1Dme,
                          Nav1BeamDeviation, Nav1BeamGlideslope, Nav1BeamValid};
constexpr NavTokens kNav2{Nav2, 0xA211, 0x36, Nav2Deviation, Nav2Glideslope, Nav2ToFrom,
                          Nav2Flags, Nav2Signal, Nav2GsEnable, Nav2Relative, Nav2Dme,
                          kNoOutput, kNoOutput, kNoOutput};

// ---- Stations ----------------------------------------------------------------------------

enum class Kind { Ndb, Vor, Localizer };

struct Station {
    const char* ident;
    Kind kind;
    int32_t frequency;  // NDB: tenths of a kHz; VOR and ILS: packed as the receivers' tokens
    double east, north;
    double range_nm;
    bool dme;
    double course;      // localizer course
};

constexpr double kLocalizerCourse = 90;
constexpr double kGlideslopeDeg = 3.0;
constexpr double kGlideslopeEast = 0.15;  // the glideslope antenna beside the touchdown zone

constexpr Station kStations[] = {
    {"OL", Kind::Ndb, 3350, -4.5, 0, 40, false, 0},     // outer locator, at the outer marker
    {"NR", Kind::Ndb, 3480, -15, 20, 60, false, 0},      // north of the approach
    {"SW", Kind::Ndb, 4150, -28, -14, 60, false, 0},     // south-west
    {"HI", Kind::Ndb, 17450, 30, -25, 80, false, 0},     // a long-wave beacon far south-east
    {"VTR", Kind::Vor, 0x1390, 8, 12, 50, true, 0},      // VOR-DME 113.90
    {"ITV", Kind::Localizer, 0x1030, 1.7, 0, 25, true, kLocalizerCourse},  // ILS 110.30
};

struct MarkerBeacon {
    int32_t code;  // what token 0x162 reads over it
    double east;
    double radius_nm;
};
constexpr MarkerBeacon kMarkers[] = {
    {1, -4.5, 0.35},   // outer
    {2, -0.6, 0.2},    // middle
    {3, -0.1, 0.1},    // inner
};

// ---- Geometry ----------------------------------------------------------------------------

double wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360;
    return d;
}
double wrap180(double degrees) {
    double d = wrap360(degrees);
    return d > 180 ? d - 360 : d;
}

struct Fix {
    double east, north;
};

Fix aircraft(World& w) { return {w.number(kEast), w.number(kNorth)}; }

double distance_nm(Fix from, double east, double north) {
    return world_hypot(east - from.east, north - from.north);
}
double bearing_to(Fix from, double east, double north) {
    return wrap360(world_atan2(east - from.east, north - from.north) * 180 / kPi);
}

// ---- Publishing --------------------------------------------------------------------------

// What the world last worked out for a derived token; it starts as the token's first value.
double& derived(World& w, Output output) { return w.memory().navigation.published[output]; }

// Writes a derived token when the world's own value for it changed since it last wrote it.
void publish(World& w, Output output, double value) {
    double& last = derived(w, output);
    if (last == value) return;
    last = value;
    w.set(kOutputToken[output], value);
}

// True when a receiver's inputs are not those it last worked from, or one of them is no
// finite number (an answer from one may differ every frame); notes them. The altitude counts
// only while the answer last worked out depended on it (a glideslope).
bool inputs_moved(World& w, Receiver receiver, std::initializer_list<double> now,
                  double altitude = 0) {
    NavigationInputs& last = w.memory().navigation.receiver[receiver];
    constexpr size_t kAltitudeInput = kNavigationInputs - 1;
    bool moved = !last.known;
    size_t i = 0;
    for (double v : now) {
        if (!std::isfinite(v) || v != last.value[i]) moved = true;
        ++i;
    }
    if (last.used_altitude && (!std::isfinite(altitude) || altitude != last.value[kAltitudeInput])) {
        moved = true;
    }
    if (!moved) return false;
    i = 0;
    for (double v : now) last.value[i++] = v;
    last.value[kAltitudeInput] = altitude;
    last.known = true;
    last.used_altitude = false;  // until the answer reads it
    return true;
}

// ---- The first ADF's tuning --------------------------------------------------------------

struct AdfFrequency {
    int32_t thousands, hundreds, tens, units, tenths;
};

AdfFrequency adf1_frequency(World& w) {
    const auto low = static_cast<uint32_t>(w.integer(kAdf1Low));
    const auto high = static_cast<uint32_t>(w.integer(kAdf1High));
    return {static_cast<int32_t>((high >> 8) & 0xF), static_cast<int32_t>((low >> 8) & 0xF),
            static_cast<int32_t>((low >> 4) & 0xF), static_cast<int32_t>(low & 0xF),
            static_cast<int32_t>(high & 0xF)};
}

int32_t in_tenths(const AdfFrequency& f) {
    return f.thousands * 10000 + f.hundreds * 1000 + f.tens * 100 + f.units * 10 + f.tenths;
}

void set_adf1(World& w, const AdfFrequency& f) {
    w.set_integer(kAdf1Low, (f.hundreds << 8) | (f.tens << 4) | f.units);
    w.set_integer(kAdf1High, (f.thousands << 8) | f.tenths);
}

constexpr int32_t kAdf1Lowest = 1000;   // 100.0 kHz
constexpr int32_t kAdf1Highest = 17999; // 1799.9 kHz

// The hundreds step 100 kHz and go round the band; tens, units and tenths go round their own
// digit.
void step_adf1_hundreds(World& w, int by) {
    AdfFrequency f = adf1_frequency(w);
    int32_t tenths = in_tenths(f) + by * 1000;
    const int32_t band = kAdf1Highest + 1 - kAdf1Lowest;  // 100.0 .. 1799.9
    if (tenths > kAdf1Highest) tenths -= band;
    if (tenths < kAdf1Lowest) tenths += band;
    f = {tenths / 10000, tenths / 1000 % 10, tenths / 100 % 10, tenths / 10 % 10, tenths % 10};
    set_adf1(w, f);
}

int32_t turned(int32_t digit, int by) { return ((digit + by) % 10 + 10) % 10; }

void step_adf1_digit(World& w, int32_t AdfFrequency::*digit, int by) {
    AdfFrequency f = adf1_frequency(w);
    f.*digit = turned(f.*digit, by);
    set_adf1(w, f);
}

// A transfer: the packed hundreds, tens, units and tenths, below or from 1000 kHz. A parameter
// that is no frequency of the receiver's band leaves it tuned where it was.
void set_adf1_packed(World& w, uint32_t packed, int32_t thousands) {
    const AdfFrequency f{thousands, static_cast<int32_t>((packed >> 12) & 0xF),
                         static_cast<int32_t>((packed >> 8) & 0xF),
                         static_cast<int32_t>((packed >> 4) & 0xF),
                         static_cast<int32_t>(packed & 0xF)};
    const bool digits = f.hundreds <= 9 && f.tens <= 9 && f.units <= 9 && f.tenths <= 9;
    const int32_t tenths = in_tenths(f);
    if (packed > 0xFFFF || !digits || tenths < kAdf1Lowest || tenths > kAdf1Highest) return;
    set_adf1(w, f);
}

// ---- Receivers ---------------------------------------------------------------------------

const Station* station_on(Kind kind_class, int32_t frequency, Fix at) {
    for (const Station& s : kStations) {
        const bool ndb = s.kind == Kind::Ndb;
        if (ndb != (kind_class == Kind::Ndb) || s.frequency != frequency) continue;
        if (distance_nm(at, s.east, s.north) <= s.range_nm) return &s;
    }
    return nullptr;
}

struct AdfAnswer {
    double signal, relative, bearing, distance;
};

AdfAnswer hear_ndb(World& w, int32_t tenths_khz, Fix at) {
    const Station* s = station_on(Kind::Ndb, tenths_khz, at);
    if (s == nullptr) return {0, 0, 0, 0};
    const double bearing = bearing_to(at, s->east, s->north);
    return {100, wrap360(bearing - w.number(kHeading)), bearing,
            distance_nm(at, s->east, s->north)};
}

void receive_adf1(World& w, Fix at) {
    const int32_t tenths = in_tenths(adf1_frequency(w));
    if (!inputs_moved(w, Adf1, {at.east, at.north, w.number(kHeading), double(tenths)})) return;
    const AdfAnswer a = hear_ndb(w, tenths, at);
    publish(w, Adf1Signal, a.signal);
    publish(w, Adf1Relative, a.relative);
    // The radio magnetic indicator turns its white pointer to 0x19 / 182 + 450 - heading, the
    // reciprocal of a bearing to the station: the token is the bearing from the station (its
    // radial), so the pointer's head shows where the station lies.
    publish(w, Adf1Bearing182, a.signal > 0 ? wrap360(a.bearing + 180) * 182 : 0);
}

void receive_adf2(World& w, Fix at) {
    const int32_t tenths = w.integer(second_adf::kFrequency);
    if (!inputs_moved(w, Adf2, {at.east, at.north, w.number(kHeading), double(tenths)})) return;
    const AdfAnswer a = hear_ndb(w, tenths, at);
    publish(w, Adf2Signal, a.signal);
    publish(w, Adf2Relative, a.relative);
    publish(w, Adf2Distance, a.distance);
}

constexpr double kFullScale = 127;        // course deviation at full deflection
constexpr double kGlideslopeFull = 119;   // glideslope deviation at full deflection
constexpr double kVorFullDeg = 10;
constexpr double kLocalizerFullDeg = 2.5;
constexpr double kGlideslopeFullDeg = 0.7;

double deflection(double degrees, double full_degrees, double full_scale) {
    return std::fmax(-full_scale, std::fmin(full_scale, degrees / full_degrees * full_scale));
}

// The beam as the attitude director takes it, on a localizer only.
void publish_beam(World& w, const NavTokens& t, bool localizer, double deviation,
                  double glideslope) {
    if (t.beam_valid == kNoOutput) return;
    publish(w, t.beam_valid, localizer ? 1 : 0);
    publish(w, t.beam_deviation, localizer ? deviation : 0);
    publish(w, t.beam_glideslope, localizer ? glideslope : 0);
}

void receive_nav(World& w, const NavTokens& t, Fix at) {
    const int32_t frequency = w.integer(t.frequency);
    if (!inputs_moved(w, t.receiver, {at.east, at.north, w.number(kHeading), double(frequency),
                                      w.number(t.course)},
                      w.number(kAltitude))) {
        return;
    }
    const Station* s = station_on(Kind::Vor, frequency, at);
    if (s == nullptr) {
        for (Output output : {t.deviation, t.glideslope, t.signal, t.gs_enable, t.relative}) {
            publish(w, output, 0);
        }
        publish(w, t.to_from, 0);
        publish(w, t.flags, 0);
        publish(w, t.dme, -1);
        publish_beam(w, t, false, 0, 0);
        return;
    }
    const double bearing = bearing_to(at, s->east, s->north);
    const bool localizer = s->kind == Kind::Localizer;
    // The deviation reads positive with the course to the left of the aircraft (fly left), as
    // the indicators' bars take it. Behind the station (FROM) the course lies the other way.
    const double course = localizer ? s->course : w.number(t.course);
    const double off = wrap180(bearing - course);
    const bool to = std::fabs(off) <= 90;
    const double course_to_the_left = to ? -off : wrap180(off - 180);
    const double deviation = deflection(course_to_the_left,
                                        localizer ? kLocalizerFullDeg : kVorFullDeg, kFullScale);
    publish(w, t.deviation, deviation);
    publish(w, t.to_from, to ? 1 : 2);
    publish(w, t.flags, localizer ? 0x80 : 0);
    publish(w, t.signal, 100);
    publish(w, t.relative, wrap360(bearing - w.number(kHeading)));
    publish(w, t.dme, s->dme ? distance_nm(at, s->east, s->north) : -1);
    // The glideslope: in front of the threshold, within the localizer's beam.
    const double to_glideslope = kGlideslopeEast - at.east;
    const bool on_approach = localizer && to && to_glideslope > 0 && std::fabs(off) < 10;
    double slope_deviation = 0;
    if (on_approach) {
        w.memory().navigation.receiver[t.receiver].used_altitude = true;
        const double height_ft = w.number(kAltitude);
        const double angle = world_atan2(height_ft, to_glideslope * kFeetPerNm) * 180 / kPi;
        slope_deviation = deflection(angle - kGlideslopeDeg, kGlideslopeFullDeg, kGlideslopeFull);
    }
    publish(w, t.gs_enable, on_approach ? 1 : 0);
    publish(w, t.glideslope, slope_deviation);
    publish_beam(w, t, localizer, deviation / kFullScale, slope_deviation / kGlideslopeFull);
}

void receive_markers(World& w, Fix at) {
    if (!inputs_moved(w, Markers, {at.east, at.north})) return;
    int32_t code = 0;
    for (const MarkerBeacon& m : kMarkers) {
        if (distance_nm(at, m.east, 0) <= m.radius_nm) code = m.code;
    }
    publish(w, MarkerCode, code);
}

// ---- The aircraft ------------------------------------------------------------------------

// Along the heading the instruments show, at the ground speed.
void fly(World& w, double seconds) {
    const double knots = w.number(kGroundSpeed) * kKnotsPerMetrePerSecond;
    const double heading = w.number(kHeading);
    if (!(knots > 0) || !std::isfinite(knots) || !std::isfinite(heading)) return;
    const double nm = knots * seconds / 3600;
    // Taken within a turn first (exactly: fmod does not round), so that a heading of billions
    // of degrees flies the same line on every C library's sine.
    const double track = std::fmod(heading, 360.0) * kPi / 180;
    const double east = w.number(kEast) + nm * world_sin(track);
    const double north = w.number(kNorth) + nm * world_cos(track);
    if (!std::isfinite(east) || !std::isfinite(north)) return;
    w.set(kEast, east);
    w.set(kNorth, north);
}

// Every token the model derives, so that each starts from the value the world starts with.
void start_from_catalogue(World& w) {
    for (int output = 0; output < kOutputs; ++output) {
        derived(w, Output(output)) = w.number(kOutputToken[output]);
    }
}

// True when nothing any receiver reads has moved since the frame in which they were last
// visited, all of it numbers: each receiver's own inputs are then those it last worked from, and
// none would work its answer out again. The altitude counts only while a receiver's answer
// depends on it. Otherwise notes them, for the receivers are visited.
bool receivers_keep_still(World& w, Fix at) {
    NavigationMemory& m = w.memory().navigation;
    const double now[kNavigationFrameInputs] = {
        at.east, at.north, w.number(kHeading),
        w.number(kAdf1Low), w.number(kAdf1High), w.number(second_adf::kFrequency),
        w.number(kNav1.frequency), w.number(kNav1.course),
        w.number(kNav2.frequency), w.number(kNav2.course), w.number(kAltitude)};
    constexpr int kAltitudeInput = kNavigationFrameInputs - 1;
    // Equal to numbers, they are numbers.
    bool same = m.frame_inputs_finite;
    for (int i = 0; i < kAltitudeInput; ++i) same &= now[i] == m.frame_inputs[i];
    if (m.altitude_read) {
        same &= now[kAltitudeInput] == m.frame_inputs[kAltitudeInput] &&
                std::isfinite(now[kAltitudeInput]);
    }
    if (same) return true;
    bool finite = true;
    for (int i = 0; i < kAltitudeInput; ++i) finite &= std::isfinite(now[i]);
    for (int i = 0; i < kNavigationFrameInputs; ++i) m.frame_inputs[i] = now[i];
    m.frame_inputs_finite = finite;
    return false;
}

void navigate(World& w, double seconds) {
    fly(w, seconds);
    const Fix at = aircraft(w);
    if (receivers_keep_still(w, at)) return;
    receive_adf1(w, at);
    receive_adf2(w, at);
    receive_nav(w, kNav1, at);
    receive_nav(w, kNav2, at);
    receive_markers(w, at);
    bool altitude_read = false;
    for (const NavigationInputs& r : w.memory().navigation.receiver) altitude_read |= r.used_altitude;
    w.memory().navigation.altitude_read = altitude_read;
}

}  // namespace

void add_navigation_rules(World& world) {
    world.add_event_rule(0x10070, [](World& w, uint32_t) { step_adf1_hundreds(w, +1); });
    world.add_event_rule(0x10082, [](World& w, uint32_t) { step_adf1_hundreds(w, -1); });
    world.add_event_rule(0x10071, [](World& w, uint32_t) { step_adf1_digit(w, &AdfFrequency::tens, +1); });
    world.add_event_rule(0x10083, [](World& w, uint32_t) { step_adf1_digit(w, &AdfFrequency::tens, -1); });
    world.add_event_rule(0x10072, [](World& w, uint32_t) { step_adf1_digit(w, &AdfFrequency::units, +1); });
    world.add_event_rule(0x10084, [](World& w, uint32_t) { step_adf1_digit(w, &AdfFrequency::units, -1); });
    world.add_event_rule(0x1039E, [](World& w, uint32_t) { step_adf1_digit(w, &AdfFrequency::tenths, +1); });
    world.add_event_rule(0x1039D, [](World& w, uint32_t) { step_adf1_digit(w, &AdfFrequency::tenths, -1); });
    world.add_event_rule(0x1024A, [](World& w, uint32_t p) { set_adf1_packed(w, p, 0); });
    world.add_event_rule(0x1024B, [](World& w, uint32_t p) { set_adf1_packed(w, p, 1); });
    // The courses and the heading marker take the knob's value, a signed 32-bit parameter.
    world.add_event_rule(0x100B4, [](World& w, uint32_t p) { w.set(0x2D, static_cast<int32_t>(p)); });
    world.add_event_rule(0x100B5, [](World& w, uint32_t p) { w.set(0x36, static_cast<int32_t>(p)); });
    world.add_event_rule(0x101FA, [](World& w, uint32_t p) { w.set(0x6B, static_cast<int32_t>(p)); });
    start_from_catalogue(world);
    world.add_frame_rule(navigate);
}

}  // namespace sim
