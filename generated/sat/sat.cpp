// Static air temperature and true airspeed (pelk_sat). The needle reads the static air
// temperature straight from the simulator on a dial from -80 to +40 C. The TAS KTS window
// shows the gauge's own estimate of the true airspeed: the ground speed in knots plus the wind
// component along the heading (a headwind is airspeed the ground speed does not show). Only the
// last three digits of the estimate show.
#include <cmath>
#include <iterator>

#include "gauge_model/numbers.h"
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"

namespace frame {
namespace {

constexpr double kKnotsPerMetrePerSecond = 1.944;
constexpr double kDegreesPerRadian = 57.295780490442965;
constexpr double kTwoPi = 6.283185307179586;
constexpr AxisLimits kDigitStrip = {9, 0};  // 9 at the top of the strip, 0 at the bottom

// In refresh order.
enum Token { GroundSpeed, WindSpeed, WindDirection, Heading };
ModuleVar tokens[] = {
    token_source(0x340),  // ground speed, metres per second
    token_source(0x157),  // wind speed, knots
    token_source(0x158),  // wind direction, degrees
    token_source(0x56),   // heading, degrees
};

int32_t wind_angle_deg = 0;  // between the wind and the heading, 0 to 180 (or more, see below)
float wind_angle_rad = 0;
float wind_angle_cos = 0;
int32_t wind_component = 0;  // knots along the heading
int32_t tas_knots = 0;
int32_t tas_window = 0;      // 10 x tas_knots, what the digit windows read

// The angle between wind and heading, folded once: a difference below -180 comes round by
// 360, then the sign goes. There is no upper fold, so 270 stays 270 (its cosine is the same).
int32_t angle_off_the_nose(double wind_from, double heading) {
    int32_t angle = truncate_to_int32(wind_from - heading);
    if (angle < -180) angle += 360;
    if (angle < 0) angle = -angle;
    return angle;
}

// The angle in radians and its cosine follow from the whole degrees alone, and the wind and the
// heading seldom move a whole degree apart from one frame to the next: the last angle's are
// kept, and worked out again only for another angle.
struct AngleKept {
    bool known;
    int32_t deg;
    float rad;
    float cos;
};
AngleKept angle_kept = {};

void turn_angle(int32_t deg) {
    const float rad = narrow_to_float(deg / kDegreesPerRadian);
    // The angle comes within half a turn first, exactly: the platforms' cosines part ways on
    // angles of millions of radians, and the airspeed window must read the same on every one.
    angle_kept = {true, deg, rad, narrow_to_float(std::cos(std::remainder(double{rad}, kTwoPi)))};
}

void estimate_true_airspeed() {
    wind_angle_deg = angle_off_the_nose(token_value(tokens[WindDirection]),
                                        token_value(tokens[Heading]));
    if (!angle_kept.known || angle_kept.deg != wind_angle_deg) turn_angle(wind_angle_deg);
    wind_angle_rad = angle_kept.rad;
    wind_angle_cos = angle_kept.cos;
    wind_component = truncate_to_int32(token_value(tokens[WindSpeed]) * wind_angle_cos);
    tas_knots = truncate_to_int32(token_value(tokens[GroundSpeed]) * kKnotsPerMetrePerSecond +
                                  wind_component);
    // Ten times a saturated estimate would not fit: the window saturates too.
    tas_window = truncate_to_int32(10.0 * tas_knots);
}

void reset_estimate() {
    wind_angle_deg = 0;
    wind_angle_rad = 0;
    wind_angle_cos = 0;
    wind_component = 0;
    tas_knots = 0;
    tas_window = 0;
}

double GAUGE_CALL temperature(Element* e) {
    return own_source(reinterpret_cast<NeedleElement*>(e)->source);
}
double GAUGE_CALL hundreds(Element*) { return drum_digit(tas_window, 1000); }
double GAUGE_CALL tens(Element*) { return drum_digit(tas_window, 100); }
double GAUGE_CALL units(Element*) { return drum_digit(tas_window, 10); }
double GAUGE_CALL no_sideways(Element* e) {
    return own_source(reinterpret_cast<MovingImageElement*>(e)->x.source);
}

// -80 at the lower left, 0 at the top, +40 at the right, seen from the pivot at 145,145.
NonlinearityPoint temperature_dial[] = {{99, 260, -80, 0}, {146, 19, 0, 0}, {266, 125, 40, 0}};

struct SatRecords {
    Element* root;
    StaticImageElement bezel;       // depth 0: 280 x 286
    IconElement dial;               // depth 1: 245 x 244 dial face
    NeedleElement needle;           // depth 2: 130 x 39, pivot 26,20
    MovingImageElement digit[3];    // depths 3 to 5: hundreds, tens, units
    Element* children[5][2];
    MouseRect mouse[2];
};

extern SatRecords records;
constinit SatRecords records = {
    .root = &records.bezel.header,
    .bezel = static_image(0x1100, {0, 0}, 0x83, records.children[0]),
    .dial = icon(0x2000, {18, 19}, 0x4083, records.children[1], kNoSource),
    .needle = needle_on(0x155, 0x1200, {145, 145}, {26, 20}, 0x4083, records.children[2],
                        temperature, temperature_dial, std::size(temperature_dial)),
    .digit = {digit_window(0x1400, {170, 170}, 0x4083, records.children[3], hundreds,
                           no_sideways, kDigitStrip),
              digit_window(0x1800, {198, 170}, 0x4083, records.children[4], tens, no_sideways,
                           kDigitStrip),
              digit_window(0x1600, {226, 170}, 0x83, nullptr, units, no_sideways, kDigitStrip)},
    .children = {{&records.dial.header, nullptr},
                 {&records.needle.header, nullptr},
                 {&records.digit[0].header, nullptr},
                 {&records.digit[1].header, nullptr},
                 {&records.digit[2].header, nullptr}},
    .mouse = {mouse_table_start(), mouse_table_end()},
};

}  // namespace

GaugeHeader gauge = gauge_header("pelk_sat", &records.root, records.mouse);

const ModuleDescription description = {
    .refresh_tokens = refresh_in_order<tokens>,
    .pre_update = estimate_true_airspeed,
    .first_draw_reset = reset_estimate,
};

}  // namespace frame
