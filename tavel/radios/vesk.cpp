// Radio indicators vesk (captain, first navigation receiver) and vesk2 (first officer, second
// receiver): a compass card turning with the heading, the course pointer with its deviation
// bar and TO/FROM arrow, the red single-bar pointer of the first ADF and the green double-bar
// pointer of the second (the outside receiver adf2mod, which these two gauges start and stop),
// the heading marker and its knob, two three-drum DME windows behind shutters, the glideslope
// pointer with its flag, and the HEADING flag. vesk2's card carries a scripted fault: the
// heading-flag latch, shared with the bow-tie panels.
#include <array>
#include <initializer_list>

#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"
#include "gauge_model/radio_rules.h"
#include "host/host_calls.h"
#include "tavel/adf2/receiver.h"
#include "tavel/gauges.h"
#include "tavel/radios/course_knob.h"
#include "tavel/state/cockpit_state.h"
#include "tavel/state/shared_values.h"
#include "tavel/state/sound.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::FloatCell;
using cockpit::IntCell;
using radio_rules::DmeDrum;

enum Indicator { Captain = 0, FirstOfficer = 1 };

// One DME drum's three cells: the digit as an integer and as a float, and where the drum is.
struct DrumCells {
    IntCell digit;
    FloatCell digit_shown;
    FloatCell position;
};

struct IndicatorWiring {
    uint32_t course, deviation, glideslope, to_from, nav_flags, signal, glideslope_enable;
    IntCell heading_marker;
    DrumCells dme1[3];  // hundreds, tens, units
    DrumCells dme2[3];
};

constexpr IndicatorWiring kIndicators[2] = {
    {.course = 0x2D, .deviation = 0x28, .glideslope = 0x29, .to_from = 0x2B, .nav_flags = 0x2E,
     .signal = 0x31, .glideslope_enable = 0x2C,
     .heading_marker = cockpit::vesk_heading_marker,
     .dme1 = {{cockpit::vesk_dme1_hundreds_int, cockpit::vesk_dme1_hundreds_digit,
               cockpit::vesk_dme1_hundreds_pos},
              {cockpit::vesk_dme1_tens_int, cockpit::vesk_dme1_tens_digit,
               cockpit::vesk_dme1_tens_pos},
              {cockpit::vesk_dme1_units_int, cockpit::vesk_dme1_units_digit,
               cockpit::vesk_dme1_units_pos}},
     .dme2 = {{cockpit::vesk_dme2_hundreds_int, cockpit::vesk_dme2_hundreds_digit,
               cockpit::vesk_dme2_hundreds_pos},
              {cockpit::vesk_dme2_tens_int, cockpit::vesk_dme2_tens_digit,
               cockpit::vesk_dme2_tens_pos},
              {cockpit::vesk_dme2_units_int, cockpit::vesk_dme2_units_digit,
               cockpit::vesk_dme2_units_pos}}},
    {.course = 0x36, .deviation = 0x32, .glideslope = 0x372, .to_from = 0x34, .nav_flags = 0x37,
     .signal = 0x3A, .glideslope_enable = 0x35,
     .heading_marker = cockpit::vesk2_heading_marker,
     .dme1 = {{cockpit::vesk2_dme1_hundreds_int, cockpit::vesk2_dme1_hundreds_digit,
               cockpit::vesk2_dme1_hundreds_pos},
              {cockpit::vesk2_dme1_tens_int, cockpit::vesk2_dme1_tens_digit,
               cockpit::vesk2_dme1_tens_pos},
              {cockpit::vesk2_dme1_units_int, cockpit::vesk2_dme1_units_digit,
               cockpit::vesk2_dme1_units_pos}},
     .dme2 = {{cockpit::vesk2_dme2_hundreds_int, cockpit::vesk2_dme2_hundreds_digit,
               cockpit::vesk2_dme2_hundreds_pos},
              {cockpit::vesk2_dme2_tens_int, cockpit::vesk2_dme2_tens_digit,
               cockpit::vesk2_dme2_tens_pos},
              {cockpit::vesk2_dme2_units_int, cockpit::vesk2_dme2_units_digit,
               cockpit::vesk2_dme2_units_pos}}},
};

// What each indicator reads, refreshed every frame (and by some callbacks).
struct IndicatorVars {
    ModuleVar heading, course, deviation, glideslope, to_from, nav_flags, signal,
        glideslope_enable, dme1, dme2, power, adf1_signal, adf1_bearing, heading_marker,
        adf1_low, adf1_high, cue_level, display_switch, cue_armed, airspeed;
    // vesk: the value whose change clicks; vesk2: the heading fault's conditions.
    ModuleVar click_value, fault_a, fault_b, altitude;
};

constexpr IndicatorVars vars_for(const IndicatorWiring& w) {
    return IndicatorVars{
        .heading = token_source(0x51),
        .course = token_source(w.course),
        .deviation = token_source(w.deviation),
        .glideslope = token_source(w.glideslope),
        .to_from = token_source(w.to_from),
        .nav_flags = token_source(w.nav_flags),
        .signal = token_source(w.signal),
        .glideslope_enable = token_source(w.glideslope_enable),
        .dme1 = token_source(0x1F),
        .dme2 = token_source(0x23),
        .power = token_source(0x16C),
        .adf1_signal = token_source(0x14),
        .adf1_bearing = token_source(0x27),
        .heading_marker = token_source(0x6B),
        .adf1_low = token_source(0x10),
        .adf1_high = token_source(0x12),
        .cue_level = token_source(0x38B),
        .display_switch = token_source(0x3C),
        .cue_armed = token_source(0x144),
        .airspeed = token_source(0x3D),
        .click_value = token_source(0x7B),
        .fault_a = token_source(0x158),
        .fault_b = token_source(0x157),
        .altitude = token_source(0x4A),
    };
}

IndicatorVars vars[2] = {vars_for(kIndicators[0]), vars_for(kIndicators[1])};

using radio_rules::BearingPointer;

struct IndicatorState {
    BearingPointer adf1;
    BearingPointer adf2;
    double deviation_shown;
    int32_t dme1_shutter_frames;
    int32_t dme2_shutter_frames;
    KeptParts parts;  // the parts that come and go, found once in the gauge's chain
};

// The shutters stay closed this many frames after a distance comes, while the drums roll.
constexpr int32_t kShutterFrames = 140;
IndicatorState state[2] = {{.dme1_shutter_frames = kShutterFrames,
                            .dme2_shutter_frames = kShutterFrames,
                            .parts = radio_rules::kIndicatorParts},
                           {.dme1_shutter_frames = kShutterFrames,
                            .dme2_shutter_frames = kShutterFrames,
                            .parts = radio_rules::kIndicatorParts}};

SoundSlot button_sound = {.file = "Sound\\tavelapcbutts.wav"};

constexpr double kParked = 90;           // a bearing pointer without a station points right
constexpr double kPointerStep = 2;       // degrees a frame
constexpr int32_t kAdf1Received = 10;
constexpr double kCardFaultDeg = 16;     // vesk2's card under the scripted fault

int32_t low_byte(const ModuleVar& v) { return v.current.integer & 0xFF; }
bool powered(const IndicatorVars& v) { return value_of(v.power) != 0; }

void swing(BearingPointer& p, double target) {
    radio_rules::swing_pointer(p, target, kPointerStep);
}

// ---- Gauge callback --------------------------------------------------------------------------

template <Indicator I>
void before_install(GaugeHeader& gauge) {
    for (int depth : {19, 18, 17, 5}) hide_depth(gauge, depth);
    IndicatorVars& v = vars[I];
    host::refresh_all(v.airspeed, v.adf1_signal, v.adf1_bearing);
    state[I].adf1 = {value_of(v.adf1_bearing), value_of(v.adf1_bearing)};
    const double adf2 = truncate_to_int32(adf2::receiver.bearing_mag_relative());
    state[I].adf2 = {adf2, adf2};
}

void start_receiver() {
    if (adf2::receiver.is_active() == 0) adf2::receiver.activate();
}

// What each indicator refreshes every frame, in order: what both read, then the captain's click
// value or the first officer's fault conditions. A constant list, not one built at every frame.
template <Indicator I>
constexpr auto refreshed_every_frame() {
    IndicatorVars& v = vars[I];
    constexpr size_t kBoth = 19;
    std::array<ModuleVar*, I == Captain ? kBoth + 1 : kBoth + 3> list{
        &v.heading,   &v.course,       &v.deviation,    &v.glideslope,   &v.to_from,
        &v.nav_flags, &v.signal,       &v.glideslope_enable, &v.dme1,    &v.dme2,
        &v.power,     &v.adf1_signal,  &v.adf1_bearing, &v.heading_marker, &v.adf1_low,
        &v.adf1_high, &v.cue_level,    &v.display_switch, &v.cue_armed};
    if constexpr (I == Captain) {
        list[kBoth] = &v.click_value;
    } else {
        list[kBoth] = &v.fault_a;
        list[kBoth + 1] = &v.fault_b;
        list[kBoth + 2] = &v.altitude;
    }
    return list;
}
template <Indicator I>
constexpr auto kRefreshedEveryFrame = refreshed_every_frame<I>();

template <Indicator I>
void refresh_every_frame() {
    host::refresh_each(kRefreshedEveryFrame<I>.data(), kRefreshedEveryFrame<I>.size());
}

// The captain's indicator clicks when token 0x7B changes.
void click_on_change(const IndicatorVars& v) {
    float& reference = cell(cockpit::vesk_click_ref);
    const float now = narrow_to_float(value_of(v.click_value));
    if (now == reference) return;
    sound::play(button_sound);
    reference = now;
}

void send_cue_while_armed(const IndicatorVars& v) {
    if (value_of(v.cue_level) > 30 && value_of(v.display_switch) == 1 &&
        value_of(v.cue_armed) == 1) {
        host::send_event(RadioIndicatorCue, 1);
        host::send_event(RadioIndicatorCueValue, 0x3FFF);
    }
}

// The green pointer follows the outside receiver while it hears a station and its head's mode
// switch is on; otherwise it goes to rest pointing right.
void swing_second_adf(BearingPointer& p) {
    const bool heard = adf2::receiver.signal() >= 1 && cockpit::adf2_mode_switch != 0;
    swing(p, heard ? truncate_to_int32(adf2::receiver.bearing_mag_relative()) : kParked);
}

// vesk2's scripted card fault: set in one corner of the flight (a heading of 30 to 50 degrees
// between 12000 and 13000 feet with tokens 0x158 and 0x157 up), shown as the HEADING flag while
// token 0x3C is 0, and cleared by token 0x3C at 1.
bool heading_fault(const IndicatorVars& v) {
    int32_t& latch = cockpit::heading_flag_latch;
    const double heading = value_of(v.heading), altitude = value_of(v.altitude);
    if (value_of(v.fault_a) > 270 && value_of(v.fault_b) > 0 && altitude > 12000 &&
        altitude <= 13000 && heading > 30 && heading <= 50 && latch == 0) {
        latch = 1;
    }
    const bool shown = latch == 1 && value_of(v.display_switch) == 0;
    if (latch == 1 && value_of(v.display_switch) == 1) latch = 0;
    return shown;
}

// A shutter closes while its distance is missing and for a while after one comes.
bool dme_shutter(double distance, int32_t& frames) {
    if (!(distance < 0) && !(frames < 0)) frames -= 1;
    if (distance < 0) frames = kShutterFrames;
    return distance < 0 || frames > 0;
}

template <Indicator I>
[[gnu::noinline]] void every_frame(GaugeHeader& gauge) {
    IndicatorVars& v = vars[I];
    IndicatorState& s = state[I];
    refresh_every_frame<I>();
    if (I == Captain) click_on_change(v);
    send_cue_while_armed(v);
    swing_second_adf(s.adf2);
    const bool fault = I == FirstOfficer && heading_fault(v);
    const bool dme1_closed = dme_shutter(value_of(v.dme1), s.dme1_shutter_frames);
    const bool dme2_closed = dme_shutter(value_of(v.dme2), s.dme2_shutter_frames);
    const int32_t bits = low_byte(v.to_from);
    const radio_rules::IndicatorInputs in{
        .powered = powered(v),
        .nav = {.localizer = (low_byte(v.nav_flags) & 0x80) != 0,
                .signal = value_of(v.signal),
                .to = (bits & 1) != 0,
                .from = (bits & 2) != 0},
        .heading_fault = fault,
        .dme1_shutter = dme1_closed,
        .dme2_shutter = dme2_closed,
        .glideslope_enabled = value_of(v.glideslope_enable) == 1,
        .glideslope_flagged = value_of(v.glideslope_enable) == 1 && value_of(v.display_switch) == 1,
    };
    radio_rules::show_view(gauge, radio_rules::radio_indicator_view(in), s.parts);
}

// The receiver is told to go quiet before the indicators go, and stopped after.
void before_kill() { adf2::receiver.set_frequency(1000); }
void after_kill() {
    adf2::receiver.set_frequency(1000);
    adf2::deactivate();
}

// The services of a gauge's life, kept apart from the two of every frame.
template <Indicator I>
[[gnu::noinline]] void life_service(GaugeHeader* gauge, int32_t service) {
    switch (service) {
        case ServicePreInstall: before_install<I>(*gauge); break;
        case ServicePreInitialize: start_receiver(); break;
        case ServicePreKill: before_kill(); break;
        case ServicePostKill: after_kill(); break;
        case ServiceAttach:
            if (I == Captain) sound::attach(button_sound);
            break;
        case ServiceDetach:
            if (I == Captain) sound::detach(button_sound);
            break;
        default: break;
    }
}

template <Indicator I>
void GAUGE_CALL indicator_callback(GaugeHeader* gauge, int32_t service, uint32_t) {
    if (service == ServicePreDraw) return every_frame<I>(*gauge);
    if (service == ServicePreUpdate) return;  // the other service of every frame: nothing to do
    life_service<I>(gauge, service);
}

// ---- Element callbacks -----------------------------------------------------------------------

double heading_of(Indicator i) { return value_of(vars[i].heading); }
double course_of(Indicator i) { return value_of(vars[i].course); }

// Pointers drawn pointing right turn by the bearing less 90: the course, TO/FROM and marker.
template <Indicator I>
double GAUGE_CALL course_pointer(Element*) { return course_of(I) - 90 - heading_of(I); }

template <Indicator I>
double GAUGE_CALL compass_card(Element*) {
    if (I == Captain) return heading_of(I);
    const int32_t faulty = truncate_to_int32(heading_of(I) + kCardFaultDeg) % 360;
    cell(cockpit::vesk2_card_int) = faulty;
    cell(cockpit::vesk2_card_deg) = static_cast<float>(faulty);
    return cockpit::heading_flag_latch == 1 ? cell(cockpit::vesk2_card_deg) : heading_of(I);
}

template <Indicator I>
double GAUGE_CALL to_from_arrow(Element*) {
    host::refresh_all(vars[I].heading, vars[I].to_from);
    const int32_t bits = low_byte(vars[I].to_from);
    if (bits & 1) return course_of(I) - 90 - heading_of(I);
    if (bits & 2) return course_of(I) - 270 - heading_of(I);
    return 0;
}

// The bar runs 5 a frame toward a far deviation, 1 a frame when near, and stops at 120.
double bar_toward(double shown, double target) {
    const double d = shown - target;
    if (d <= -10) shown += 5;
    else if (d <= -1) shown += 1;
    else if (d >= 10) shown -= 5;
    else if (d >= 1) shown -= 1;
    else shown = target;
    if (shown < -120) shown = -120;
    if (shown > 120) shown = 120;
    return shown;
}

template <Indicator I>
double GAUGE_CALL deviation_bar(Element*) {
    const double target = powered(vars[I]) ? value_of(vars[I].deviation) : 0;
    double& shown = state[I].deviation_shown;
    shown = bar_toward(shown, target);
    return shown;
}

template <Indicator I>
double GAUGE_CALL second_adf_pointer(Element*) { return state[I].adf2.shown; }

// The red pointer: the first ADF's relative bearing while a station is received, else it goes
// to rest pointing right. With its head's mode switch at 0 it points right at once.
template <Indicator I>
double GAUGE_CALL first_adf_pointer(Element*) {
    if (cockpit::adf1_mode_switch == 0) return kParked;
    IndicatorVars& v = vars[I];
    BearingPointer& p = state[I].adf1;
    host::refresh_all(v.adf1_signal, v.adf1_bearing);
    const bool received = value_of(v.adf1_signal) >= kAdf1Received;
    if (received) p.shown = value_of(v.adf1_bearing);
    swing(p, received ? value_of(v.adf1_bearing) : kParked);
    return p.shown;
}

template <Indicator I>
double GAUGE_CALL heading_marker(Element*) {
    return value_of(vars[I].heading_marker) - 90 - heading_of(I);
}

template <Indicator I>
double GAUGE_CALL glideslope_pointer(Element*) {
    return powered(vars[I]) ? value_of(vars[I].glideslope) : 0;
}

template <Indicator I, int Window, DmeDrum D>
double GAUGE_CALL dme_drum(Element*) {
    const DrumCells& c = (Window == 1 ? kIndicators[I].dme1 : kIndicators[I].dme2)[static_cast<int>(D)];
    const double distance = value_of(Window == 1 ? vars[I].dme1 : vars[I].dme2);
    if (distance < 0) return cell(c.position);
    const int32_t digit = radio_rules::dme_digit(distance, D);
    cell(c.digit) = digit;
    cell(c.digit_shown) = static_cast<float>(digit);
    cell(c.position) = radio_rules::roll_drum(cell(c.position), digit, D);
    return cell(c.position);
}

// ---- Heading-marker knob ---------------------------------------------------------------------

// Read afresh at every turn, as the selector knobs are, so that each repeat of a held knob
// steps once.
template <Indicator I, course_knob::Turn T>
int32_t GAUGE_CALL marker_knob(void*, uint32_t mouse_flags) {
    host::refresh_var(vars[I].heading_marker);
    int32_t& marker = cell(kIndicators[I].heading_marker);
    marker = course_knob::turned(value_of(vars[I].heading_marker), mouse_flags, T);
    host::send_event(HeadingMarkerSet, static_cast<uint32_t>(marker));
    return 0;
}

// ---- Definition records ----------------------------------------------------------------------

constexpr FailureRecord kHidesOnFailure[] = {{20, 1}, {0, 0}};
constexpr uint32_t kShown = 0x4003;
constexpr int kChainLength = 22;

struct IndicatorRecords {
    Element* root;
    StaticImageElement face;             // 0
    SpriteElement card;                  // 1
    StaticImageElement mark;             // 2
    NeedleElement flagged_course;        // 3
    NeedleElement course;                // 4
    NeedleElement to_from;               // 5
    SpriteElement deviation;             // 6
    NeedleElement second_adf;            // 7
    NeedleElement first_adf;             // 8
    NeedleElement marker;                // 9
    StaticImageElement heading_flag;     // 10
    MovingImageElement dme1[3];          // 11 .. 13
    MovingImageElement dme2[3];          // 14 .. 16
    StaticImageElement dme2_shutter;     // 17
    StaticImageElement dme1_shutter;     // 18
    StaticImageElement glideslope_flag;  // 19
    SliderElement glideslope;            // 20
    StaticImageElement lubber;           // 21
    Element* children[kChainLength - 1][2];
    MouseRect mouse[4];
};

constexpr Element part(ElementKind kind, int32_t bitmap, PixPoint at, GaugeHeader& gauge,
                       uint32_t flags = kShown, const FailureRecord* failures = nullptr) {
    return Element{.kind = kind,
                   .bitmap_id = bitmap,
                   .position = at,
                   .gauge = &gauge,
                   .failures = failures,
                   .image_flags = flags};
}

constexpr StaticImageElement picture(int32_t bitmap, PixPoint at, GaugeHeader& gauge,
                                     uint32_t flags = kShown) {
    return {part(KindStaticImage, bitmap, at, gauge, flags)};
}

// A needle turning about the instrument's centre by its callback's degrees.
constexpr NeedleElement needle(int32_t bitmap, PixPoint pivot, ElementCallbackFn shows,
                               GaugeHeader& gauge, const FailureRecord* failures = nullptr,
                               double speed_limit = 0) {
    Element e = part(KindNeedle, bitmap, {220, 191}, gauge, kShown, failures);
    e.reference = pivot;
    return NeedleElement{.header = e,
                         .source = kComputed,
                         .callback = on_element(shows),
                         .max_degrees_per_frame = speed_limit};
}

constexpr MovingImageElement dme_drum_element(int32_t x, ElementCallbackFn shows,
                                              GaugeHeader& gauge) {
    return MovingImageElement{
        .header = part(KindMovingImage, 0x108C, {x, 67}, gauge, kShown, kHidesOnFailure),
        .y = {.callback = on_element(shows), .min = 10, .max = 0},
    };
}

template <Indicator I, int Window>
constexpr void window_drums(MovingImageElement* drums, int32_t x, GaugeHeader& gauge) {
    drums[0] = dme_drum_element(x, dme_drum<I, Window, DmeDrum::Hundreds>, gauge);
    drums[1] = dme_drum_element(x + 15, dme_drum<I, Window, DmeDrum::Tens>, gauge);
    drums[2] = dme_drum_element(x + 30, dme_drum<I, Window, DmeDrum::Units>, gauge);
}

constexpr uint32_t kKnobFlags = MouseLeftOrRight | MouseRepeat;

// The indicator's elements by depth.
constexpr std::array<Element*, kChainLength> chain_of(IndicatorRecords& r) {
    return {&r.face.header,         &r.card.header,           &r.mark.header,
            &r.flagged_course.header, &r.course.header,       &r.to_from.header,
            &r.deviation.header,    &r.second_adf.header,     &r.first_adf.header,
            &r.marker.header,       &r.heading_flag.header,   &r.dme1[0].header,
            &r.dme1[1].header,      &r.dme1[2].header,        &r.dme2[0].header,
            &r.dme2[1].header,      &r.dme2[2].header,        &r.dme2_shutter.header,
            &r.dme1_shutter.header, &r.glideslope_flag.header, &r.glideslope.header,
            &r.lubber.header};
}

template <Indicator I>
constexpr IndicatorRecords indicator(IndicatorRecords& self, GaugeHeader& g) {
    Element card = part(KindSprite, 0x1083, {86, 62}, g, 0x4002, kHidesOnFailure);
    card.reference = {220, 189};
    Element bar = part(KindSprite, 0x1087, {92, 62}, g);
    bar.reference = {220, 191};
    Element glideslope = part(KindSlider, 0x108F, {365, 183}, g, kShown, kHidesOnFailure);
    IndicatorRecords r{
        .root = &self.face.header,
        .face = picture(0x1080, {0, 0}, g, 0x3),
        .card = {.header = card,
                 .texture_scale_x = 0.98f,
                 .texture_scale_y = 0.98f,
                 .rotation = {.callback = on_element(compass_card<I>), .scale = 1.0}},
        .mark = picture(0x1091, {215, 303}, g),
        .flagged_course = needle(0x1086, {110, 88}, course_pointer<I>, g),
        .course = needle(0x1085, {110, 88}, course_pointer<I>, g),
        .to_from = needle(0x108A, {-27, 11}, to_from_arrow<I>, g),
        .deviation = {.header = bar,
                      .texture_scale_x = 1.5f,
                      .texture_scale_y = 1.5f,
                      .offset_y = {.callback = on_element(deviation_bar<I>), .scale = -0.632813},
                      .rotation = {.callback = on_element(course_pointer<I>), .scale = -1.0}},
        .second_adf = needle(0x1082, {23, 128}, second_adf_pointer<I>, g, kHidesOnFailure),
        .first_adf = needle(0x1081, {23, 128}, first_adf_pointer<I>, g, kHidesOnFailure, 2),
        .marker = needle(0x1089, {-93, 18}, heading_marker<I>, g),
        .heading_flag = picture(0x108B, {179, 37}, g),
        .dme1 = {},
        .dme2 = {},
        .dme2_shutter = picture(0x108E, {320, 72}, g, 0x3),
        .dme1_shutter = picture(0x108E, {60, 72}, g, 0x3),
        .glideslope_flag = picture(0x1090, {351, 194}, g),
        .glideslope = {.header = glideslope,
                       .x = {.scale = -1.0},
                       .y = {.callback = on_element(glideslope_pointer<I>), .scale = 0.5}},
        .lubber = picture(0x1092, {200, 47}, g),
        .children = {},
        .mouse = {
            mouse_table_start(),
            mouse_area({340, 296, 45, 45}, CursorDecrease, kKnobFlags,
                       marker_knob<I, course_knob::Down>),
            mouse_area({391, 296, 45, 45}, CursorIncrease, kKnobFlags,
                       marker_knob<I, course_knob::Up>),
            mouse_table_end(),
        },
    };
    window_drums<I, 1>(r.dme1, 62, g);
    window_drums<I, 2>(r.dme2, 322, g);
    link_chain(chain_of(self), chain_of(r), self.children, r.children);
    return r;
}

extern IndicatorRecords vesk_records, vesk2_records;
constinit IndicatorRecords vesk_records = indicator<Captain>(vesk_records, vesk);
constinit IndicatorRecords vesk2_records = indicator<FirstOfficer>(vesk2_records, vesk2);

}  // namespace

GaugeHeader vesk = gauge_800("vesk", 441, &vesk_records.root, vesk_records.mouse,
                             indicator_callback<Captain>);
GaugeHeader vesk2 = gauge_800("vesk2", 441, &vesk2_records.root, vesk2_records.mouse,
                              indicator_callback<FirstOfficer>);

}  // namespace tavel
