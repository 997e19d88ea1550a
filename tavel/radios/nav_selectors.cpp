// Navigation selector knobs hselnav (heading marker), vobi1nav (first course) and vobi2nav
// (second course): invisible click areas over knobs drawn on the panel. The left half turns the
// value down, the right half up; each turn sends the new value to the simulator.
#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"
#include "tavel/radios/course_knob.h"
#include "tavel/state/cockpit_state.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::IntCell;

enum Selector { HeadingSelector = 0, Course1Selector = 1, Course2Selector = 2 };

struct SelectorWiring {
    uint32_t token;
    IntCell last_sent;
    KeyEvent event;
};

constexpr SelectorWiring kSelectors[3] = {
    {.token = 0x6B, .last_sent = cockpit::hselnav_marker, .event = HeadingMarkerSet},
    {.token = 0x2D, .last_sent = cockpit::vobi1_course, .event = Course1Set},
    {.token = 0x36, .last_sent = cockpit::vobi2_course, .event = Course2Set},
};

ModuleVar selected[3] = {token_source(kSelectors[0].token), token_source(kSelectors[1].token),
                         token_source(kSelectors[2].token)};

template <Selector S>
void GAUGE_CALL selector_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == ServicePreDraw) host::refresh_var(selected[S]);
}

// The value is read afresh at every turn: a held knob's repeat comes before the frame, and it
// steps from what the simulator has made of the last turn, not from the frame's old reading.
template <Selector S, course_knob::Turn T>
int32_t GAUGE_CALL turn_selector(void*, uint32_t mouse_flags) {
    host::refresh_var(selected[S]);
    int32_t& value = cell(kSelectors[S].last_sent);
    value = course_knob::turned(selected[S].current.number, mouse_flags, T);
    host::send_event(kSelectors[S].event, static_cast<uint32_t>(value));
    return 0;
}

struct SelectorRecords {
    Element* root;
    StaticImageElement knob;  // 0: fully transparent, the knob is the panel's
    MouseRect mouse[4];
};

constexpr uint32_t kKnobFlags = MouseLeftOrRight | MouseRepeat;

template <Selector S>
constexpr SelectorRecords selector(SelectorRecords& self, GaugeHeader& g) {
    return SelectorRecords{
        .root = &self.knob.header,
        .knob = {{.kind = KindStaticImage, .bitmap_id = 0x1103, .gauge = &g, .image_flags = 0x3}},
        .mouse = {
            mouse_table_start(),
            mouse_area({0, 0, 50, 50}, CursorDecrease, kKnobFlags,
                       turn_selector<S, course_knob::Down>),
            mouse_area({50, 0, 50, 50}, CursorIncrease, kKnobFlags,
                       turn_selector<S, course_knob::Up>),
            mouse_table_end(),
        },
    };
}

extern SelectorRecords heading_records, course1_records, course2_records;
constinit SelectorRecords heading_records = selector<HeadingSelector>(heading_records, hselnav);
constinit SelectorRecords course1_records = selector<Course1Selector>(course1_records, vobi1nav);
constinit SelectorRecords course2_records = selector<Course2Selector>(course2_records, vobi2nav);

}  // namespace

GaugeHeader hselnav = gauge_800("hselnav", 441, &heading_records.root, heading_records.mouse,
                                selector_callback<HeadingSelector>);
GaugeHeader vobi1nav = gauge_800("vobi1nav", 441, &course1_records.root, course1_records.mouse,
                                 selector_callback<Course1Selector>);
GaugeHeader vobi2nav = gauge_800("vobi2nav", 441, &course2_records.root, course2_records.mouse,
                                 selector_callback<Course2Selector>);

}  // namespace tavel
