// Marker-beacon lights omi and omi2, three lamps each: the right lamp (blue) lights over the
// outer marker, the middle (amber) over the middle marker, the left (white) over the inner.
// Pressing a lamp while no beacon is received lights it for a test, for 15 frames after the
// last press. omisw is the marker sensitivity switch: it moves its lever and clicks.
#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"
#include "tavel/state/sound.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::IntCell;

enum MarkerUnit { Captain = 0, FirstOfficer = 1 };

// The lamp-test timers, by the lamp's icon state: 0 right, 1 middle, 2 left.
constexpr IntCell kTestTimers[2][3] = {
    {cockpit::omi_test_0, cockpit::omi_test_1, cockpit::omi_test_2},
    {cockpit::omi2_test_0, cockpit::omi2_test_1, cockpit::omi2_test_2},
};

constexpr int32_t kTestFrames = 15;
// The icon states run from 0 to 2, so -1 matches none of them and leaves the three dark lamps of
// the background showing.
constexpr int32_t kNoLamp = -1;

struct MarkerVars {
    ModuleVar power;
    ModuleVar marker;  // 0 none, 1 outer, 2 middle, 3 inner
};
// Each unit keeps its own pair of readings, refreshed by its own gauge's callback, so neither
// depends on the other gauge being drawn.
MarkerVars vars[2] = {{token_source(0x16C), token_source(0x162)},
                      {token_source(0x16C), token_source(0x162)}};

// Judges the last refreshed reading, so a caller outside the frame must refresh power first. Any
// value other than 0 counts as powered.
bool unpowered(const MarkerVars& v) { return v.power.current.number == 0; }
bool beacon_received(const MarkerVars& v) { return v.marker.current.number > 0; }

template <MarkerUnit U>
void GAUGE_CALL marker_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service != ServicePreDraw) return;
    host::refresh_all(vars[U].power, vars[U].marker);
    // An IntCell only names a timer, so copying it in the loop is harmless: cell() gives a
    // reference and the count is taken from the stored value. The timers run down even while a
    // beacon or a power loss hides the test, so an interrupted test is not prolonged.
    for (IntCell timer : kTestTimers[U]) {
        // The guard stops the count at 0; a press sets 15, and the fifteenth pre-draw after it
        // ends the test.
        if (cell(timer) > 0) cell(timer) -= 1;
    }
}

// The beacon's lamp; else the lowest lamp under test; else none.
template <MarkerUnit U>
double GAUGE_CALL lit_lamp(Element*) {
    const MarkerVars& v = vars[U];
    if (unpowered(v)) return kNoLamp;
    // The marker number less one is the icon state: outer 1 gives 0, the right lamp, and inner 3
    // gives 2, the left. Returning here puts the beacon ahead of any test still counting.
    if (beacon_received(v)) return v.marker.current.number - 1;
    // The icon shows one state at a time, so tests that overlap take turns: with timers 0 and 2
    // both running, lamp 0 shows until its count ends, then lamp 2 for whatever it has left.
    for (int lamp = 0; lamp < 3; ++lamp) {
        if (cell(kTestTimers[U][lamp]) > 0) return lamp;
    }
    return kNoLamp;
}

template <MarkerUnit U, int Lamp>
int32_t GAUGE_CALL test_lamp(void*, uint32_t) {
    MarkerVars& v = vars[U];
    // A click can come between frames, so power is read afresh; the beacon check below uses the
    // marker reading of the last pre-draw.
    host::refresh_var(v.power);
    if (unpowered(v) || beacon_received(v)) return 0;
    // Sets the full count rather than adding to it, so repeats from a held button keep the lamp
    // lit without piling up time.
    cell(kTestTimers[U][Lamp]) = kTestFrames;
    return 0;
}

struct MarkerRecords {
    Element* root;
    StaticImageElement unit;  // 0: three dark lamps
    IconElement lamps;        // 1
    Element* children[1][2];
    MouseRect mouse[5];
};

constexpr uint32_t kPressFlags = MouseLeftOrRight | MouseRepeat;

// Only addresses inside self are taken, never its values, because self is the very object being
// initialised. The mouse areas count lamps from right to left, 2 at x 1 and 0 at x 83, to agree
// with the icon states.
template <MarkerUnit U>
constexpr MarkerRecords marker_unit(MarkerRecords& self, GaugeHeader& g) {
    return MarkerRecords{
        .root = &self.unit.header,
        .unit = {{.kind = KindStaticImage,
                  .bitmap_id = 0x1104,
                  .gauge = &g,
                  .children = self.children[0],
                  .image_flags = 0x3}},
        .lamps = {.header = {.kind = KindIcon, .bitmap_id = 0x1105, .gauge = &g, .image_flags = 0x7},
                  .source = kComputed,
                  .callback = on_element(lit_lamp<U>),
                  .state_count = 3},
        .children = {{&self.lamps.header, nullptr}},
        .mouse = {
            mouse_table_start(),
            mouse_area({1, 1, 25, 25}, CursorPush, kPressFlags, test_lamp<U, 2>),
            mouse_area({42, 1, 25, 25}, CursorPush, kPressFlags, test_lamp<U, 1>),
            mouse_area({83, 1, 25, 25}, CursorPush, kPressFlags, test_lamp<U, 0>),
            mouse_table_end(),
        },
    };
}

extern MarkerRecords omi_records, omi2_records;
// The record points into itself, so it must stay where it is: a copy would still lead to the
// original's elements. constinit has it built before any code runs.
constinit MarkerRecords omi_records = marker_unit<Captain>(omi_records, omi);
constinit MarkerRecords omi2_records = marker_unit<FirstOfficer>(omi2_records, omi2);

// ---- The marker sensitivity switch -----------------------------------------------------------

int32_t sensitivity = 0;  // the lever: 0 HI, 1 LO
SoundSlot switch_click = {.file = "Sound\\zk_click.wav"};

void GAUGE_CALL sensitivity_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == ServiceAttach) sound::attach(switch_click);
    if (service == ServiceDetach) sound::detach(switch_click);
}

double GAUGE_CALL sensitivity_lever(Element*) { return sensitivity; }

// Only the lever's icon reads this state, so flipping it leaves the marker lamps as they are.
int32_t GAUGE_CALL flip_sensitivity(void*, uint32_t) {
    sensitivity = sensitivity == 0 ? 1 : 0;
    sound::play(switch_click);
    return 0;
}

struct SwitchRecords {
    Element* root;
    StaticImageElement plate;  // 0: MKR SENS, HI, LO
    IconElement lever;         // 1
    Element* children[1][2];
    MouseRect mouse[3];
};

constexpr SwitchRecords sensitivity_switch(SwitchRecords& self, GaugeHeader& g) {
    return SwitchRecords{
        .root = &self.plate.header,
        .plate = {{.kind = KindStaticImage,
                   .bitmap_id = 0x1108,
                   .gauge = &g,
                   .children = self.children[0],
                   .image_flags = 0x1}},
        .lever = {.header = {.kind = KindIcon,
                             .bitmap_id = 0x1109,
                             .position = {58, 62},
                             .gauge = &g,
                             .image_flags = 0x3},
                  .source = kComputed,
                  .callback = on_element(sensitivity_lever),
                  .state_count = 2},
        .children = {{&self.lever.header, nullptr}},
        .mouse = {
            mouse_table_start(),
            mouse_area({58, 62, 40, 40}, CursorPush, MouseLeftOrRight | MouseRepeat,
                       flip_sensitivity),
            mouse_table_end(),
        },
    };
}

extern SwitchRecords omisw_records;
constinit SwitchRecords omisw_records = sensitivity_switch(omisw_records, omisw);

}  // namespace

GaugeHeader omi = gauge_800("omi", 100, &omi_records.root, omi_records.mouse,
                            marker_callback<Captain>);
GaugeHeader omi2 = gauge_800("omi2", 100, &omi2_records.root, omi2_records.mouse,
                             marker_callback<FirstOfficer>);
GaugeHeader omisw = gauge_800("omisw", 100, &omisw_records.root, omisw_records.mouse,
                              sensitivity_callback);

}  // namespace tavel
