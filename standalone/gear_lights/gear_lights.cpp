// Landing-gear lights: three columns, LEFT, NOSE and RIGHT, each a green light (LDG GEAR) above a
// red one (GEAR UNSAFE). Each column is one icon showing green, red or neither from the gear
// position and the gear handle: red while the gear is in transit or is down with the handle up,
// green once the leg is past its down-and-locked point with the handle down. Pressing a light
// tests it: it lights for 10 updates, the green test winning over the red one.
#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "standalone/frame/standalone_frame.h"

namespace standalone {
namespace {

constexpr uint32_t kGearPositionToken = 0x14C;  // 0 up to 16383 down
constexpr uint32_t kGearHandleToken = 0x14B;    // 0 up, above 0 down

// The gear leaves its up lock at 1700; up to 7900 every leg is still travelling.
constexpr double kUpLockClear = 1700;
constexpr double kAllInTransit = 7900;
constexpr int32_t kTestUpdates = 10;

enum ColumnLight : int32_t { LightNone = -1, LightRed = 0, LightGreen = 1 };

enum Column { LeftColumn, NoseColumn, RightColumn };

// Each leg reports down and locked past its own point of the travel.
constexpr double kDownLocked[] = {
    /* left */ 12000,
    /* nose */ 7900,
    /* right */ 16000,
};

ModuleVar gear_handle = token_source(kGearHandleToken);

int32_t test_green_left, test_green_nose, test_green_right;
int32_t test_red_left, test_red_nose, test_red_right;

int32_t* const kGreenTest[] = {&test_green_left, &test_green_nose, &test_green_right};
int32_t* const kRedTest[] = {&test_red_left, &test_red_nose, &test_red_right};

// What one column shows for gear position x with handle h.
ColumnLight column_light(Column column, double x, double h) {
    if (*kGreenTest[column] > 0) return LightGreen;
    if (*kRedTest[column] > 0) return LightRed;
    if (x >= kUpLockClear && h == 0) return LightRed;
    if (x >= kUpLockClear && x <= kAllInTransit) return LightRed;
    if (x > kDownLocked[column] && h > 0) return LightGreen;
    return LightNone;
}

template <Column C>
double GAUGE_CALL column_state(ModuleVar* gear_position) {
    return column_light(C, gear_position->current.number, gear_handle.current.number);
}

template <int32_t* Timer>
int32_t GAUGE_CALL press_to_test(void*, uint32_t) {
    *Timer = kTestUpdates;
    return 0;
}

void bind_gear_handle() { host::init_var(gear_handle); }

void refresh_and_count_down() {
    host::refresh_var(gear_handle);
    for (int32_t* timer : kGreenTest) count_down(*timer);
    for (int32_t* timer : kRedTest) count_down(*timer);
}

// State 0 is the red light (the column's bitmap id), state 1 the green one (id + 3).
constexpr IconElement column_icon(int32_t bitmap_id, int32_t x, VarCallbackFn state,
                                  Element** children) {
    return IconElement{.header = {.kind = KindIcon,
                                  .bitmap_id = bitmap_id,
                                  .position = {x, 0},
                                  .gauge = &gauge,
                                  .children = children,
                                  .failures = failure_list<InstrumentFailure, FailBlank>,
                                  .image_flags = 0x7},
                       .source = token_source(kGearPositionToken),
                       .callback = on_var(state),
                       .state_count = 2};
}

constexpr MouseRect light_area(int32_t x, int32_t y, MouseFunctionFn press) {
    return mouse_area({x, y, 50, 50}, CursorPush, MouseLeft, press);
}

struct GearLightRecords {
    Element* root;
    StaticImageElement panel;  // depth 0: the six lights unlit, 226 x 218
    IconElement right;         // depth 1
    IconElement nose;          // depth 2
    IconElement left;          // depth 3
    Element* children[3][2];
    MouseRect mouse[8];
};

extern GearLightRecords lights;
constinit GearLightRecords lights = {
    .root = &lights.panel.header,
    .panel = {{.kind = KindStaticImage,
               .bitmap_id = 0x1000,
               .gauge = &gauge,
               .children = lights.children[0],
               .image_flags = 0x1}},
    // each column 74 x 218
    .right = column_icon(0x1900, 154, column_state<RightColumn>, lights.children[1]),
    .nose = column_icon(0x1700, 77, column_state<NoseColumn>, lights.children[2]),
    .left = column_icon(0x1500, 0, column_state<LeftColumn>, nullptr),
    .children = {{&lights.right.header, nullptr},
                 {&lights.nose.header, nullptr},
                 {&lights.left.header, nullptr}},
    .mouse = {
        mouse_table_start(),
        light_area(0, 0, press_to_test<&test_green_left>),      // LEFT LDG GEAR
        light_area(73, 0, press_to_test<&test_green_nose>),     // NOSE LDG GEAR
        light_area(142, 0, press_to_test<&test_green_right>),   // RIGHT LDG GEAR
        light_area(0, 141, press_to_test<&test_red_left>),      // LEFT GEAR UNSAFE
        light_area(73, 141, press_to_test<&test_red_nose>),     // NOSE GEAR UNSAFE
        light_area(142, 141, press_to_test<&test_red_right>),   // RIGHT GEAR UNSAFE
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = gauge_610("gear_lights", 226, &lights.root);

const GaugeForm gauge_form = {
    .mouse_rects = lights.mouse,
    .hooks = {.install = bind_gear_handle, .update = refresh_and_count_down},
};

}  // namespace standalone
