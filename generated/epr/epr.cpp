// EPR gauges pelk_epr1 and pelk_epr2: the engine pressure ratio of one engine on a dial marked
// PRESS RATIO, worked out at every update from the engine's N1 and the air temperature by the
// same two segments as the main panel's EPR gauges. A target index and a three-digit window
// show the pilot's target ratio, set in steps of 0.01 by holding the mouse on either side of
// the set knob. The target is a 32-bit float: steps of 0.01 do not land on the hundredths, so
// the window, which truncates the thousandths, may read one hundredth low.
//
// Both engines run this same code; EPR_ENGINE picks the engine's name, N1, pictures and areas.
#include <iterator>

#include "gauge_model/numbers.h"
#include "gauge_model/pressure_ratio.h"
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"

namespace frame {
namespace {

struct EprEngine {
    const char* name;
    uint32_t n1_token;
    int32_t target_index;  // 78 x 15
    int32_t ratio_needle;  // 83 x 8
    int32_t first_strip;   // the thousands strip; its window is the next id
    Box increase;
    Box decrease;
};

// The two modules carry the same pictures under other numbers.
constexpr EprEngine engine_1 = {"pelk_epr1", 0x272, 0x1300, 0x1400, 0x1800,
                                {174, 150, 22, 59}, {148, 146, 24, 62}};
constexpr EprEngine engine_2 = {"pelk_epr2", 0x285, 0x1400, 0x1300, 0x1500,
                                {173, 150, 25, 53}, {148, 147, 25, 58}};

constexpr EprEngine kEngine = EPR_ENGINE;

constexpr double kTemperatureScale = 256;  // the model's T is 256 x token 0x15E
constexpr double kLowestTarget = 1.0;
constexpr double kHighestTarget = 2.4;
constexpr double kTargetStep = 0.01;
constexpr double kDialLowest = 1.0;
constexpr double kDialHighest = 2.6;  // the ratio needle runs on past the target's 2.4

// In refresh order.
enum Token { EngineN1, Temperature };
ModuleVar tokens[] = {
    token_source(kEngine.n1_token),  // N1, percent
    token_source(0x15E),             // temperature input
};

float epr_temperature = 0;
float epr_upper = 0;
float epr_lower = 0;
float epr_value = 0;
float epr_target = 0;
int32_t epr_target_milli = 0;

void work_out_ratio() {
    const double n1 = token_value(tokens[EngineN1]);
    epr_temperature = narrow_to_float(kTemperatureScale * token_value(tokens[Temperature]));
    epr_upper = narrow_to_float(pressure_ratio::upper_segment(n1, epr_temperature));
    epr_lower = narrow_to_float(pressure_ratio::lower_segment(n1, epr_temperature));
    epr_value = pressure_ratio::on_upper_segment(epr_upper) ? epr_upper : epr_lower;
    epr_target_milli = truncate_to_int32(1000 * static_cast<double>(epr_target));
}

void reset_ratio() {
    epr_value = 1.0f;
    epr_temperature = 0;
    epr_target = 2.0f;
    epr_upper = 0;
    epr_lower = 0;
    epr_target_milli = 2000;
}

double GAUGE_CALL target_index(Element*) {
    return pressure_ratio::within(epr_target, kLowestTarget, kHighestTarget);
}
double GAUGE_CALL ratio_needle(Element*) {
    return pressure_ratio::within(epr_value, kDialLowest, kDialHighest);
}

// The window: the target's thousandths, truncated, read to the hundredths.
template <int Unit>
double GAUGE_CALL target_digit(Element*) {
    return drum_digit(epr_target_milli, Unit);
}

// Each step is added in double precision and stored back as a float.
int32_t GAUGE_CALL raise_target(void*, uint32_t) {
    if (epr_target < kHighestTarget) epr_target = narrow_to_float(epr_target + kTargetStep);
    return 0;
}
int32_t GAUGE_CALL lower_target(void*, uint32_t) {
    if (epr_target > kLowestTarget) epr_target = narrow_to_float(epr_target - kTargetStep);
    return 0;
}

// Both needles read on one scale: 1.0 at 3 o'clock, 2.4 toward the upper left.
constexpr PixPoint kPivot = {101, 95};
NonlinearityPoint target_scale[] = {{183, 93, 1.0, 0}, {78, 19, 2.4, 0}};
NonlinearityPoint ratio_scale[] = {{183, 93, 1.0, 0}, {78, 19, 2.4, 0}};

constexpr uint32_t kKnobFlags = MouseLeft | MouseRepeat;

struct EprRecords {
    Element* root;
    StaticImageElement dial;      // depth 0: 200 x 200, the set knob at the lower right
    NeedleElement target;         // depth 1
    MovingImageElement digit[3];  // depths 2 to 4: thousands, hundreds, tens of the target
    NeedleElement ratio;          // depth 5
    Element* children[5][2];
    MouseRect mouse[4];
};

extern EprRecords records;
constinit EprRecords records = {
    .root = &records.dial.header,
    .dial = static_image(0x1200, {0, 0}, 0x4083, records.children[0]),
    .target = needle(kEngine.target_index, kPivot, {0, 8}, 0x4083, records.children[1],
                     target_index, target_scale, std::size(target_scale)),
    .digit = {digit_window(kEngine.first_strip, {75, 103}, 0x4083, records.children[2],
                           target_digit<1000>),
              digit_window(0x100, {93, 103}, 0x4083, records.children[3], target_digit<100>),
              digit_window(0x1600, {111, 103}, 0x4083, records.children[4], target_digit<10>)},
    .ratio = needle(kEngine.ratio_needle, kPivot, {8, 5}, 0x4083, nullptr, ratio_needle,
                    ratio_scale, std::size(ratio_scale)),
    .children = {{&records.target.header, nullptr},
                 {&records.digit[0].header, nullptr},
                 {&records.digit[1].header, nullptr},
                 {&records.digit[2].header, nullptr},
                 {&records.ratio.header, nullptr}},
    .mouse = {
        mouse_table_start(),
        mouse_area(kEngine.increase, CursorIncrease, kKnobFlags, raise_target),
        mouse_area(kEngine.decrease, CursorDecrease, kKnobFlags, lower_target),
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = gauge_header(kEngine.name, &records.root, records.mouse);

const ModuleDescription description = {
    .refresh_tokens = refresh_in_order<tokens>,
    .pre_update = work_out_ratio,
    .first_draw_reset = reset_ratio,
};

}  // namespace frame
