// Pitch-trim suitcase handle: three areas on the handle step the trim one way, centre it, or
// step it the other way by sending the trim position to the simulator; the handle jumps up or
// down for 10 updates after a step and then returns. While the autopilot is engaged every click
// also disengages it.
#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"
#include "host/host_calls.h"
#include "standalone/frame/standalone_frame.h"

namespace standalone {
namespace {

constexpr uint32_t kTrimPositionToken = 0x13E;    // -16383 to 16383, one end to the other
constexpr uint32_t kAutopilotMasterToken = 0x67;  // 1 engaged

constexpr float kTrimStep = 64;
constexpr float kTrimLimit = 16383;
constexpr int32_t kHandleShownUpdates = 10;
constexpr double kHandleRaised = -40;  // pixels the handle jumps on a step down
constexpr double kHandleLowered = 30;  // and on a step up

ModuleVar trim_position = token_source(kTrimPositionToken);
ModuleVar autopilot_master = token_source(kAutopilotMasterToken);

float trim_command;
int32_t handle_up_timer;
int32_t handle_down_timer;

// The trim goes to the simulator; a click with the autopilot engaged also disengages it.
void send_trim_command() {
    host::send_event(ElevatorTrimSet, static_cast<uint32_t>(truncate_to_int32(trim_command)));
    if (autopilot_master.current.integer == 1) host::send_event(TrimDisengagesAutopilot, 1);
}

int32_t GAUGE_CALL step_down(void*, uint32_t) {
    handle_up_timer = kHandleShownUpdates;
    host::refresh_all(autopilot_master, trim_position);
    const double lowered = trim_position.current.number - kTrimStep;
    trim_command = narrow_to_float(lowered);
    if (lowered <= -kTrimLimit) trim_command = -kTrimLimit;
    send_trim_command();
    return 0;
}

int32_t GAUGE_CALL step_up(void*, uint32_t) {
    handle_down_timer = kHandleShownUpdates;
    host::refresh_all(autopilot_master, trim_position);
    const double raised = trim_position.current.number + kTrimStep;
    trim_command = narrow_to_float(raised);
    if (raised >= kTrimLimit) trim_command = kTrimLimit;
    send_trim_command();
    return 0;
}

// Centring leaves the handle where its timers have it.
int32_t GAUGE_CALL centre(void*, uint32_t) {
    trim_command = 0;
    host::refresh_var(autopilot_master);
    send_trim_command();
    return 0;
}

double GAUGE_CALL handle_offset(ModuleVar*) {
    if (handle_up_timer > 0) return kHandleRaised;
    if (handle_down_timer > 0) return kHandleLowered;
    return 0;
}

void reset_handle() {
    trim_command = 0;
    handle_up_timer = 0;
    handle_down_timer = 0;
}

void bind_tokens() {
    host::init_var(trim_position);
    host::init_var(autopilot_master);
}

void refresh_and_count_down() {
    host::refresh_all(autopilot_master, trim_position);
    count_down(handle_up_timer);
    count_down(handle_down_timer);
}

constexpr uint32_t kStepFlags = MouseLeft | MouseRepeat;

struct SuitcaseRecords {
    Element* root;
    StaticImageElement backing;  // depth 0: 89 x 209, all black
    SliderElement handle;        // depth 1
    Element* backing_children[2];
    MouseRect mouse[5];
};

extern SuitcaseRecords suitcase;
constinit SuitcaseRecords suitcase = {
    .root = &suitcase.backing.header,
    .backing = {{.kind = KindStaticImage,
                 .bitmap_id = 0x1000,
                 .gauge = &gauge,
                 .children = suitcase.backing_children,
                 .image_flags = 0x1}},
    .handle = {.header = {.kind = KindSlider,
                          .bitmap_id = 0x3000,  // 89 x 186
                          .position = {0, 10},
                          .gauge = &gauge,
                          .failures = failure_list<TrimFailure, FailFreeze>,
                          .image_flags = 0x3},
               .x = {},
               .y = {.source = token_source(kTrimPositionToken),
                     .callback = on_var(handle_offset),
                     .scale = 1.0}},
    .backing_children = {&suitcase.handle.header, nullptr},
    .mouse = {
        mouse_table_start(42025),
        mouse_area({0, 0, 80, 60}, CursorDecrease, kStepFlags, step_down),
        mouse_area({0, 73, 80, 40}, CursorPush, MouseLeft, centre),
        mouse_area({0, 129, 80, 80}, CursorIncrease, kStepFlags, step_up),
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = {
    .version = GaugeVersion610,
    .name = "suitcase",
    .root = &suitcase.root,
    .routines = kRoutines,
    .width_mm = 100,
};

const GaugeForm gauge_form = {
    .mouse_rects = suitcase.mouse,
    .hooks = {.install = reset_handle, .initialize = bind_tokens,
              .update = refresh_and_count_down},
};

}  // namespace standalone
