// ADF control heads adf1, adf1FS2002 (the first receiver, the simulator's own) and adf2 (the
// second, the outside receiver adf2mod). Each head has two four-drum frequency windows, a
// transfer toggle between them, a knob for each digit under each window, a tenths push and a
// two-position mode switch. One window is active, the other holds a preset.
//
// The first receiver is tuned by the simulator: its active window mirrors tokens 0x10 and 0x12
// and its knobs send events; only the preset window's digits turn in the head. adf1FS2002 is
// the same head with a top of 1699.5 kHz and one tenths event a press. The second head keeps
// both windows itself and hands the active one to the outside receiver.
#include <array>
#include <initializer_list>

#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/adf2/receiver.h"
#include "tavel/gauges.h"
#include "tavel/radios/adf_digits.h"
#include "tavel/state/cockpit_state.h"
#include "tavel/state/shared_values.h"
#include "tavel/state/sound.h"

namespace tavel {
namespace {

using cockpit::AdfDigits;
using cockpit::AdfWindow;
using cockpit::AdfLeftWindow;
using cockpit::AdfRightWindow;
using cockpit::cell;
using cockpit::IntCell;
using adf_digits::Knob;
using adf_digits::Turn;

enum AdfGauge { Adf1 = 0, Adf1FS2002 = 1, Adf2 = 2 };

struct AdfHeadWiring {
    int32_t top_hundreds;   // with thousands 1: 1799.5 or 1699.5 kHz
    int tenths_events;      // events a tenths press sends on the first receiver
    uint32_t tenths_flags;  // the tenths areas' mouse flags
};

constexpr uint32_t kKnobFlags = MouseLeftOrRight | MouseRepeat;

constexpr AdfHeadWiring kHeads[3] = {
    {.top_hundreds = 7, .tenths_events = 5, .tenths_flags = MouseLeftOrRight},
    {.top_hundreds = 6, .tenths_events = 1, .tenths_flags = MouseLeftOrRight},
    {.top_hundreds = 6, .tenths_events = 0, .tenths_flags = kKnobFlags},
};

// The first receiver's knob events, by knob and turn.
constexpr KeyEvent kAdf1Knob[3][2] = {
    {Adf1HundredsInc, Adf1HundredsDec},
    {Adf1TensInc, Adf1TensDec},
    {Adf1UnitsInc, Adf1UnitsDec},
};

// The second head's own state.
int32_t adf2_selector = 0;
AdfDigits adf2_left_digits = {0, 1, 0, 0, 0};   // 100.0 kHz
AdfDigits adf2_right_digits = {0, 1, 0, 0, 0};

// The first receiver as the simulator reports it.
ModuleVar adf1_low_digits = token_source(0x10);   // packed hundreds, tens, units
ModuleVar adf1_high_digits = token_source(0x12);  // thousands above bit 8, tenths below

constexpr bool is_first_receiver(AdfGauge head) { return head != Adf2; }

int32_t& selector_of(AdfGauge head) {
    return is_first_receiver(head) ? cockpit::adf1_selector : adf2_selector;
}
int32_t& mode_switch_of(AdfGauge head) {
    return is_first_receiver(head) ? cockpit::adf1_mode_switch : cockpit::adf2_mode_switch;
}
AdfDigits& digits_of(AdfGauge head, AdfWindow window) {
    if (is_first_receiver(head)) {
        return window == AdfLeftWindow ? cockpit::adf1_left_digits : cockpit::adf1_right_digits;
    }
    return window == AdfLeftWindow ? adf2_left_digits : adf2_right_digits;
}
// The window's frequency cell: packed for the first receiver, tenths of a kilohertz for the
// second.
IntCell cell_of(AdfGauge head, AdfWindow window) {
    if (is_first_receiver(head)) {
        return window == AdfLeftWindow ? cockpit::adf1_left_packed : cockpit::adf1_right_packed;
    }
    return window == AdfLeftWindow ? cockpit::adf2_left_tenths : cockpit::adf2_right_tenths;
}
bool is_active(AdfGauge head, AdfWindow window) { return selector_of(head) == window; }

void recompute_cell(AdfGauge head, AdfWindow window) {
    const AdfDigits& d = digits_of(head, window);
    cell(cell_of(head, window)) =
        is_first_receiver(head) ? adf_digits::packed(d) : adf_digits::tenths_khz(d);
}

// The active window of the first head shows what the simulator's receiver is tuned to.
void mirror_first_receiver(AdfDigits& d) {
    const uint32_t low = adf1_low_digits.current.word;
    const uint32_t high = adf1_high_digits.current.word;
    d.thousands = static_cast<int32_t>(high >> 8);
    d.hundreds = static_cast<int32_t>((low >> 8) & 0xF);
    d.tens = static_cast<int32_t>((low >> 4) & 0xF);
    d.units = static_cast<int32_t>(low & 0xF);
    d.tenths = static_cast<int32_t>(high & 0xFF);
}

void first_head_frame() {
    host::refresh_all(adf1_low_digits, adf1_high_digits);
    for (AdfWindow window : {AdfLeftWindow, AdfRightWindow}) {
        if (is_active(Adf1, window)) mirror_first_receiver(digits_of(Adf1, window));
        recompute_cell(Adf1, window);
    }
}

void second_head_frame() {
    recompute_cell(Adf2, AdfLeftWindow);
    recompute_cell(Adf2, AdfRightWindow);
}

template <AdfGauge Head>
void GAUGE_CALL adf_head_callback(GaugeHeader*, int32_t service, uint32_t) {
    // The service of every frame is told apart first.
    if (service == ServicePreDraw) {
        if (is_first_receiver(Head)) first_head_frame();
        else second_head_frame();
        return;
    }
    switch (service) {
        case ServiceAttach: sound::attach(cockpit::adf_click); break;
        case ServiceDetach: sound::detach(cockpit::adf_click); break;
        default: break;
    }
}

// ---- Controls ------------------------------------------------------------------------------

// The second receiver hears the window that is active, whenever its frequency changes.
void tune_second_receiver(AdfWindow window) {
    if (is_active(Adf2, window)) adf2::receiver.set_frequency(cell(cell_of(Adf2, window)));
}

template <AdfGauge Head, AdfWindow Window, Knob K, Turn T>
int32_t GAUGE_CALL digit_knob(void*, uint32_t) {
    if (is_first_receiver(Head) && is_active(Head, Window)) {
        host::send_event(kAdf1Knob[K][T], 0);
    } else {
        adf_digits::turn(digits_of(Head, Window), K, T, kHeads[Head].top_hundreds);
        recompute_cell(Head, Window);
        if (!is_first_receiver(Head)) tune_second_receiver(Window);
    }
    sound::play(cockpit::adf_click);
    return 0;
}

// Which way the last tenths press on the first receiver's active window went: the next press
// goes back, so the tenths go up half a kilohertz and down again.
void step_first_receiver_tenths(AdfGauge head, AdfWindow window) {
    int32_t& stepped_up = cockpit::adf1_tenths_step[head][window];
    const KeyEvent event = stepped_up == 0 ? Adf1TenthsInc : Adf1TenthsDec;
    stepped_up = stepped_up == 0 ? 1 : 0;
    for (int i = 0; i < kHeads[head].tenths_events; ++i) host::send_event(event, 0);
}

template <AdfGauge Head, AdfWindow Window>
int32_t GAUGE_CALL tenths_push(void*, uint32_t) {
    if (is_first_receiver(Head) && is_active(Head, Window)) {
        step_first_receiver_tenths(Head, Window);
    } else {
        adf_digits::toggle_half(digits_of(Head, Window));
        recompute_cell(Head, Window);
        if (!is_first_receiver(Head)) tune_second_receiver(Window);
    }
    sound::play(cockpit::adf_click);
    return 0;
}

// The simulator's receiver takes a frequency from 1000 kHz up by one event and one below by
// another; at the top hundred it is set a hundred lower and stepped up once.
void hand_to_first_receiver(AdfGauge head, AdfWindow window) {
    AdfDigits& d = digits_of(head, window);
    int32_t& packed = cell(cell_of(head, window));
    if (d.thousands == 1 && d.hundreds == kHeads[head].top_hundreds) {
        d.hundreds -= 1;
        packed = adf_digits::packed(d);
        host::send_event(Adf1HighRangeSet, static_cast<uint32_t>(packed));
        host::send_event(Adf1HundredsInc, 0);
        d.hundreds += 1;
    } else if (d.thousands == 1) {
        host::send_event(Adf1HighRangeSet, static_cast<uint32_t>(packed));
    } else {
        host::send_event(Adf1LowRangeSet, static_cast<uint32_t>(packed));
    }
}

template <AdfGauge Head>
int32_t GAUGE_CALL transfer(void*, uint32_t) {
    int32_t& selector = selector_of(Head);
    selector = selector == 0 ? 1 : 0;
    const AdfWindow now_active = selector == 0 ? AdfLeftWindow : AdfRightWindow;
    if (is_first_receiver(Head)) {
        hand_to_first_receiver(Head, now_active);
    } else {
        adf2::receiver.set_frequency(cell(cell_of(Head, now_active)));
    }
    sound::play(cockpit::adf_click);
    return 0;
}

template <AdfGauge Head>
int32_t GAUGE_CALL mode_switch(void*, uint32_t) {
    int32_t& position = mode_switch_of(Head);
    position = position == 0 ? 1 : 0;
    sound::play(cockpit::adf_click);
    return 0;
}

// ---- Element callbacks -----------------------------------------------------------------------

template <AdfGauge Head, AdfWindow Window>
double GAUGE_CALL units_and_tenths(Element*) {
    const AdfDigits& d = digits_of(Head, Window);
    return d.units * 10 + d.tenths;
}
template <AdfGauge Head, AdfWindow Window>
double GAUGE_CALL tens(Element*) { return digits_of(Head, Window).tens; }
template <AdfGauge Head, AdfWindow Window>
double GAUGE_CALL hundreds(Element*) { return digits_of(Head, Window).hundreds; }
template <AdfGauge Head, AdfWindow Window>
double GAUGE_CALL thousands(Element*) { return digits_of(Head, Window).thousands; }

// Drawn (state 0) while the right window is active: the toggle and the bar over the left one.
template <AdfGauge Head>
double GAUGE_CALL right_active(Element*) { return selector_of(Head) - 1; }
// Drawn while the left window is active: the bar over the right one.
template <AdfGauge Head>
double GAUGE_CALL left_active(Element*) { return -selector_of(Head); }
// The lever in its other position, drawn while the switch is 0.
template <AdfGauge Head>
double GAUGE_CALL switch_off(Element*) { return -mode_switch_of(Head); }

// ---- Definition records ----------------------------------------------------------------------

constexpr FailureRecord kDrumFailures[] = {{20, 0}, {0, 0}};
constexpr int kChainLength = 14;

struct AdfWindowDrums {
    MovingImageElement units_tenths;
    MovingImageElement tens;
    MovingImageElement hundreds;
    MovingImageElement thousands;
};

struct AdfHeadRecords {
    Element* root;
    StaticImageElement face;      // 0
    StaticImageElement legends;   // 1
    IconElement toggle;           // 2
    AdfWindowDrums left;          // 3 .. 6
    IconElement left_bar;         // 7
    AdfWindowDrums right;         // 8 .. 11
    IconElement right_bar;        // 12
    IconElement lever;            // 13
    Element* children[kChainLength - 1][2];
    MouseRect mouse[18];
};

constexpr StaticImageElement picture(int32_t bitmap, uint32_t flags, GaugeHeader& gauge) {
    return {{.kind = KindStaticImage, .bitmap_id = bitmap, .gauge = &gauge, .image_flags = flags}};
}

constexpr IconElement one_state_icon(int32_t bitmap, PixPoint at, uint32_t flags,
                                     ElementCallbackFn shows, GaugeHeader& gauge) {
    return IconElement{.header = {.kind = KindIcon,
                                  .bitmap_id = bitmap,
                                  .position = at,
                                  .gauge = &gauge,
                                  .image_flags = flags},
                       .source = kComputed,
                       .callback = on_element(shows),
                       .state_count = 1};
}

constexpr MovingImageElement drum(int32_t bitmap, int32_t x, double first_limit,
                                  ElementCallbackFn shows, GaugeHeader& gauge) {
    return MovingImageElement{
        .header = {.kind = KindMovingImage,
                   .bitmap_id = bitmap,
                   .position = {x, 33},
                   .gauge = &gauge,
                   .failures = kDrumFailures,
                   .image_flags = 0x4003},
        .y = {.callback = on_element(shows), .min = first_limit, .max = 0},
    };
}

// One window's drums, the units-and-tenths drum at `units_x` and each further one 14 pixels to
// its left.
template <AdfGauge Head, AdfWindow Window>
constexpr AdfWindowDrums window_drums(int32_t units_x, GaugeHeader& gauge) {
    return AdfWindowDrums{
        .units_tenths = drum(0x106B, units_x, 100, units_and_tenths<Head, Window>, gauge),
        .tens = drum(0x1064, units_x - 14, 9, tens<Head, Window>, gauge),
        .hundreds = drum(0x1064, units_x - 28, 9, hundreds<Head, Window>, gauge),
        .thousands = drum(0x1066, units_x - 42, 9, thousands<Head, Window>, gauge),
    };
}

template <AdfGauge Head, AdfWindow Window>
constexpr void window_knobs(MouseRect* at, int32_t x) {
    using adf_digits::Hundreds;
    using adf_digits::Tens;
    using adf_digits::Units;
    using adf_digits::Up;
    using adf_digits::Down;
    at[0] = mouse_area({x, 59, 27, 36}, CursorIncrease, kKnobFlags,
                       digit_knob<Head, Window, Hundreds, Up>);
    at[1] = mouse_area({x, 103, 27, 36}, CursorDecrease, kKnobFlags,
                       digit_knob<Head, Window, Hundreds, Down>);
    at[2] = mouse_area({x + 30, 59, 14, 36}, CursorIncrease, kKnobFlags,
                       digit_knob<Head, Window, Tens, Up>);
    at[3] = mouse_area({x + 30, 103, 14, 36}, CursorDecrease, kKnobFlags,
                       digit_knob<Head, Window, Tens, Down>);
    at[4] = mouse_area({x + 50, 59, 14, 36}, CursorIncrease, kKnobFlags,
                       digit_knob<Head, Window, Units, Up>);
    at[5] = mouse_area({x + 50, 103, 14, 36}, CursorDecrease, kKnobFlags,
                       digit_knob<Head, Window, Units, Down>);
    at[6] = mouse_area({x + 43, 33, 14, 36}, CursorPush, kHeads[Head].tenths_flags,
                       tenths_push<Head, Window>);
}

// The head's elements by depth.
constexpr std::array<Element*, kChainLength> chain_of(AdfHeadRecords& r) {
    return {&r.face.header,           &r.legends.header,        &r.toggle.header,
            &r.left.units_tenths.header, &r.left.tens.header,   &r.left.hundreds.header,
            &r.left.thousands.header, &r.left_bar.header,       &r.right.units_tenths.header,
            &r.right.tens.header,     &r.right.hundreds.header, &r.right.thousands.header,
            &r.right_bar.header,      &r.lever.header};
}

template <AdfGauge Head>
constexpr AdfHeadRecords adf_head(AdfHeadRecords& self, GaugeHeader& g) {
    AdfHeadRecords r{
        .root = &self.face.header,
        .face = picture(0x1068, 0x3, g),
        .legends = picture(0x1069, 0x4001, g),
        .toggle = one_state_icon(0x106A, {140, 12}, 0x2, right_active<Head>, g),
        .left = window_drums<Head, AdfLeftWindow>(84, g),
        .left_bar = one_state_icon(0x106D, {44, 43}, 0x4002, right_active<Head>, g),
        .right = window_drums<Head, AdfRightWindow>(244, g),
        .right_bar = one_state_icon(0x106D, {204, 43}, 0x4002, left_active<Head>, g),
        .lever = one_state_icon(0x106E, {169, 112}, 0x2, switch_off<Head>, g),
        .children = {},
        .mouse = {},
    };
    r.mouse[0] = mouse_table_start();
    r.mouse[1] = mouse_area({143, 15, 50, 50}, CursorPush, kKnobFlags, transfer<Head>);
    window_knobs<Head, AdfLeftWindow>(&r.mouse[2], 41);
    window_knobs<Head, AdfRightWindow>(&r.mouse[9], 201);
    r.mouse[16] = mouse_area({169, 112, 22, 22}, CursorPush, kKnobFlags, mode_switch<Head>);
    r.mouse[17] = mouse_table_end();
    link_chain(chain_of(self), chain_of(r), self.children, r.children);
    return r;
}

extern AdfHeadRecords adf1_records, adf1fs2002_records, adf2_records;
constinit AdfHeadRecords adf1_records = adf_head<Adf1>(adf1_records, adf1);
constinit AdfHeadRecords adf1fs2002_records = adf_head<Adf1FS2002>(adf1fs2002_records, adf1FS2002);
constinit AdfHeadRecords adf2_records = adf_head<Adf2>(adf2_records, adf2);

}  // namespace

GaugeHeader adf1 = gauge_800("adf1", 100, &adf1_records.root, adf1_records.mouse,
                             adf_head_callback<Adf1>);
GaugeHeader adf1FS2002 = gauge_800("adf1FS2002", 100, &adf1fs2002_records.root,
                                   adf1fs2002_records.mouse, adf_head_callback<Adf1FS2002>);
GaugeHeader adf2 = gauge_800("adf2", 100, &adf2_records.root, adf2_records.mouse,
                             adf_head_callback<Adf2>);

}  // namespace tavel
