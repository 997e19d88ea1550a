// Thrust rating panel pelk_trp: six push buttons select the thrust rating (TO, ALTN TO, GA,
// MCT, CL, CR) whose EPR limit the panel works out from the ram-air temperature and the
// pressure altitude and shows in its EPR window (2.05); the RAT window above shows the ram-air
// temperature in whole degrees with a PLUS or MINUS flag. TEST puts 12 and 2.04 in the windows
// and clears the selection. Red flags cover both windows without power; the bottom plate reads
// NO MODE when wing or tail anti-ice is selected with the crossfeed open and neither engine's
// anti-ice on. The panel starts with GA selected.
#include <cmath>
#include <cstdint>
#include <iterator>

#include "gauge_model/numbers.h"
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"

namespace frame {
namespace {

// In refresh order.
enum Token { Temperature, PressureSetting, Altitude, Power, EngineAntiIce1, EngineAntiIce2 };
ModuleVar tokens[] = {
    token_source(0x15E),  // ram-air temperature input: x 256 is degrees
    token_source(0x4B),   // pressure setting, compared with 1013
    token_source(0x2),    // altitude input: / 77.825 is feet
    token_source(0x16C),  // instrument power
    token_source(0x373),  // left engine anti-ice
    token_source(0x374),  // right engine anti-ice
};

// In binding order; all published by the systems panels outside this module.
enum Name { PanelPower, IceTail, Airfoil1, Airfoil2, Crossfeed };
NamedBinding names[] = {
    {.name = "power"}, {.name = "ice_tail"}, {.name = "airfoil1"}, {.name = "airfoil2"},
    {.name = "xfeed"},
};

// The ratings' limits, in thousandths of EPR, each held within its range.
struct LimitRange {
    int32_t lowest, highest;
};
constexpr LimitRange kClimbRange = {1650, 2300};
constexpr LimitRange kTakeoffRange = {1900, 2320};
constexpr LimitRange kCruiseRange = {1500, 2200};
constexpr LimitRange kGoAroundRange = {1850, 2300};
constexpr LimitRange kContinuousRange = {1700, 2290};

constexpr int32_t kAlternateTakeoffLess = 40;  // ALTN TO: 0.04 below the takeoff limit
constexpr int32_t kTestTemperature = 120;      // TEST: the RAT window reads 12
constexpr int32_t kTestEpr = 2040;             // and the EPR window 2.04

int32_t rat_c = 0;
int32_t rat_display = 0;
int32_t pressure_alt = 0;
int32_t to_temp_limit = 0, to_alt_limit = 0, to_limit = 0;
int32_t ga_temp_limit = 0, ga_alt_limit = 0, ga_limit = 0;
int32_t mct_limit = 0, cl_limit = 0, cr_limit = 0;
int32_t epr_display = 0;
int32_t mode_to = 0, mode_altn_to = 0, mode_ga = 0, mode_mct = 0, mode_cl = 0, mode_cr = 0;
int32_t trp_test = 0;
int32_t rat_plus = 0, rat_minus = 0;
int32_t power_off_flags = 0;
int32_t no_mode_flag = 0;

// A temperature-based limit: `base` EPR at `at_degrees`, falling by `fall` over `span` degrees.
int32_t temperature_limit(double at_degrees, double fall, double span, double base) {
    return truncate_to_int32(((at_degrees - rat_c) * fall / span + base) * 1000);
}

// An altitude-based limit: `base` EPR at sea level, rising by `slope` a foot.
int32_t altitude_limit(double slope, double base) {
    return truncate_to_int32((pressure_alt * slope + base) * 1000);
}

void hold_within(int32_t& limit, LimitRange range) {
    if (limit > range.highest) limit = range.highest;
    if (limit < range.lowest) limit = range.lowest;
}

void select_only(int32_t& lamp) {
    mode_to = mode_altn_to = mode_ga = mode_mct = mode_cl = mode_cr = 0;
    lamp = 1;
}

bool wing_or_tail_anti_ice_selected() {
    // Summed wide, so that no two selections can wrap round to nothing.
    const uint64_t selected = static_cast<uint64_t>(named_value(names[Airfoil1])) +
                              named_value(names[IceTail]) + named_value(names[Airfoil2]);
    return selected != 0;
}

void work_out_ratings() {
    rat_c = truncate_to_int32(token_value(tokens[Temperature]) * 256);
    rat_plus = rat_c >= 0 ? 1 : 0;
    rat_minus = rat_c < 0 ? 1 : 0;

    to_temp_limit = temperature_limit(50, 0.4, 82, 1.9);
    cl_limit = temperature_limit(41, 0.5, 69, 1.7);
    ga_temp_limit = temperature_limit(49, 0.4, 99, 1.9);
    cr_limit = temperature_limit(49, 0.7, 97, 1.5);
    mct_limit = temperature_limit(40, 0.4, 52, 1.8);

    pressure_alt = truncate_to_int32(token_value(tokens[Altitude]) / 77.825 +
                                     (token_value(tokens[PressureSetting]) - 1013) * 900 / -33);
    // The slopes are the doubles just below 0.00005625 and 0.0000525.
    to_alt_limit = altitude_limit(5.624999999999991e-05, 2.055);
    ga_alt_limit = altitude_limit(5.249999999999999e-05, 2.02);

    to_limit = to_alt_limit < to_temp_limit ? to_alt_limit : to_temp_limit;
    ga_limit = ga_alt_limit < ga_temp_limit ? ga_alt_limit : ga_temp_limit;

    rat_display = truncate_to_int32(10 * std::fabs(static_cast<double>(rat_c)));
    if (trp_test == 1) rat_display = kTestTemperature;

    hold_within(cl_limit, kClimbRange);
    hold_within(to_limit, kTakeoffRange);
    hold_within(cr_limit, kCruiseRange);
    hold_within(ga_limit, kGoAroundRange);
    hold_within(mct_limit, kContinuousRange);

    if (mode_to == 1) epr_display = to_limit;
    if (mode_altn_to == 1) epr_display = to_limit - kAlternateTakeoffLess;
    if (mode_ga == 1) epr_display = ga_limit;
    if (mode_mct == 1) epr_display = mct_limit;
    if (mode_cl == 1) epr_display = cl_limit;
    if (mode_cr == 1) epr_display = cr_limit;

    if (trp_test == 1) {
        epr_display = kTestEpr;
        mode_to = mode_altn_to = mode_ga = mode_mct = mode_cl = mode_cr = 0;
    }

    power_off_flags =
        token_value(tokens[Power]) == 0 && named_value(names[PanelPower]) == 0 ? 1 : 0;
    no_mode_flag = wing_or_tail_anti_ice_selected() && named_value(names[Crossfeed]) == 1 &&
                           token_value(tokens[EngineAntiIce1]) + token_value(tokens[EngineAntiIce2]) == 0
                       ? 1
                       : 0;
}

void reset_panel() {
    epr_display = ga_limit;
    mode_ga = 1;
    rat_c = rat_display = pressure_alt = 0;
    to_temp_limit = to_alt_limit = to_limit = 0;
    ga_temp_limit = ga_alt_limit = ga_limit = 0;
    mct_limit = cl_limit = cr_limit = 0;
    trp_test = 0;
    mode_to = mode_altn_to = mode_mct = mode_cl = mode_cr = 0;
    rat_plus = rat_minus = power_off_flags = no_mode_flag = 0;
}

template <int32_t* Variable>
double GAUGE_CALL shows(Element*) {
    return static_cast<double>(*Variable);
}

template <int32_t* Variable, int Unit>
double GAUGE_CALL digit_of(Element*) {
    return drum_digit(*Variable, Unit);
}

template <int32_t* Lamp>
int32_t GAUGE_CALL select_rating(void*, uint32_t) {
    select_only(*Lamp);
    return 0;
}

int32_t GAUGE_CALL press_test(void*, uint32_t) {
    trp_test = trp_test == 0 ? 1 : 0;
    return 0;
}

constexpr uint32_t kLit = 0x4083;

struct TrpRecords {
    Element* root;
    StaticImageElement panel;         // depth 0
    IconElement button[6];            // depths 1 to 6: TO, ALTN TO, GA, MCT, CL, CR lit
    MovingImageElement epr_digit[3];  // depths 7 to 9: the EPR window
    MovingImageElement rat_digit[2];  // depths 10, 11: the RAT window
    IconElement minus;                // depth 12
    IconElement plus;                 // depth 13
    IconElement power_flags;          // depth 14: red flags across both windows
    IconElement bottom_plate;         // depth 15: blank, or NO MODE
    Element* children[15][2];
    MouseRect mouse[9];
};

constexpr IconElement lamp(int32_t bitmap, PixPoint at, Element** children,
                           ElementCallbackFn state, uint32_t flags = kLit) {
    return icon(bitmap, at, flags, children, kNoSource, state);
}

extern TrpRecords records;
constinit TrpRecords records = {
    .root = &records.panel.header,
    .panel = static_image(0x2700, {0, 0}, 0x83, records.children[0]),
    .button = {lamp(0x1100, {20, 205}, records.children[1], shows<&mode_to>),
               lamp(0x1200, {64, 205}, records.children[2], shows<&mode_altn_to>),
               lamp(0x1400, {110, 205}, records.children[3], shows<&mode_ga>),
               lamp(0x1600, {20, 250}, records.children[4], shows<&mode_mct>),
               lamp(0x1500, {66, 250}, records.children[5], shows<&mode_cl>),
               lamp(0x1300, {110, 250}, records.children[6], shows<&mode_cr>)},
    .epr_digit = {digit_window(0x2800, {49, 131}, kLit, records.children[7],
                               digit_of<&epr_display, 1000>),
                  digit_window(0x1800, {71, 131}, kLit, records.children[8],
                               digit_of<&epr_display, 100>),
                  digit_window(0x3000, {88, 131}, kLit, records.children[9],
                               digit_of<&epr_display, 10>)},
    .rat_digit = {digit_window(0x2200, {96, 50}, kLit, records.children[10],
                               digit_of<&rat_display, 100>),
                  digit_window(0x2400, {112, 50}, kLit, records.children[11],
                               digit_of<&rat_display, 10>)},
    .minus = lamp(0x2600, {24, 50}, records.children[12], shows<&rat_minus>),
    .plus = lamp(0x2000, {24, 50}, records.children[13], shows<&rat_plus>),
    .power_flags = lamp(0x3200, {0, 0}, records.children[14], shows<&power_off_flags>),
    .bottom_plate = lamp(0x3300, {42, 293}, nullptr, shows<&no_mode_flag>, 0x83),
    .children = {{&records.button[0].header, nullptr},    {&records.button[1].header, nullptr},
                 {&records.button[2].header, nullptr},    {&records.button[3].header, nullptr},
                 {&records.button[4].header, nullptr},    {&records.button[5].header, nullptr},
                 {&records.epr_digit[0].header, nullptr}, {&records.epr_digit[1].header, nullptr},
                 {&records.epr_digit[2].header, nullptr}, {&records.rat_digit[0].header, nullptr},
                 {&records.rat_digit[1].header, nullptr}, {&records.minus.header, nullptr},
                 {&records.plus.header, nullptr},         {&records.power_flags.header, nullptr},
                 {&records.bottom_plate.header, nullptr}},
    .mouse = {
        mouse_table_start(),
        mouse_area({19, 205, 37, 37}, CursorPush, MouseLeft, select_rating<&mode_to>),
        mouse_area({63, 204, 37, 38}, CursorPush, MouseLeft, select_rating<&mode_altn_to>),
        mouse_area({111, 206, 35, 36}, CursorPush, MouseLeft, select_rating<&mode_ga>),
        mouse_area({18, 250, 39, 36}, CursorPush, MouseLeft, select_rating<&mode_mct>),
        mouse_area({67, 250, 35, 36}, CursorPush, MouseLeft, select_rating<&mode_cl>),
        mouse_area({109, 248, 38, 38}, CursorPush, MouseLeft, select_rating<&mode_cr>),
        mouse_area({122, 166, 26, 23}, CursorPush, MouseLeft, press_test),
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = gauge_header("pelk_trp", &records.root, records.mouse);

const ModuleDescription description = {
    .refresh_tokens = refresh_in_order<tokens>,
    .named_bindings = names,
    .named_count = std::size(names),
    .pre_update = work_out_ratings,
    .first_draw_reset = reset_panel,
};

}  // namespace frame
