// Engine starter switches leftengstarter and rightengstarter. A click turns the starter on;
// while it is on the switch keeps the simulator's starter turning, and it drops by itself once
// the engine has reached 45 percent, where the engine runs on its own. Every change of the
// switch clicks.
#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"
#include "tavel/state/sound.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::FloatCell;

constexpr double kFullSpeed = 16384;      // engine speed token at 100 percent
constexpr float kStarterCutoutPct = 45;  // the engine is self-sustaining from here

struct StarterWiring {
    uint32_t engine_speed_token;
    KeyEvent starter;
    FloatCell engine_pct;
};

constexpr StarterWiring kStarters[2] = {
    {.engine_speed_token = 0x88,
     .starter = Engine1Starter,
     .engine_pct = cockpit::starter1_engine_pct},
    {.engine_speed_token = 0xAB,
     .starter = Engine2Starter,
     .engine_pct = cockpit::starter2_engine_pct},
};

// starter1_on / starter2_on and starter1_last / starter2_last.
int32_t starter_on[2] = {0, 0};
int32_t starter_last[2] = {0, 0};

ModuleVar engine_speed[2] = {token_source(kStarters[0].engine_speed_token),
                             token_source(kStarters[1].engine_speed_token)};

SoundSlot switch_click[2] = {{.file = "Sound\\comm1click.wav"},
                             {.file = "Sound\\comm1click.wav"}};

template <int Engine>
void run_starter() {
    const StarterWiring& w = kStarters[Engine];
    host::refresh_var(engine_speed[Engine]);
    cell(w.engine_pct) = narrow_to_float(engine_speed[Engine].current.number / kFullSpeed * 100);
    if (starter_on[Engine] == 1) host::send_event(w.starter, 0);
    if (cell(w.engine_pct) >= kStarterCutoutPct && starter_on[Engine] == 1) starter_on[Engine] = 0;
    if (starter_on[Engine] != starter_last[Engine]) {
        sound::play(switch_click[Engine]);
        starter_last[Engine] = starter_on[Engine];
    }
}

template <int Engine>
void GAUGE_CALL starter_callback(GaugeHeader*, int32_t service, uint32_t) {
    // The service of every frame is told apart first.
    if (service == ServicePreDraw) return run_starter<Engine>();
    switch (service) {
        case ServiceAttach: sound::attach(switch_click[Engine]); break;
        case ServiceDetach: sound::detach(switch_click[Engine]); break;
        default: break;
    }
}

// The lever in the on position: drawn while the switch is 1.
template <int Engine>
double GAUGE_CALL switch_on_icon(Element*) {
    return static_cast<double>(starter_on[Engine] - 1);
}

template <int Engine>
int32_t GAUGE_CALL toggle_starter(void*, uint32_t) {
    starter_on[Engine] = starter_on[Engine] == 0 ? 1 : 0;
    return 0;
}

struct StarterRecords {
    Element* root;
    StaticImageElement off;  // depth 0
    IconElement on;          // depth 1
    Element* children[1][2];
    MouseRect mouse[3];
};

template <int Engine>
constexpr StarterRecords starter_switch(StarterRecords& self, GaugeHeader& gauge) {
    return StarterRecords{
        .root = &self.off.header,
        .off = {{.kind = KindStaticImage,
                 .bitmap_id = 0x10F0,
                 .gauge = &gauge,
                 .children = self.children[0],
                 .image_flags = 0x3}},
        .on = {.header = {.kind = KindIcon,
                          .bitmap_id = 0x10F1,
                          .gauge = &gauge,
                          .image_flags = 0x2},
               .source = kComputed,
               .callback = on_element(switch_on_icon<Engine>),
               .state_count = 1},
        .children = {{&self.on.header, nullptr}},
        .mouse = {
            mouse_table_start(),
            mouse_area({0, 0, 100, 100}, CursorPush, MouseLeft, toggle_starter<Engine>),
            mouse_table_end(),
        },
    };
}

extern StarterRecords left_switch, right_switch;
constinit StarterRecords left_switch = starter_switch<0>(left_switch, leftengstarter);
constinit StarterRecords right_switch = starter_switch<1>(right_switch, rightengstarter);

}  // namespace

GaugeHeader leftengstarter =
    gauge_800("leftengstarter", 100, &left_switch.root, left_switch.mouse, starter_callback<0>);

GaugeHeader rightengstarter =
    gauge_800("rightengstarter", 100, &right_switch.root, right_switch.mouse, starter_callback<1>);

}  // namespace tavel
