// Windshield ice overlays: frost laid over one pane of the windshield in the outside view. The
// frost shows while the air is colder than -12 C, the aircraft is more than 3500 m above the
// ground, and neither the windshield anti-ice nor the anti-fog heating is on. There is no
// build-up or melting: the test is made afresh every frame.
//
// The five panes run this same code; ICE_PANE picks the pane's name and bitmaps.
#include <iterator>

#include "generated/frame/elements.h"
#include "generated/frame/frame.h"

namespace frame {
namespace {

struct IcePane {
    const char* name;
    int32_t background;  // an all-black picture of the pane's size
    int32_t frost;       // state 0: all black (nothing shown); state 1 (frost + 1): the frost
};

// Background and overlay have the same size, and the overlay lies over the whole background:
// the frost covers its pane exactly, so that all five panes frost over together. (The panel's
// old overlay places, 336,147 and for the second right pane 180,130, put each frost picture
// wholly or partly outside its own pane, where no pilot would see it.)
constexpr PixPoint kWholePane = {0, 0};
constexpr IcePane pane_center = {"pelk_ice_center", 0x1400, 0x1300};  // 329 x 205
constexpr IcePane pane_left = {"pelk_ice_left", 0x1300, 0x1200};      // 672 x 294
constexpr IcePane pane_right_center = {"pelk_ice_right_center", 0x1500, 0x1400};  // 362 x 210
constexpr IcePane pane_right_1 = {"pelk_ice_right_1", 0x1500, 0x1400}; // 327 x 262
constexpr IcePane pane_right_2 = {"pelk_ice_right_2", 0x1600, 0x1500}; // 299 x 298

constexpr IcePane kPane = ICE_PANE;

constexpr double kFreezingAir = -12.0;   // degrees C; frost only below this
constexpr double kIcingHeight = 3500.0;  // metres above ground; frost only above this

// In refresh order.
enum Token { StaticAirTemperature, RadioAltitude };
ModuleVar tokens[] = {
    token_source(0x155),  // static air temperature, degrees C
    token_source(0x266),  // radio altitude, metres
};

// In binding order; both published by the heating switches outside this module.
enum Name { WindshieldAntiIce, WindshieldAntiFog };
NamedBinding names[] = {
    {.name = "windshield_anti_ice"},
    {.name = "windshield_anti_fog"},
};

int32_t ice_visible = 0;

bool frost_on_the_pane() {
    return token_value(tokens[StaticAirTemperature]) < kFreezingAir &&
           token_value(tokens[RadioAltitude]) > kIcingHeight &&
           named_value(names[WindshieldAntiIce]) == 0 &&
           named_value(names[WindshieldAntiFog]) == 0;
}

void update_frost() { ice_visible = frost_on_the_pane() ? 1 : 0; }

void reset_frost() { ice_visible = 0; }

double GAUGE_CALL frost_state(Element*) { return static_cast<double>(ice_visible); }

struct IceRecords {
    Element* root;
    StaticImageElement pane;  // depth 0
    IconElement frost;        // depth 1
    Element* children[1][2];
    MouseRect mouse[2];
};

extern IceRecords records;
constinit IceRecords records = {
    .root = &records.pane.header,
    .pane = static_image(kPane.background, {0, 0}, 0x83, records.children[0]),
    .frost = icon(kPane.frost, kWholePane, 0x83, nullptr, kNoSource, frost_state),
    .children = {{&records.frost.header, nullptr}},
    .mouse = {mouse_table_start(), mouse_table_end()},
};

}  // namespace

GaugeHeader gauge = gauge_header(kPane.name, &records.root, records.mouse);

const ModuleDescription description = {
    .refresh_tokens = refresh_in_order<tokens>,
    .named_bindings = names,
    .named_count = std::size(names),
    .pre_update = update_frost,
    .first_draw_reset = reset_frost,
};

}  // namespace frame
