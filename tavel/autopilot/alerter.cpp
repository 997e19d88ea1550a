// The altitude alert lights altlt (captain) and altlt2 (first officer), ALTITUDE PRESELECT /
// PRESS TO RESET. A light shows steadily while the aircraft approaches the preselected
// altitude (inside 700 feet, outside the inner band of 200 feet, 10 while AUTO flies the
// preselect), flashes on alternate draws once a captured altitude is left by 200 feet until it
// is pressed, and sounds the alert tone on entering the 700-foot band, on leaving a captured
// altitude and when pressed. The altitude preselect hands it the target and the capture; the
// press goes back to the preselect through alerter_press_countdown, which both lights write at
// the start of their frame: the autopilot logic sees whichever ran last before it.
#include <cmath>

#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"
#include "tavel/state/shared_values.h"
#include "tavel/state/sound.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::FloatCell;
using cockpit::IntCell;

// Each light's own cells.
struct AlerterCells {
    FloatCell press_frames;      // frames left of the 15 after a press
    FloatCell gs_deviation_abs;  // |glideslope deviation|
    FloatCell band_ft;           // inner edge of the approach band
    FloatCell error_ft;          // |altitude - target|
    IntCell flash_phase;         // deviation flash, 0 or 1
};

constexpr AlerterCells kAlerters[2] = {
    {.press_frames = cockpit::alerter1_press_frames,
     .gs_deviation_abs = cockpit::alerter1_gs_deviation_abs,
     .band_ft = cockpit::alerter1_band_ft,
     .error_ft = cockpit::alerter1_error_ft,
     .flash_phase = cockpit::alerter1_flash_phase},
    {.press_frames = cockpit::alerter2_press_frames,
     .gs_deviation_abs = cockpit::alerter2_gs_deviation_abs,
     .band_ft = cockpit::alerter2_band_ft,
     .error_ft = cockpit::alerter2_error_ft,
     .flash_phase = cockpit::alerter2_flash_phase},
};

// The alert band, in feet from the target.
constexpr float kOuterBandFt = 700;
constexpr float kInnerBandFt = 200;
constexpr float kInnerBandAutoFt = 10;
constexpr float kEnteringFrom = 680, kEnteringTo = 700;  // the approach tone
constexpr float kLeavingFrom = 200, kLeavingTo = 210;    // the tone on leaving a capture
constexpr float kPressFrames = 15;
constexpr float kApproachGlideslopeQuiet = 119;  // on the approach, this near the glideslope
constexpr double kDimmedFrom = 30;               // token 0x38B from here darkens the light

constexpr double kLit = 0, kDark = -1;

// Simulation variables of one light.
struct AlerterInputs {
    ModuleVar power;          // 0x16C: instrument power, 0 off
    ModuleVar dimming;        // 0x38B: the light is dark from 30 up
    ModuleVar altitude;       // 0x4A: feet
    ModuleVar quiet_state;    // 0x3C: while 1 the light neither sounds nor warns
    ModuleVar approach_hold;  // 0x70: the simulator's approach mode, 1 on
    ModuleVar glideslope;     // 0x29: glideslope deviation
};

constexpr AlerterInputs alerter_inputs() {
    return {token_source(0x16C), token_source(0x38B), token_source(0x4A),
            token_source(0x3C),  token_source(0x70),  token_source(0x29)};
}

AlerterInputs inputs[2] = {alerter_inputs(), alerter_inputs()};

// alerter1_tone_frames / alerter2_tone_frames: frames of lit light and tone still to come.
int32_t tone_frames[2] = {0, 0};
// alerter1_acknowledged / alerter2_acknowledged: pressed since the capture.
int32_t acknowledged[2] = {0, 0};

SoundSlot alert_tone[2] = {{.file = "Sound\\altwarn.wav"}, {.file = "Sound\\altwarn.wav"}};

bool captured() { return cockpit::alt_captured == 1; }

// Steady light: approaching the target from either side, between the inner band and 700 feet.
bool in_approach_band(double altitude, double target, float band) {
    if (altitude > target) {
        const double above = altitude - target;
        return band <= above && above < kOuterBandFt;
    }
    if (altitude <= target) {
        const double below = target - altitude;
        return band < below && below <= kOuterBandFt;
    }
    return false;  // no altitude to compare
}

// What each alerter refreshes before it is drawn, and what its light refreshes, in order: constant
// lists, the host's refresh service looked up once for each.
template <int A>
constexpr ModuleVar* kRefreshedBeforeDraw[] = {
    &inputs[A].power,       &inputs[A].dimming,       &inputs[A].altitude,
    &inputs[A].quiet_state, &inputs[A].approach_hold, &inputs[A].glideslope,
};
template <int A>
constexpr ModuleVar* kRefreshedByLight[] = {
    &inputs[A].altitude,   &inputs[A].quiet_state, &inputs[A].approach_hold,
    &inputs[A].glideslope, &inputs[A].power,
};

template <int A>
void run_alerter() {
    const AlerterCells& c = kAlerters[A];
    AlerterInputs& in = inputs[A];
    cockpit::alerter_press_countdown = cell(c.press_frames);
    host::refresh_each(kRefreshedBeforeDraw<A>);
    cell(c.gs_deviation_abs) = narrow_to_float(std::fabs(value_of(in.glideslope)));
    if (cockpit::alt_auto_armed == 0) cell(c.band_ft) = kInnerBandFt;
    if (cockpit::alt_auto_armed == 1) cell(c.band_ft) = kInnerBandAutoFt;
    // Each tone frame is used up whatever token 0x3C reads; it sounds only while it reads 0.
    int32_t& tone = tone_frames[A];
    if (tone > 0) {
        tone -= 1;
        if (reads(in.quiet_state, 0)) sound::play(alert_tone[A]);
    }
    float& press = cell(c.press_frames);
    if (press > 0) press -= 1;
    if (!captured()) acknowledged[A] = 0;
}

template <int A>
void GAUGE_CALL alerter_callback(GaugeHeader*, int32_t service, uint32_t) {
    // The service of every frame is told apart first.
    if (service == ServicePreDraw) return run_alerter<A>();
    switch (service) {
        case ServiceAttach: sound::attach(alert_tone[A]); break;
        case ServiceDetach: sound::detach(alert_tone[A]); break;
        default: break;
    }
}

// PRESS TO RESET: lights the light and sounds for 15 frames, stops the deviation flash of a
// captured altitude, and tells the preselect through the countdown.
template <int A>
int32_t GAUGE_CALL press_to_reset(void*, uint32_t) {
    AlerterInputs& in = inputs[A];
    host::refresh_var(in.power);
    if (reads(in.power, 0)) return 0;
    acknowledged[A] = captured() ? 1 : 0;
    tone_frames[A] = static_cast<int32_t>(kPressFrames);
    cell(kAlerters[A].press_frames) = kPressFrames;
    sound::play(alert_tone[A]);
    return 0;
}

template <int A>
double GAUGE_CALL alert_light(Element*) {
    const AlerterCells& c = kAlerters[A];
    AlerterInputs& in = inputs[A];
    host::refresh_each(kRefreshedByLight<A>);
    int32_t& tone = tone_frames[A];
    if (reads(in.power, 0)) return kDark;
    if (reads(in.approach_hold, 1) && cell(c.gs_deviation_abs) <= kApproachGlideslopeQuiet &&
        tone <= 0) {
        return kDark;
    }
    if (value_of(in.dimming) >= kDimmedFrom && tone <= 0) return kDark;

    const double altitude = value_of(in.altitude);
    const double target = cockpit::alerter_target_ft;
    float& error = cell(c.error_ft);
    error = narrow_to_float(std::fabs(altitude - target));
    const bool warns = reads(in.quiet_state, 0);
    if (warns && captured() && error >= kLeavingFrom && error <= kLeavingTo) tone = 1;
    if (warns && !captured() && error >= kEnteringFrom && error <= kEnteringTo) tone = 1;

    // An altitude or target that is no finite number cannot be measured: it never flashes.
    const bool measured = std::isfinite(altitude) && std::isfinite(target);
    const bool off_captured =
        warns && captured() && acknowledged[A] == 0 && measured && error >= kInnerBandFt;
    int32_t& phase = cell(c.flash_phase);
    if (off_captured && (tone <= 0 || phase == 1)) return flip_phase(phase) == 1 ? kLit : kDark;
    if (tone > 0) return kLit;
    return warns && in_approach_band(altitude, target, cell(c.band_ft)) ? kLit : kDark;
}

struct AlerterRecords {
    Element* root;
    StaticImageElement unlit;  // depth 0: the light dark, with its legend
    IconElement lit;           // depth 1: state 0 the light lit
    Element* children[1][2];
    MouseRect mouse[3];
};

template <int A>
constexpr AlerterRecords alert_light_records(AlerterRecords& self, GaugeHeader& gauge) {
    return AlerterRecords{
        .root = &self.unlit.header,
        .unlit = {{.kind = KindStaticImage,
                   .bitmap_id = 0x1099,
                   .gauge = &gauge,
                   .children = self.children[0],
                   .image_flags = 0x3}},
        .lit = {.header = {.kind = KindIcon, .bitmap_id = 0x109A, .gauge = &gauge, .image_flags = 0x6},
                .source = kComputed,
                .callback = on_element(alert_light<A>),
                .state_count = 1},
        .children = {{&self.lit.header, nullptr}},
        .mouse = {
            mouse_table_start(),
            mouse_area({0, 0, 100, 100}, CursorPush, MouseLeft, press_to_reset<A>),
            mouse_table_end(),
        },
    };
}

extern AlerterRecords captain_light, first_officer_light;
constinit AlerterRecords captain_light = alert_light_records<0>(captain_light, altlt);
constinit AlerterRecords first_officer_light = alert_light_records<1>(first_officer_light, altlt2);

}  // namespace

GaugeHeader altlt =
    gauge_800("altlt", 100, &captain_light.root, captain_light.mouse, alerter_callback<0>);

GaugeHeader altlt2 = gauge_800("altlt2", 100, &first_officer_light.root, first_officer_light.mouse,
                               alerter_callback<1>);

}  // namespace tavel
