// N1 and N2 gauges n11, n12 (fan speed) and n21, n22 (core speed) of the left and right engine:
// PERCENT RPM on a dial from 0 to above 100, the long pointer showing the whole value and a
// small pointer on the units dial at the upper left turning once every 10 percent, so that the
// units can be read to a fraction. Both pointers show the simulator's percentage as it is.
#include <array>
#include <cstddef>

#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"

namespace tavel {
namespace {

// The units dial: where the small pointer points for the units 0 to 9.
constexpr PixPoint kUnitsMarks[10] = {
    {114, 73}, {129, 78}, {136, 92}, {136, 107}, {129, 118},
    {114, 121}, {101, 117}, {94, 105}, {94, 92}, {96, 73},
};

// The small pointer's table for the values 0 to 99: value v points at the mark of its units, so
// between two values the pointer turns on round the dial, ten turns over the whole range.
constexpr std::size_t kUnitsPoints = 100;
constexpr std::array<NonlinearityPoint, kUnitsPoints> units_dial_table() {
    std::array<NonlinearityPoint, kUnitsPoints> table{};
    for (std::size_t v = 0; v < kUnitsPoints; ++v) {
        table[v] = {kUnitsMarks[v % 10].x, kUnitsMarks[v % 10].y, static_cast<double>(v), 0};
    }
    return table;
}

struct RpmWiring {
    GaugeHeader& gauge;
    int32_t dial;     // 0x10F5 marked N1, 0x10F4 marked N2
    uint32_t token;   // the engine's N1 or N2 in percent
};

constexpr RpmWiring kRpm[4] = {
    {n11, 0x10F5, 0x272},
    {n12, 0x10F5, 0x285},
    {n21, 0x10F4, 0x273},
    {n22, 0x10F4, 0x286},
};

ModuleVar speed[4] = {token_source(kRpm[0].token), token_source(kRpm[1].token),
                      token_source(kRpm[2].token), token_source(kRpm[3].token)};

template <int Gauge>
void GAUGE_CALL rpm_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == ServicePreDraw) host::refresh_var(speed[Gauge]);
}

template <int Gauge>
double GAUGE_CALL units_pointer(Element*) {
    return speed[Gauge].current.number;
}

struct RpmRecords {
    Element* root;
    StaticImageElement dial;  // depth 0
    NeedleElement units;      // depth 1: the small pointer
    NeedleElement whole;      // depth 2: the long pointer, driven by the host from the token
    Element* children[2][2];
    std::array<NonlinearityPoint, kUnitsPoints> units_scale;
    NonlinearityPoint whole_scale[2];
    MouseRect mouse[2];
};

template <int Gauge>
constexpr RpmRecords rpm_gauge(RpmRecords& self) {
    const RpmWiring& w = kRpm[Gauge];
    return RpmRecords{
        .root = &self.dial.header,
        .dial = {{.kind = KindStaticImage,
                  .bitmap_id = w.dial,
                  .gauge = &w.gauge,
                  .children = self.children[0],
                  .image_flags = 0x4003}},
        .units = {.header = {.kind = KindNeedle,
                             .bitmap_id = 0x10F3,
                             .position = {114, 99},
                             .reference = {28, 28},
                             .gauge = &w.gauge,
                             .children = self.children[1],
                             .image_flags = 0x4003},
                  .source = kComputed,
                  .callback = on_element(units_pointer<Gauge>),
                  .point_count = kUnitsPoints,
                  .points = self.units_scale.data(),
                  .max_degrees_per_frame = 45},
        .whole = {.header = {.kind = KindNeedle,
                             .bitmap_id = 0x10F2,
                             .position = {150, 153},
                             .reference = {23, 23},
                             .gauge = &w.gauge,
                             .image_flags = 0x4003},
                  .source = token_source(w.token),
                  .point_count = 2,
                  .points = self.whole_scale,
                  .max_degrees_per_frame = 6},
        .children = {{&self.units.header, nullptr}, {&self.whole.header, nullptr}},
        .units_scale = units_dial_table(),
        .whole_scale = {{150, 34, 0, 0}, {45, 120, 108, 0}},
        .mouse = {mouse_table_start(), mouse_table_end()},
    };
}

extern RpmRecords n1_left, n1_right, n2_left, n2_right;
constinit RpmRecords n1_left = rpm_gauge<0>(n1_left);
constinit RpmRecords n1_right = rpm_gauge<1>(n1_right);
constinit RpmRecords n2_left = rpm_gauge<2>(n2_left);
constinit RpmRecords n2_right = rpm_gauge<3>(n2_right);

}  // namespace

GaugeHeader n11 = gauge_800("n11", 100, &n1_left.root, n1_left.mouse, rpm_callback<0>);
GaugeHeader n12 = gauge_800("n12", 100, &n1_right.root, n1_right.mouse, rpm_callback<1>);
GaugeHeader n21 = gauge_800("n21", 100, &n2_left.root, n2_left.mouse, rpm_callback<2>);
GaugeHeader n22 = gauge_800("n22", 100, &n2_right.root, n2_right.mouse, rpm_callback<3>);

}  // namespace tavel
