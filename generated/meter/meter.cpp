// Metric altimeter: two hands reading metres on a dial marked 0 to 9 (the long hand turns once
// per 1000 m, the short hand once per 10 000 m), a pressure-setting window in hPa and its
// setting knob. The simulator's altitude in feet becomes metres and is corrected by 7.62 m for
// every hPa the setting lies above the simulator's pressure.
#include <iterator>

#include "gauge_model/numbers.h"
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"

namespace frame {
namespace {

constexpr double kMetresPerFoot = 0.304;
constexpr double kMetresPerHectopascal = 7.62;
constexpr int32_t kStandardSetting = 1013;
constexpr int32_t kLowestSetting = 960;
constexpr int32_t kHighestSetting = 1050;
constexpr AxisLimits kSettingStrip = {1043, 970};  // the strip carries 970 to 1043 hPa

// In refresh order.
enum Token { Altitude, Pressure };
ModuleVar tokens[] = {
    token_source(0x4A),  // altitude, feet
    token_source(0x4B),  // the pressure the setting is compared with, hPa
};

int32_t altimeter_setting = 0;  // hPa, 960 to 1050
float altitude_true_m = 0;
float altitude_indicated = 0;   // metres, as the hands show it

void read_altitude() {
    altitude_true_m = narrow_to_float(token_value(tokens[Altitude]) * kMetresPerFoot);
    altitude_indicated = narrow_to_float(
        altitude_true_m - (token_value(tokens[Pressure]) - altimeter_setting) *
                              kMetresPerHectopascal);
}

void reset_altimeter() {
    altimeter_setting = kStandardSetting;
    altitude_true_m = 0;
    altitude_indicated = 0;
}

double GAUGE_CALL setting_window(Element*) { return static_cast<double>(altimeter_setting); }
double GAUGE_CALL short_hand(Element*) { return static_cast<double>(altitude_indicated) / 1000; }
double GAUGE_CALL long_hand(Element*) { return static_cast<double>(altitude_indicated) / 100; }

int32_t GAUGE_CALL raise_setting(void*, uint32_t) {
    if (altimeter_setting < kHighestSetting) altimeter_setting += 1;
    return 0;
}

int32_t GAUGE_CALL lower_setting(void*, uint32_t) {
    if (altimeter_setting > kLowestSetting) altimeter_setting -= 1;
    return 0;
}

// Both hands: 0 straight up, 5 straight down, seen from the pivot at 150,151.
constexpr PixPoint kPivot = {150, 151};
NonlinearityPoint short_hand_dial[] = {{151, 32, 0, 0}, {151, 273, 5, 0}};
NonlinearityPoint long_hand_dial[] = {{151, 32, 0, 0}, {151, 273, 5, 0}};

constexpr uint32_t kKnobFlags = MouseLeft | MouseRepeat;

struct MeterRecords {
    Element* root;
    StaticImageElement bezel;     // depth 0: 300 x 302, knob at the lower right
    IconElement dial;             // depth 1: 240 x 238 dial face
    MovingImageElement setting;   // depth 2: 54 x 1399 strip behind a 54 x 40 window
    NeedleElement hand_short;     // depth 3: 102 x 22
    NeedleElement hand_long;      // depth 4: 140 x 12
    Element* children[4][2];
    MouseRect mouse[4];
};

extern MeterRecords records;
constinit MeterRecords records = {
    .root = &records.bezel.header,
    .bezel = static_image(0x100, {0, 0}, 0x83, records.children[0]),
    .dial = icon(0x1600, {29, 32}, 0x4083, records.children[1], kNoSource),
    .setting = vertical_moving_image(0x1400, {200, 129}, 0x4083, records.children[2],
                                     setting_window, kSettingStrip),
    .hand_short = needle(0x1100, kPivot, {14, 12}, 0x4083, records.children[3], short_hand,
                         short_hand_dial, std::size(short_hand_dial)),
    .hand_long = needle(0x1200, kPivot, {20, 7}, 0x4083, nullptr, long_hand, long_hand_dial,
                        std::size(long_hand_dial)),
    .children = {{&records.dial.header, nullptr},
                 {&records.setting.header, nullptr},
                 {&records.hand_short.header, nullptr},
                 {&records.hand_long.header, nullptr}},
    .mouse = {
        mouse_table_start(),
        mouse_area({258, 237, 41, 65}, CursorIncrease, kKnobFlags, raise_setting),
        mouse_area({223, 237, 33, 65}, CursorDecrease, kKnobFlags, lower_setting),
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = gauge_header("pelk_meter", &records.root, records.mouse);

const ModuleDescription description = {
    .refresh_tokens = refresh_in_order<tokens>,
    .pre_update = read_altitude,
    .first_draw_reset = reset_altimeter,
};

}  // namespace frame
