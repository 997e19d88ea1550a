// EPR gauges epr1 and epr2: the engine pressure ratio of the left and right engine on a dial
// marked PRESS RATIO .8 to 2.4, worked out from the engine's N1 and the air temperature since
// the simulator supplies none. Each gauge carries a pilot-set reference: a pointer on the same
// scale, a three-digit window and the set knob's own pointer; clicking the knob with the left
// button raises it by 0.01, with the right lowers it. The reference is held within 0.80 to 2.40
// at the next frame.
#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"
#include "gauge_model/pressure_ratio.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::FloatCell;

constexpr int32_t kReferenceStart = 202;  // 2.02
constexpr int32_t kReferenceLowest = 80;
constexpr int32_t kReferenceHighest = 240;
constexpr double kDialLowest = 1.0;   // the needle's bottom stop; the .8 mark is never reached
constexpr double kDialHighest = 2.4;
constexpr double kTemperatureScale = 256;  // token 0x15E x 256 is the temperature term
constexpr double kNeedleSpeed = 45;

struct EprWiring {
    uint32_t n1_token;
    FloatCell temperature;
    FloatCell upper;
    FloatCell lower;
    FloatCell value;
    double knob_low_value;  // the set-knob table's first value: 80.8 left, 80 right
};

constexpr EprWiring kEpr[2] = {
    {.n1_token = 0x272,
     .temperature = cockpit::epr1_temperature,
     .upper = cockpit::epr1_upper,
     .lower = cockpit::epr1_lower,
     .value = cockpit::epr1_value,
     .knob_low_value = 80.8},
    {.n1_token = 0x285,
     .temperature = cockpit::epr2_temperature,
     .upper = cockpit::epr2_upper,
     .lower = cockpit::epr2_lower,
     .value = cockpit::epr2_value,
     .knob_low_value = 80},
};

// epr1_reference / epr2_reference: the pressure ratio x 100.
int32_t reference[2] = {kReferenceStart, kReferenceStart};

ModuleVar engine_n1[2] = {token_source(kEpr[0].n1_token), token_source(kEpr[1].n1_token)};
ModuleVar temperature_input[2] = {token_source(0x15E), token_source(0x15E)};

template <int Engine>
void GAUGE_CALL epr_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service != ServicePreDraw) return;
    host::refresh_all(engine_n1[Engine], temperature_input[Engine]);
    int32_t& ref = reference[Engine];
    if (ref >= kReferenceHighest) ref = kReferenceHighest;
    if (ref <= kReferenceLowest) ref = kReferenceLowest;
}

// The ratio needle: both segments worked out and stored on every draw, the upper one read from
// a stored 1.49 up. The upper segment takes the temperature as the simulator gives it, the lower
// one the stored 32-bit term.
template <int Engine>
double GAUGE_CALL pressure_ratio_needle(Element*) {
    const EprWiring& w = kEpr[Engine];
    const double n1 = engine_n1[Engine].current.number;
    const double t = temperature_input[Engine].current.number * kTemperatureScale;
    cell(w.temperature) = narrow_to_float(t);
    cell(w.upper) = narrow_to_float(pressure_ratio::upper_segment(n1, t));
    cell(w.lower) = narrow_to_float(pressure_ratio::lower_segment(n1, cell(w.temperature)));
    cell(w.value) = pressure_ratio::on_upper_segment(cell(w.upper)) ? cell(w.upper) : cell(w.lower);
    return pressure_ratio::within(cell(w.value), kDialLowest, kDialHighest);
}

// The set knob's pointer and the reference pointer both show the reference itself.
template <int Engine>
double GAUGE_CALL reference_pointer(Element*) {
    return static_cast<double>(reference[Engine]);
}

// The window: the reference's three digits, 2.02 reading 2, 0, 2.
template <int Engine, int Unit>
double GAUGE_CALL reference_digit(Element*) {
    return drum_digit(reference[Engine], Unit);
}

template <int Engine>
int32_t GAUGE_CALL set_reference(void*, uint32_t mouse_flags) {
    if (mouse_flags == MouseRight) reference[Engine] -= 1;
    if (mouse_flags == MouseLeft) reference[Engine] += 1;
    return 0;
}

struct EprRecords {
    Element* root;
    StaticImageElement dial;      // depth 0
    MovingImageElement digit[3];  // depths 1 to 3: the window, first digit first
    NeedleElement knob;           // depth 4: set-knob pointer
    NeedleElement bug;            // depth 5: reference pointer
    NeedleElement ratio;          // depth 6: pressure ratio
    Element* children[6][2];
    NonlinearityPoint knob_scale[2];
    NonlinearityPoint bug_scale[2];
    NonlinearityPoint ratio_scale[2];
    MouseRect mouse[3];
};

constexpr Element part(ElementKind kind, int32_t bitmap, PixPoint at, GaugeHeader& gauge,
                       Element** children, PixPoint pivot = {0, 0}) {
    return Element{.kind = kind,
                   .bitmap_id = bitmap,
                   .position = at,
                   .reference = pivot,
                   .gauge = &gauge,
                   .children = children,
                   .image_flags = 0x4003};
}

// A window digit: the strip moved between 9 (top) and 0.
constexpr MovingImageElement window_digit(int32_t x, GaugeHeader& gauge, Element** children,
                                          ElementCallbackFn digit) {
    return MovingImageElement{
        .header = part(KindMovingImage, 0x10BE, {x, 205}, gauge, children),
        .y = {.source = kComputed, .callback = on_element(digit), .min = 9, .max = 0},
    };
}

constexpr NeedleElement pointer(int32_t bitmap, PixPoint pivot, PixPoint in_bitmap,
                                GaugeHeader& gauge, Element** children, ElementCallbackFn shows,
                                NonlinearityPoint* scale) {
    return NeedleElement{.header = part(KindNeedle, bitmap, pivot, gauge, children, in_bitmap),
                         .source = kComputed,
                         .callback = on_element(shows),
                         .point_count = 2,
                         .points = scale,
                         .max_degrees_per_frame = kNeedleSpeed};
}

template <int Engine>
constexpr EprRecords epr_gauge(EprRecords& self, GaugeHeader& gauge) {
    return EprRecords{
        .root = &self.dial.header,
        .dial = {part(KindStaticImage, 0x10BA, {0, 0}, gauge, self.children[0])},
        .digit = {window_digit(141, gauge, self.children[1], reference_digit<Engine, 100>),
                  window_digit(167, gauge, self.children[2], reference_digit<Engine, 10>),
                  window_digit(194, gauge, self.children[3], reference_digit<Engine, 1>)},
        .knob = pointer(0x10BD, {300, 312}, {34, 35}, gauge, self.children[4],
                        reference_pointer<Engine>, self.knob_scale),
        .bug = pointer(0x10BC, {179, 162}, {136, 11}, gauge, self.children[5],
                       reference_pointer<Engine>, self.bug_scale),
        .ratio = pointer(0x10BB, {179, 162}, {29, 6}, gauge, nullptr,
                         pressure_ratio_needle<Engine>, self.ratio_scale),
        .children = {{&self.digit[0].header, nullptr},
                     {&self.digit[1].header, nullptr},
                     {&self.digit[2].header, nullptr},
                     {&self.knob.header, nullptr},
                     {&self.bug.header, nullptr},
                     {&self.ratio.header, nullptr}},
        .knob_scale = {{322, 279, kEpr[Engine].knob_low_value, 0}, {285, 279, 240, 0}},
        // The reference pointer and the ratio needle share a scale: 100 sits at 1.0.
        .bug_scale = {{293, 160, 100, 0}, {141, 52, 240, 0}},
        .ratio_scale = {{293, 160, 1.0, 0}, {141, 52, 2.4, 0}},
        .mouse = {
            mouse_table_start(),
            mouse_area({264, 280, 150, 150}, CursorPush, MouseLeftOrRight | MouseRepeat,
                       set_reference<Engine>),
            mouse_table_end(),
        },
    };
}

extern EprRecords left_epr, right_epr;
constinit EprRecords left_epr = epr_gauge<0>(left_epr, epr1);
constinit EprRecords right_epr = epr_gauge<1>(right_epr, epr2);

}  // namespace

GaugeHeader epr1 = gauge_800("epr1", 100, &left_epr.root, left_epr.mouse, epr_callback<0>);
GaugeHeader epr2 = gauge_800("epr2", 100, &right_epr.root, right_epr.mouse, epr_callback<1>);

}  // namespace tavel
