// Exhaust temperature gauges egt1 and egt2 of the left and right engine: EXH TEMP in degrees C
// x 100, 0 to 8. The needle shows the simulator's exhaust temperature input times 0.75.
#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"

namespace tavel {
namespace {

constexpr double kInputScale = 0.75;

ModuleVar exhaust_temperature[2] = {token_source(0x90), token_source(0xB3)};

template <int Engine>
void GAUGE_CALL egt_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == ServicePreDraw) host::refresh_var(exhaust_temperature[Engine]);
}

template <int Engine>
double GAUGE_CALL egt_needle(Element*) {
    return exhaust_temperature[Engine].current.number * kInputScale;
}

struct EgtRecords {
    Element* root;
    StaticImageElement dial;  // depth 0
    NeedleElement needle;     // depth 1
    Element* children[1][2];
    NonlinearityPoint scale[2];
    MouseRect mouse[2];
};

template <int Engine>
constexpr EgtRecords egt_gauge(EgtRecords& self, GaugeHeader& gauge) {
    return EgtRecords{
        .root = &self.dial.header,
        .dial = {{.kind = KindStaticImage,
                  .bitmap_id = 0x10F8,
                  .gauge = &gauge,
                  .children = self.children[0],
                  .image_flags = 0x4003}},
        .needle = {.header = {.kind = KindNeedle,
                              .bitmap_id = 0x10F2,
                              .position = {150, 150},
                              .reference = {23, 23},
                              .gauge = &gauge,
                              .image_flags = 0x4003},
                   .source = kComputed,
                   .callback = on_element(egt_needle<Engine>),
                   .point_count = 2,
                   .points = self.scale,
                   .max_degrees_per_frame = 6},
        .children = {{&self.needle.header, nullptr}},
        .scale = {{211, 197, 0, 0}, {212, 106, 16383, 0}},
        .mouse = {mouse_table_start(), mouse_table_end()},
    };
}

extern EgtRecords egt_left, egt_right;
constinit EgtRecords egt_left = egt_gauge<0>(egt_left, egt1);
constinit EgtRecords egt_right = egt_gauge<1>(egt_right, egt2);

}  // namespace

GaugeHeader egt1 = gauge_800("egt1", 100, &egt_left.root, egt_left.mouse, egt_callback<0>);
GaugeHeader egt2 = gauge_800("egt2", 100, &egt_right.root, egt_right.mouse, egt_callback<1>);

}  // namespace tavel
