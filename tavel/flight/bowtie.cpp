// The bow-tie warning panels bowtie (captain) and bowtie2 (first officer): the G/A and INST
// bow-ties at the sides, the legend lights between them and the A/P arrow below. They latch
// four warnings until a reset: an autopilot disconnect (the A/P arrow flashing red), THROTTLE
// flashing once token 0x7B drops from 1 to 0, SPEED steady in the 70 to 100 knot band while
// token 0x3C is 1, and the scripted heading fault that the first officer's radio indicator
// shows too (green G/A and left INST, red right INST, HDG, the A/P arrow green with the master
// on). Both panels work the same shared warnings; each blinks with its own phases.
#include "tavel/flight/bowtie.h"

#include <array>
#include <utility>

#include "gauge_model/numbers.h"
#include "host/host_calls.h"
#include "tavel/flight/bowtie_lights.h"
#include "tavel/gauges.h"
#include "tavel/state/shared_values.h"

namespace tavel::warnings {

WarningInputs inputs = {
    .power = token_source(0x16C),
    .quiet_state = token_source(0x3C),
    .airspeed = token_source(0x3D),
    .master = token_source(0x67),
    .throttle = token_source(0x7B),
    .heading = token_source(0x51),
    .altitude = token_source(0x4A),
    .fault_speed = token_source(0x157),
    .fault_from = token_source(0x158),
};

// The seven inputs in the order they are refreshed, then the scripted fault's two: a constant
// list, so the host's refresh service is looked up once for them all.
constexpr ModuleVar* kRefreshed[] = {
    &inputs.power,   &inputs.quiet_state, &inputs.airspeed,    &inputs.master,
    &inputs.throttle, &inputs.heading,    &inputs.altitude,    &inputs.fault_speed,
    &inputs.fault_from,
};
constexpr size_t kWarningInputs = 7;

void refresh_warning_inputs() { host::refresh_each(kRefreshed, kWarningInputs); }

namespace {

using bowtie_sheet::Light;
using bowtie_sheet::Rule;

constexpr double kSpeedCueLowKt = 70, kSpeedCueHighKt = 100;
// The scripted heading fault: token 0x158 above this with token 0x157 above 0, the heading
// above 30 and up to 50 degrees, between 12,000 and 13,000 feet.
constexpr double kFaultFromAbove = 271;
constexpr double kFaultHeadingAbove = 30, kFaultHeadingUpTo = 50;
constexpr double kFaultAltitudeAbove = 12000, kFaultAltitudeUpTo = 13000;

constexpr double kDark = -1;

// bowtie1_ap_flash_phase / bowtie2_ap_flash_phase and the THROTTLE phases, per panel.
int32_t ap_flash_phase[2] = {0, 0};
int32_t throttle_flash_phase[2] = {0, 0};

bool heading_fault_shown() {
    return cockpit::heading_flag_latch == 1 && cockpit::heading_flag_acknowledged == 0;
}

void watch_speed() {
    const double speed = value_of(inputs.airspeed);
    cockpit::speed_cue = 0;
    if (reads(inputs.quiet_state, 1) && speed > kSpeedCueLowKt && speed < kSpeedCueHighKt) {
        cockpit::speed_cue = 1;
    }
    if (speed < kSpeedCueLowKt || speed > kSpeedCueHighKt) cockpit::speed_cue_acknowledged = 0;
}

void watch_heading_fault() {
    const double heading = value_of(inputs.heading), altitude = value_of(inputs.altitude);
    if (value_of(inputs.fault_from) > kFaultFromAbove && value_of(inputs.fault_speed) > 0 &&
        heading > kFaultHeadingAbove && heading <= kFaultHeadingUpTo &&
        altitude > kFaultAltitudeAbove && altitude <= kFaultAltitudeUpTo &&
        cockpit::heading_flag_latch == 0) {
        cockpit::heading_flag_latch = 1;
    }
    if (reads(inputs.quiet_state, 1) && cockpit::heading_flag_latch == 1) {
        cockpit::heading_flag_latch = 0;
    }
}

void run_panel() {
    host::refresh_each(kRefreshed);  // the warning inputs and the fault's
    watch_speed();
    watch_heading_fault();
    // Token 0x7B at 1 arms THROTTLE: a drop to 0 from here on is a warning.
    if (reads(inputs.throttle, 1)) cockpit::throttle_warning_acknowledged = 0;
}

void GAUGE_CALL panel_callback(GaugeHeader*, int32_t service, uint32_t) {
    switch (service) {
        case ServicePreInstall:
            // No disconnect or throttle warning is pending at start-up.
            cockpit::ap_disconnect_acknowledged = 1;
            cockpit::throttle_warning_acknowledged = 1;
            break;
        case ServicePreDraw: run_panel(); break;
        default: break;
    }
}

// Red on alternate draws after the master went off with the disconnect not yet reset.
double ap_arrow(int panel) {
    if (heading_fault_shown() && master_on()) return bowtie_sheet::kArrowGreen;
    if (master_off() && cockpit::ap_disconnect_acknowledged == 0) {
        return flip_phase(ap_flash_phase[panel]) == 0 ? bowtie_sheet::kArrowRed : kDark;
    }
    return kDark;
}

// Lit on alternate draws after token 0x7B dropped to 0, until reset.
double throttle_light(int panel) {
    if (reads(inputs.throttle, 0) && cockpit::throttle_warning_acknowledged == 0) {
        return flip_phase(throttle_flash_phase[panel]) == 1 ? 0 : kDark;
    }
    return kDark;
}

// Worked out in line in each light's own callback, where the light's rule is known, so that
// only its own rule is looked at.
[[gnu::always_inline]] inline double light_state(int panel, const Light& light) {
    if (!powered()) return kDark;
    if (cockpit::bowtie_test_on == 1) return light.rule == Rule::Throttle ? kDark : 0;
    switch (light.rule) {
        case Rule::HeadingFault: return heading_fault_shown() ? light.fault_state : kDark;
        case Rule::Speed:
            return cockpit::speed_cue == 1 && cockpit::speed_cue_acknowledged == 0 ? 0 : kDark;
        case Rule::ApArrow: return ap_arrow(panel);
        case Rule::Throttle: return throttle_light(panel);
        case Rule::TestOnly: return kDark;
    }
    return kDark;
}

template <int Panel, int Light>
double GAUGE_CALL light_callback(Element*) {
    return light_state(Panel, bowtie_sheet::kLights[Light]);
}

template <int Panel, size_t... L>
constexpr std::array<ElementCallbackFn, bowtie_sheet::kLightCount> panel_lights(
    std::index_sequence<L...>) {
    return {light_callback<Panel, L>...};
}

template <int Panel>
constexpr auto kLightCallbacks =
    panel_lights<Panel>(std::make_index_sequence<bowtie_sheet::kLightCount>());

struct BowtieRecords {
    Element* root;
    StaticImageElement panel;                        // depth 0
    IconElement light[bowtie_sheet::kLightCount];    // depths 1 to 13
    Element* children[bowtie_sheet::kLightCount][2];
};

template <int Panel>
constexpr BowtieRecords bowtie_records(BowtieRecords& self, GaugeHeader& gauge) {
    BowtieRecords r{
        .root = &self.panel.header,
        .panel = {{.kind = KindStaticImage,
                   .bitmap_id = bowtie_sheet::kPanelBitmap,
                   .gauge = &gauge,
                   .children = self.children[0],
                   .image_flags = 0x13}},
        .light = {},
        .children = {},
    };
    for (int i = 0; i < bowtie_sheet::kLightCount; ++i) {
        const Light& l = bowtie_sheet::kLights[i];
        const bool last = i + 1 == bowtie_sheet::kLightCount;
        r.light[i] = IconElement{
            .header = {.kind = KindIcon,
                       .bitmap_id = l.bitmap,
                       .position = {l.x, l.y},
                       .gauge = &gauge,
                       .children = last ? nullptr : self.children[i + 1],
                       .image_flags = 0x7},
            .source = kComputed,
            .callback = on_element(kLightCallbacks<Panel>[static_cast<size_t>(i)]),
            .state_count = static_cast<uint32_t>(l.states),
        };
        r.children[i][0] = &self.light[i].header;
        r.children[i][1] = nullptr;
    }
    return r;
}

extern BowtieRecords captain_panel, first_officer_panel;
constinit BowtieRecords captain_panel = bowtie_records<0>(captain_panel, bowtie);
constinit BowtieRecords first_officer_panel = bowtie_records<1>(first_officer_panel, bowtie2);

}  // namespace
}  // namespace tavel::warnings

namespace tavel {

GaugeHeader bowtie =
    gauge_800("bowtie", 100, &warnings::captain_panel.root, nullptr, warnings::panel_callback);
GaugeHeader bowtie2 = gauge_800("bowtie2", 100, &warnings::first_officer_panel.root, nullptr,
                                warnings::panel_callback);

}  // namespace tavel
