// The bow-tie panels' push buttons: bowtietest, the lamp test (every light but THROTTLE on in
// its first state, and at its end the heading fault and the speed cue back even if reset), and
// bowtiereset and bowtiereset2, one reset per pilot, which silence each warning that is showing.
#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/flight/bowtie.h"
#include "tavel/flight/bowtie_lights.h"
#include "tavel/gauges.h"
#include "tavel/state/shared_values.h"
#include "tavel/state/sound.h"

namespace tavel::warnings {
namespace {

SoundSlot test_click = {.file = "Sound\\zk_click.wav"};

int32_t GAUGE_CALL lamp_test(void*, uint32_t) {
    sound::play(test_click);
    host::refresh_var(inputs.power);
    if (!powered()) return 0;
    if (cockpit::bowtie_test_on == 0) {
        cockpit::bowtie_test_on = 1;
        return 0;
    }
    cockpit::bowtie_test_on = 0;
    if (cockpit::heading_flag_latch == 1) cockpit::heading_flag_acknowledged = 0;
    if (cockpit::speed_cue == 1) cockpit::speed_cue_acknowledged = 0;
    return 0;
}

// Refused during the lamp test. A warning reset while its cause remains stays silent until
// it is armed again.
int32_t GAUGE_CALL reset_warnings(void*, uint32_t) {
    host::refresh_var(inputs.power);
    if (!powered() || cockpit::bowtie_test_on == 1) return 0;
    if (reads(inputs.throttle, 0) && cockpit::throttle_warning_acknowledged == 0) {
        cockpit::throttle_warning_acknowledged = 1;
    }
    if (master_off() && cockpit::ap_disconnect_acknowledged == 0) {
        cockpit::ap_disconnect_acknowledged = 1;
    }
    if (cockpit::speed_cue == 1 && cockpit::speed_cue_acknowledged == 0) {
        cockpit::speed_cue_acknowledged = 1;
    }
    if (cockpit::heading_flag_latch == 1 && cockpit::heading_flag_acknowledged == 0) {
        cockpit::heading_flag_acknowledged = 1;
    }
    return 0;
}

void GAUGE_CALL test_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == ServiceAttach) sound::attach(test_click);
    if (service == ServiceDetach) sound::detach(test_click);
}

void GAUGE_CALL reset_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == ServicePreDraw) refresh_warning_inputs();
}

struct PushButtonRecords {
    Element* root;
    StaticImageElement face;
    MouseRect mouse[3];
};

constexpr PushButtonRecords push_button(PushButtonRecords& self, GaugeHeader& gauge,
                                        MouseFunctionFn pressed) {
    return PushButtonRecords{
        .root = &self.face.header,
        .face = {{.kind = KindStaticImage,
                  .bitmap_id = bowtie_sheet::kPushButtonBitmap,
                  .gauge = &gauge,
                  .image_flags = 0x3}},
        .mouse = {
            mouse_table_start(),
            mouse_area({0, 0, 100, 100}, CursorIncrease, MouseLeft, pressed),
            mouse_table_end(),
        },
    };
}

extern PushButtonRecords test_button, captain_reset, first_officer_reset;
constinit PushButtonRecords test_button = push_button(test_button, bowtietest, lamp_test);
constinit PushButtonRecords captain_reset = push_button(captain_reset, bowtiereset, reset_warnings);
constinit PushButtonRecords first_officer_reset =
    push_button(first_officer_reset, bowtiereset2, reset_warnings);

}  // namespace
}  // namespace tavel::warnings

namespace tavel {

GaugeHeader bowtietest = gauge_800("bowtietest", 100, &warnings::test_button.root,
                                   warnings::test_button.mouse, warnings::test_callback);
GaugeHeader bowtiereset = gauge_800("bowtiereset", 100, &warnings::captain_reset.root,
                                    warnings::captain_reset.mouse, warnings::reset_callback);
GaugeHeader bowtiereset2 =
    gauge_800("bowtiereset2", 100, &warnings::first_officer_reset.root,
              warnings::first_officer_reset.mouse, warnings::reset_callback);

}  // namespace tavel
