// The panel clock (pelk_clock_capt, pelk_clock_fo): an 8-day clock whose hour and minute hands
// show the simulator's time of day, with a chronograph: a sweep second hand and a minute index
// on the rim, started, stopped and reset in turn by the push button at the top right of the
// bezel. The chronograph counts pre-updates, 18 to the second.
//
// Both clocks run this same code; CLOCK_NAME names the module.
#include <iterator>

#include "gauge_model/numbers.h"
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"

namespace frame {
namespace {

enum ChronoMode : int32_t { ChronoReset = 0, ChronoRunning = 1, ChronoStopped = 2 };

constexpr int32_t kTicksPerSecond = 18;
constexpr int32_t kTicksPerIndexStep = 108;  // the minute index moves once in 6 seconds
constexpr int32_t kDialHours = 12;

// In refresh order; the minute hand reads token 0x4 itself.
enum Token { Hours, Minutes };
ModuleVar tokens[] = {
    token_source(0x6),  // hours of the time of day, 0 to 23
    token_source(0x7),  // minutes of the time of day
};

int32_t chrono_mode = ChronoReset;
int32_t chrono_ticks = 0;
int32_t chrono_seconds = 0;
int32_t chrono_second_hand = 0;
int32_t chrono_minute_index = 0;
float hour_hand = 0;  // 0 to 13: 12 o'clock comes round at 12

void run_chronograph() {
    if (chrono_mode == ChronoReset) {
        chrono_second_hand = 0;
        chrono_minute_index = 0;
        chrono_ticks = 0;
    }
    if (chrono_mode == ChronoRunning) {
        chrono_second_hand = chrono_seconds;  // a pre-update behind the count
        chrono_ticks += 1;
        chrono_minute_index = chrono_ticks / kTicksPerIndexStep;
    }
    chrono_seconds = chrono_ticks / kTicksPerSecond;
}

// The afternoon's hours on the 12-hour dial, with the minutes as the hour's fraction.
float hour_hand_of(double hours, double minutes) {
    const double on_dial = hours > kDialHours ? hours - kDialHours : hours;
    return narrow_to_float(on_dial + minutes / 60);
}

void run_clock() {
    run_chronograph();
    hour_hand = hour_hand_of(token_value(tokens[Hours]), token_value(tokens[Minutes]));
}

void reset_clock() {
    chrono_second_hand = 0;
    chrono_mode = ChronoReset;
    chrono_minute_index = 0;
    chrono_seconds = 0;
    chrono_ticks = 0;
    hour_hand = 0;
}

// The button: reset, running, stopped, and round to reset.
int32_t GAUGE_CALL press_chronograph(void*, uint32_t) {
    if (chrono_mode <= ChronoStopped) chrono_mode += 1;
    if (chrono_mode == ChronoStopped + 1) chrono_mode = ChronoReset;
    return 0;
}

double GAUGE_CALL minute_index(Element*) { return chrono_minute_index; }
double GAUGE_CALL hour_hand_value(Element*) { return hour_hand; }
double GAUGE_CALL second_hand(Element*) { return chrono_second_hand; }
double GAUGE_CALL minute_hand(Element* e) {
    return own_source(reinterpret_cast<NeedleElement*>(e)->source);
}

// Every hand turns about 155,155 of the bezel; each table starts at 12 o'clock. The host
// carries each hand on past its table's last point at the last segment's rate: the hour hand
// from 9 to 13, the minute and second hands from 30 to 60, the index beyond 60.
constexpr PixPoint kPivot = {155, 155};
NonlinearityPoint index_dial[] = {{163, 33, 0, 0}, {163, 289, 60, 0}};
NonlinearityPoint hour_dial[] = {{164, 36, 0, 0}, {293, 162, 3, 0}, {163, 291, 6, 0},
                                 {35, 162, 9, 0}};
NonlinearityPoint minute_dial[] = {{163, 36, 0, 0}, {163, 291, 30, 0}};
NonlinearityPoint second_dial[] = {{163, 37, 0, 0}, {163, 292, 30, 0}};

struct ClockRecords {
    Element* root;
    StaticImageElement bezel;      // depth 0: 310 x 312, the button at the top right
    IconElement dial;              // depth 1: 268 x 268
    NeedleElement index;           // depth 2: chronograph minute index, 151 x 37
    NeedleElement hour;            // depth 3: 82 x 37
    NeedleElement minute;          // depth 4: 128 x 37
    NeedleElement second;          // depth 5: sweep second hand, 151 x 37
    Element* children[5][2];
    MouseRect mouse[3];
};

extern ClockRecords records;
constinit ClockRecords records = {
    .root = &records.bezel.header,
    .bezel = static_image(0x100, {0, 0}, 0x83, records.children[0]),
    .dial = icon(0x1500, {23, 23}, 0x4083, records.children[1], kNoSource),
    .index = needle(0x1400, kPivot, {20, 20}, 0x4083, records.children[2], minute_index,
                    index_dial, std::size(index_dial)),
    .hour = needle(0x1100, kPivot, {19, 19}, 0x4083, records.children[3], hour_hand_value,
                   hour_dial, std::size(hour_dial)),
    .minute = needle_on(0x4, 0x1200, kPivot, {19, 19}, 0x4083, records.children[4], minute_hand,
                        minute_dial, std::size(minute_dial)),
    .second = needle(0x1300, kPivot, {19, 19}, 0x4083, nullptr, second_hand, second_dial,
                     std::size(second_dial)),
    .children = {{&records.dial.header, nullptr},
                 {&records.index.header, nullptr},
                 {&records.hour.header, nullptr},
                 {&records.minute.header, nullptr},
                 {&records.second.header, nullptr}},
    .mouse = {
        mouse_table_start(),
        mouse_area({258, 12, 63, 51}, CursorPush, MouseLeft, press_chronograph),
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = gauge_header(CLOCK_NAME, &records.root, records.mouse);

const ModuleDescription description = {
    .refresh_tokens = refresh_in_order<tokens>,
    .pre_update = run_clock,
    .first_draw_reset = reset_clock,
};

}  // namespace frame
