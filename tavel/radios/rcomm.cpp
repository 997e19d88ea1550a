// Communication radio heads rcomm1 and rcomm2: two frequency windows, a whole-megahertz knob,
// a channel knob and the transfer push. The simulation tunes; the head sends events and shows
// the frequencies with three decimals, although the simulation reports two: a last reported
// digit of 2 or 7 lies on a 25 kHz step and is shown with a third decimal 5.
#include <cstdio>

#include "gauge_model/gauge_model.h"
#include "gauge_model/printed_text.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::IntCell;

struct RadioWiring {
    uint32_t left_token;  // packed-decimal frequency, leading 1 implied
    uint32_t right_token;
    IntCell left_last_digit;
    IntCell right_last_digit;
    IntCell left_third_decimal;
    IntCell right_third_decimal;
    KeyEvent whole_inc;
    KeyEvent whole_dec;
    KeyEvent fract_inc;
    KeyEvent fract_dec;
    KeyEvent swap;
};

constexpr RadioWiring kHeads[2] = {
    {
        .left_token = 0x17,
        .right_token = 0x269,
        .left_last_digit = cockpit::com1_left_last_digit,
        .right_last_digit = cockpit::com1_right_last_digit,
        .left_third_decimal = cockpit::com1_left_third_decimal,
        .right_third_decimal = cockpit::com1_right_third_decimal,
        .whole_inc = Com1WholeInc,
        .whole_dec = Com1WholeDec,
        .fract_inc = Com1FractInc,
        .fract_dec = Com1FractDec,
        .swap = Com1Swap,
    },
    {
        .left_token = 0x366,
        .right_token = 0x367,
        .left_last_digit = cockpit::com2_left_last_digit,
        .right_last_digit = cockpit::com2_right_last_digit,
        .left_third_decimal = cockpit::com2_left_third_decimal,
        .right_third_decimal = cockpit::com2_right_third_decimal,
        .whole_inc = Com2WholeInc,
        .whole_dec = Com2WholeDec,
        .fract_inc = Com2FractInc,
        .fract_dec = Com2FractDec,
        .swap = Com2Swap,
    },
};

enum Window { LeftWindow, RightWindow };

// The window variables, refreshed each frame.
ModuleVar left_frequency[2] = {token_source(kHeads[0].left_token),
                               token_source(kHeads[1].left_token)};
ModuleVar right_frequency[2] = {token_source(kHeads[0].right_token),
                                token_source(kHeads[1].right_token)};

// A last reported digit of 2 or 7 is a 25 kHz channel: .x25 or .x75.
constexpr bool on_25khz_step(int32_t last_digit) { return last_digit == 2 || last_digit == 7; }

template <int Head>
void GAUGE_CALL radio_head_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service != ServicePreDraw) return;
    const RadioWiring& w = kHeads[Head];
    cell(w.left_third_decimal) = 0;
    cell(w.right_third_decimal) = 0;
    host::refresh_all(left_frequency[Head], right_frequency[Head]);
    cell(w.left_last_digit) = left_frequency[Head].current.integer & 0xF;
    cell(w.right_last_digit) = right_frequency[Head].current.integer & 0xF;
    if (on_25khz_step(cell(w.left_last_digit))) cell(w.left_third_decimal) = 5;
    if (on_25khz_step(cell(w.right_last_digit))) cell(w.right_third_decimal) = 5;
}

// What each window printed last: the frequencies change only when the pilot tunes.
PrintedText printed_window[2][2];

// The window text: the implied 1, two high digits, a point, two low digits and the third
// decimal, for instance 118.950. Written no longer than the element's own buffer.
template <int Head, Window Side>
double GAUGE_CALL window_text(Element* element) {
    const RadioWiring& w = kHeads[Head];
    const ModuleVar& var = Side == LeftWindow ? left_frequency[Head] : right_frequency[Head];
    const uint32_t packed = var.current.word;
    const int32_t third = cell(Side == LeftWindow ? w.left_third_decimal : w.right_third_decimal);
    auto* window = reinterpret_cast<StringElement*>(element);
    if (window->text != nullptr) {
        const size_t room = static_cast<size_t>(window->max_chars) + 1;
        PrintedText& last = printed_window[Head][Side];
        if (!still_printed(last, window->text, room, packed, third)) {
            std::snprintf(window->text, room, "1%02x.%02x%01x", packed >> 8, packed & 0xFF,
                          static_cast<unsigned>(third));
            keep_printed(last, window->text, room, packed, third);
        }
    }
    return static_cast<double>(var.current.integer);
}

template <int Head, KeyEvent RadioWiring::*Event>
int32_t GAUGE_CALL send_tuning(void*, uint32_t) {
    host::send_event(kHeads[Head].*Event, 1);
    return 0;
}

constexpr FailureRecord kWindowFailures[] = {{20, 3}, {0, 0}};

constexpr uint32_t kKnobFlags = MouseLeft | MouseRepeat;

// One head's records: its element chain by depth and its mouse-rect table.
struct RadioHeadRecords {
    Element* root;
    StaticImageElement face;          // depth 0
    StaticImageElement overlay;       // depth 1
    StringElement right_window;       // depth 2
    StringElement left_window;        // depth 3
    Element* children[3][2];
    MouseRect mouse[7];
};

constexpr StringElement frequency_window(GaugeHeader& gauge, PixPoint at, Element** children,
                                         ElementCallbackFn text) {
    return StringElement{
        .header = {.kind = KindString,
                   .bitmap_id = -1,
                   .position = at,
                   .gauge = &gauge,
                   .children = children,
                   .failures = kWindowFailures,
                   .image_flags = 0x4003},
        .size = {81, 21},
        .foreground = 0xFFFFFF,
        .background = 0x000000,
        .highlight = 0x5C5C5C,
        .font = "Quartz",
        .font_weight = 400,
        .charset = 1,
        .draw_flags = 0x26,  // right-aligned, vertically centred, single line
        .max_chars = 7,
        .callback = on_element(text),
    };
}

template <int Head>
constexpr RadioHeadRecords radio_head(RadioHeadRecords& self, GaugeHeader& gauge) {
    return RadioHeadRecords{
        .root = &self.face.header,
        .face = {{.kind = KindStaticImage,
                  .bitmap_id = 0x1061,
                  .gauge = &gauge,
                  .children = self.children[0],
                  .image_flags = 0x1}},
        .overlay = {{.kind = KindStaticImage,
                     .bitmap_id = 0x1062,
                     .gauge = &gauge,
                     .children = self.children[1],
                     .image_flags = 0x4001}},
        .right_window = frequency_window(gauge, {182, 35}, self.children[2],
                                         window_text<Head, RightWindow>),
        .left_window = frequency_window(gauge, {47, 35}, nullptr, window_text<Head, LeftWindow>),
        .children = {{&self.overlay.header, nullptr},
                     {&self.right_window.header, nullptr},
                     {&self.left_window.header, nullptr}},
        .mouse = {
            mouse_table_start(),
            // left knob: whole megahertz
            mouse_area({212, 62, 41, 34}, CursorIncrease, kKnobFlags,
                       send_tuning<Head, &RadioWiring::whole_inc>),
            mouse_area({214, 103, 39, 25}, CursorDecrease, kKnobFlags,
                       send_tuning<Head, &RadioWiring::whole_dec>),
            // right knob: 25 kHz channels
            mouse_area({259, 62, 39, 36}, CursorIncrease, kKnobFlags,
                       send_tuning<Head, &RadioWiring::fract_inc>),
            mouse_area({261, 103, 37, 25}, CursorDecrease, kKnobFlags,
                       send_tuning<Head, &RadioWiring::fract_dec>),
            // transfer push between the windows
            mouse_area({136, 24, 38, 39}, CursorPush, kKnobFlags,
                       send_tuning<Head, &RadioWiring::swap>),
            mouse_table_end(),
        },
    };
}

extern RadioHeadRecords head1, head2;
constinit RadioHeadRecords head1 = radio_head<0>(head1, rcomm1);
constinit RadioHeadRecords head2 = radio_head<1>(head2, rcomm2);

}  // namespace

GaugeHeader rcomm1 =
    gauge_800("rcomm1", 100, &head1.root, head1.mouse, radio_head_callback<0>);

GaugeHeader rcomm2 =
    gauge_800("rcomm2", 100, &head2.root, head2.mouse, radio_head_callback<1>);

}  // namespace tavel
