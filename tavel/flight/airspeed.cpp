// Airspeed indicators ias (captain) and ias2 (first officer). The dial is the panel's own; the
// gauge draws over it the airspeed needle, the speed reference marker on the rim that the pilot
// sets with the knob at the lower right, and the Mach disc, which turns into view above 250 kt
// and Mach 0.4. The two gauges are the same instrument on their own variables.
#include <array>
#include <cstddef>

#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"
#include "host/host_calls.h"
#include "tavel/flight/airspeed_dial.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::FloatCell;
namespace dial = airspeed_dial;

constexpr float kReferenceAtStart = 123;
constexpr double kMachFromToken = 3.2 / 65536;  // token 0x40 is Mach x 20480

struct IndicatorWiring {
    FloatCell mach_disc_deg;
};

constexpr IndicatorWiring kIndicators[2] = {
    {.mach_disc_deg = cockpit::ias1_mach_disc_deg},
    {.mach_disc_deg = cockpit::ias2_mach_disc_deg},
};

// ias1_speed_ref and ias2_speed_ref: knots, without limits.
float speed_ref[2] = {kReferenceAtStart, kReferenceAtStart};

ModuleVar indicated_airspeed[2] = {token_source(0x3D), token_source(0x3D)};
ModuleVar mach_number[2] = {token_source(0x40), token_source(0x40)};

template <size_t N>
constexpr std::array<NonlinearityPoint, N> needle_table(const dial::DialPoint (&points)[N]) {
    std::array<NonlinearityPoint, N> table{};
    for (size_t i = 0; i < N; ++i) {
        table[i] = NonlinearityPoint{points[i].x, points[i].y, points[i].knots, 0};
    }
    return table;
}

constexpr auto kAirspeedTable = needle_table(dial::kNeedle);
constexpr auto kMarkerTable = needle_table(dial::kMarker);

// The host writes its angles into the tables, so each gauge has its own copy.
std::array<NonlinearityPoint, std::size(dial::kNeedle)> airspeed_points[2] = {kAirspeedTable,
                                                                              kAirspeedTable};
std::array<NonlinearityPoint, std::size(dial::kMarker)> marker_points[2] = {kMarkerTable,
                                                                            kMarkerTable};

template <int Gauge>
void GAUGE_CALL indicator_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service != ServicePreDraw) return;
    host::refresh_all(indicated_airspeed[Gauge], mach_number[Gauge]);
}

// The needle rests on the stops at either end of the scale; an airspeed that is no number
// leaves it on the lower stop, as no airspeed does.
constexpr double needle_speed(double knots) {
    if (knots >= dial::kFastest) return dial::kFastest;
    if (knots <= dial::kSlowest || knots != knots) return dial::kSlowest;
    return knots;
}

template <int Gauge>
double GAUGE_CALL airspeed_needle(Element*) {
    return needle_speed(indicated_airspeed[Gauge].current.number);
}

template <int Gauge>
double GAUGE_CALL reference_marker(Element*) {
    return speed_ref[Gauge];
}

// The disc's turn: with the Mach number, against the airspeed past 250 kt.
double disc_rotation(double knots, double mach) {
    return (mach - dial::kDiscFromMach) * dial::kDiscDegreesPerMach -
           ((knots - dial::kDiscFromKnots) / dial::kDiscKnotsSpan) * dial::kDiscDegreesOverSpan;
}

template <int Gauge>
double GAUGE_CALL mach_disc(Element*) {
    const double knots = indicated_airspeed[Gauge].current.number;
    const double mach = mach_number[Gauge].current.number * kMachFromToken;
    if (knots < dial::kDiscFromKnots) return 0;
    if (mach <= dial::kDiscFromMach) return 0;
    float& rotation = cell(kIndicators[Gauge].mach_disc_deg);
    rotation = narrow_to_float(disc_rotation(knots, mach));
    return rotation > 0 ? rotation : 0;
}

// The knob: the right button moves the reference 10 kt, the left 1 kt; the flags word is
// compared whole, so nothing else moves it.
constexpr float reference_step(uint32_t mouse_flags) {
    if (mouse_flags == MouseRight) return 10;
    if (mouse_flags == MouseLeft) return 1;
    return 0;
}

template <int Gauge>
int32_t GAUGE_CALL reference_down(void*, uint32_t mouse_flags) {
    speed_ref[Gauge] -= reference_step(mouse_flags);
    return 0;
}

template <int Gauge>
int32_t GAUGE_CALL reference_up(void*, uint32_t mouse_flags) {
    speed_ref[Gauge] += reference_step(mouse_flags);
    return 0;
}

// The disc neither slides nor climbs: its offsets have no source and no callback.
constexpr ModuleVar kNotDriven = ModuleVar{};

constexpr FailureRecord kDiscFailures[] = {{20, 1}, {0, 0}};  // radio power: the disc hides
constexpr uint32_t kKnobFlags = MouseLeftOrRight | MouseRepeat;

struct IndicatorRecords {
    Element* root;
    StaticImageElement face;   // depth 0
    SpriteElement disc;        // depth 1
    NeedleElement airspeed;    // depth 2
    NeedleElement reference;   // depth 3
    Element* children[3][2];
    MouseRect mouse[4];
};

constexpr NeedleElement dial_needle(GaugeHeader& gauge, int32_t bitmap, PixPoint reference,
                                    Element** children, ElementCallbackFn value,
                                    NonlinearityPoint* points, size_t count, double speed_limit) {
    return NeedleElement{
        .header = {.kind = KindNeedle,
                   .bitmap_id = bitmap,
                   .position = {dial::kPivotX, dial::kPivotY},
                   .reference = reference,
                   .gauge = &gauge,
                   .children = children,
                   .image_flags = 0x4003},
        .source = kComputed,
        .callback = on_element(value),
        .point_count = static_cast<uint32_t>(count),
        .points = points,
        .max_degrees_per_frame = speed_limit,
    };
}

template <int Gauge>
constexpr IndicatorRecords indicator(IndicatorRecords& self, GaugeHeader& gauge) {
    return IndicatorRecords{
        .root = &self.face.header,
        .face = {{.kind = KindStaticImage,
                  .bitmap_id = 0x10FE,
                  .gauge = &gauge,
                  .children = self.children[0],
                  .image_flags = 0x3}},
        .disc = {.header = {.kind = KindSprite,
                            .bitmap_id = 0x10FF,
                            .position = {8, 6},
                            .reference = {dial::kPivotX, dial::kPivotY},  // texture centre
                            .gauge = &gauge,
                            .children = self.children[1],
                            .failures = kDiscFailures,
                            .image_flags = 0x4002},
                 .texture_scale_x = 0.87f,
                 .texture_scale_y = 0.87f,
                 .offset_x = {.source = kNotDriven, .scale = 1.0},
                 .offset_y = {.source = kNotDriven, .scale = 1.0},
                 .rotation = {.source = kComputed,
                              .callback = on_element(mach_disc<Gauge>),
                              .scale = 1.0}},
        .airspeed = dial_needle(gauge, 0x1101, {28, 11}, self.children[2], airspeed_needle<Gauge>,
                                airspeed_points[Gauge].data(), airspeed_points[Gauge].size(), 7),
        .reference = dial_needle(gauge, 0x1102, {-105, 10}, nullptr, reference_marker<Gauge>,
                                 marker_points[Gauge].data(), marker_points[Gauge].size(), 45),
        .children = {{&self.disc.header, nullptr},
                     {&self.airspeed.header, nullptr},
                     {&self.reference.header, nullptr}},
        .mouse = {
            mouse_table_start(),
            mouse_area({232, 257, 30, 49}, CursorDecrease, kKnobFlags, reference_down<Gauge>),
            mouse_area({264, 257, 30, 49}, CursorIncrease, kKnobFlags, reference_up<Gauge>),
            mouse_table_end(),
        },
    };
}

extern IndicatorRecords captain, first_officer;
constinit IndicatorRecords captain = indicator<0>(captain, ias);
constinit IndicatorRecords first_officer = indicator<1>(first_officer, ias2);

}  // namespace

GaugeHeader ias = gauge_800("ias", 100, &captain.root, captain.mouse, indicator_callback<0>);

GaugeHeader ias2 =
    gauge_800("ias2", 100, &first_officer.root, first_officer.mouse, indicator_callback<1>);

}  // namespace tavel
