// Logo-light switch: a two-position toggle, OFF up and ON down. The lever shows the simulator's
// logo-light state; a click asks the simulator to toggle the lights and clicks audibly. The
// switch keeps no state of its own: if the simulator ignores the event, the lever stays put.
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"
#include "host/host_calls.h"

namespace frame {
namespace {

constexpr uint32_t kLogoLights = 0x26C;  // 0 off, 1 on
constexpr char kClickSound[] = "sound\\zk_click.wav";

int32_t GAUGE_CALL flip_logo_switch(void*, uint32_t) {
    host::send_event(LogoLightToggle, 0);
    play_sound(kClickSound);
    return 0;
}

struct LogoRecords {
    Element* root;
    StaticImageElement panel;  // depth 0: 273 x 163, the LOGO LIGHT legend
    IconElement lever;         // depth 1: 21 x 31, up (OFF) or down (ON)
    Element* children[1][2];
    MouseRect mouse[3];
};

extern LogoRecords records;
constinit LogoRecords records = {
    .root = &records.panel.header,
    .panel = static_image(0x2000, {0, 0}, 0x4083, records.children[0]),
    .lever = icon(0x1200, {237, 38}, 0x83, nullptr, token_source(kLogoLights)),
    .children = {{&records.lever.header, nullptr}},
    .mouse = {
        mouse_table_start(),
        mouse_area({227, 21, 39, 66}, CursorPush, MouseLeft, flip_logo_switch),
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = gauge_header("pelk_logo", &records.root, records.mouse);

const ModuleDescription description = {};

}  // namespace frame
