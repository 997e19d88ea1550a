// Traffic alert and vertical-speed display torv: a vertical-speed needle over a dial whose
// artwork carries the scale (0, .5, 1, 2, 4 and 6 thousand feet per minute, climb above and
// descent below the zero mark at the left) and the traffic display's fixed symbols. It shows no
// traffic, has no mouse areas, sends no events and plays no sound; the needle's value comes from
// its own source variable, which the host refreshes.
#include "gauge_model/gauge_model.h"
#include "standalone/frame/standalone_frame.h"

namespace standalone {
namespace {

constexpr uint32_t kVerticalSpeedToken = 0x41;  // metres per second x 256
constexpr double kMetresPerFoot = 0.3048484;
constexpr double kScaleLimitFpm = 6000;  // the last mark of the scale, either way

// The needle pins at the last mark of the scale, climbing or descending.
double GAUGE_CALL vertical_speed_fpm(ModuleVar* source) {
    const double fpm = source->current.number / 256 / kMetresPerFoot * 60;
    if (fpm > kScaleLimitFpm) return kScaleLimitFpm;
    if (fpm < -kScaleLimitFpm) return -kScaleLimitFpm;
    return fpm;
}

// Where on the dial the needle points at each marked vertical speed, descent to climb.
NonlinearityPoint vertical_speed_scale[] = {
    {393, 235, -6000, 0}, {362, 318, -4000, 0}, {252, 395, -2000, 0}, {123, 374, -1000, 0},
    {58, 308, -500, 0},   {37, 220, 0, 0},      {60, 130, 500, 0},    {123, 66, 1000, 0},
    {253, 48, 2000, 0},   {363, 122, 4000, 0},  {393, 205, 6000, 0},
};

struct TorvRecords {
    Element* root;
    StaticImageElement dial;  // depth 0
    NeedleElement needle;     // depth 1
    Element* dial_children[2];
    MouseRect mouse[2];
};

extern TorvRecords torv;
constinit TorvRecords torv = {
    .root = &torv.dial.header,
    .dial = {{.kind = KindStaticImage,
              .bitmap_id = 0x1000,  // 435 x 435, black where transparent
              .gauge = &gauge,
              .children = torv.dial_children,
              .failures = failure_list<InstrumentFailure, FailZero>,
              .image_flags = 0x5}},
    .needle = {.header = {.kind = KindNeedle,
                          .bitmap_id = 0x2000,  // 167 x 14, an arrow pointing right
                          .position = {214, 218},
                          // 8 pixels left of the bitmap: the arrow starts just outside the
                          // centre symbol and its tip reaches the scale
                          .reference = {-8, 7},
                          .gauge = &gauge,
                          .failures = failure_list<InstrumentFailure, FailZero>,
                          .image_flags = 0x7},
               .source = token_source(kVerticalSpeedToken),
               .callback = on_var(vertical_speed_fpm),
               .point_count = sizeof vertical_speed_scale / sizeof vertical_speed_scale[0],
               .points = vertical_speed_scale,
               .max_degrees_per_frame = 6},
    .dial_children = {&torv.needle.header, nullptr},
    .mouse = {mouse_table_start(42500), mouse_table_end()},
};

}  // namespace

GaugeHeader gauge = gauge_610("torv", 57, &torv.root);

const GaugeForm gauge_form = {.mouse_rects = torv.mouse, .hooks = {}};

}  // namespace standalone
