// The bow-tie warning panel's data sheet: the panel bitmap and, by depth, every light on it,
// where it sits, how many states its bitmaps hold and the rule that lights it. The gauges and
// the artwork are both drawn from this table.
#pragma once

#include <cstdint>

namespace bowtie_sheet {

inline constexpr int32_t kPanelBitmap = 0x110D;
inline constexpr int kPanelWidth = 700, kPanelHeight = 288;
// The lamp-test and reset push buttons share one picture.
inline constexpr int32_t kPushButtonBitmap = 0x1125;
inline constexpr int kPushButtonSize = 100;

enum class Rule {
    Throttle,      // flashes after token 0x7B dropped to 0
    Speed,         // steady in the 70 to 100 knot band with token 0x3C at 1
    TestOnly,      // lights only in the lamp test
    HeadingFault,  // shows `fault_state` while the heading fault is active
    ApArrow,       // green with the heading fault, flashing red after a disconnect
};

// State k of a light draws bitmap + k: one state for the legend lights; the A/P arrow's two
// are green and red; the bow-tie halves' three amber, green and red.
inline constexpr int kAmber = 0, kGreen = 1, kRed = 2;
inline constexpr int kArrowGreen = 0, kArrowRed = 1;

struct Light {
    const char* legend;
    int32_t bitmap;
    int states;
    int x, y, width, height;
    Rule rule;
    int fault_state;  // HeadingFault: the state it shows
};

inline constexpr int kLightCount = 13;

// Depths 1 to 13, in chain order.
inline constexpr Light kLights[kLightCount] = {
    {"THROTTLE", 0x1123, 1, 223, 42, 110, 34, Rule::Throttle, 0},
    {"SPEED", 0x1122, 1, 210, 84, 136, 30, Rule::Speed, 0},
    {"RAD ALT", 0x1121, 1, 210, 152, 136, 28, Rule::TestOnly, 0},
    {"MON PWR", 0x1120, 1, 210, 185, 136, 28, Rule::TestOnly, 0},
    {"LOC", 0x111F, 1, 210, 120, 136, 28, Rule::TestOnly, 0},
    {"HDG", 0x111E, 1, 359, 84, 136, 30, Rule::HeadingFault, 0},
    {"GP", 0x111D, 1, 359, 186, 136, 28, Rule::TestOnly, 0},
    {"ATTITUDE", 0x111C, 1, 359, 152, 136, 28, Rule::TestOnly, 0},
    {"A/P", 0x111A, 2, 247, 220, 206, 56, Rule::ApArrow, 0},
    {"INST", 0x1117, 3, 509, 161, 104, 110, Rule::HeadingFault, kRed},
    {"INST", 0x1114, 3, 91, 161, 104, 110, Rule::HeadingFault, kGreen},
    {"G/A", 0x1111, 3, 508, 34, 104, 116, Rule::HeadingFault, kGreen},
    {"G/A", 0x110E, 3, 88, 33, 104, 116, Rule::HeadingFault, kGreen},
};

// GP EXT is lettered on the panel and has no light of its own.
inline constexpr struct {
    const char* legend;
    int x, y, width, height;
} kUnlitLegend = {"GP EXT", 359, 120, 136, 28};

}  // namespace bowtie_sheet
