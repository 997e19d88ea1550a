// Oil pressure gauges oilp1, oilp2 (PSI, 0 to 100, with the green arc) and oil quantity gauges
// oilq1, oilq2 (quarts, 0 to 16) of the left and right engine. Their needles do not show the
// simulator's readings directly: each gauge makes up the value its needle goes to and moves
// the needle there by 150 a draw. An engine turning above 20 percent N2 shows full pressure,
// inside the green arc; below that the pressure input shows. The quantity reads 15.6 quarts
// while its input is above 7, else 12.6. With the instruments unpowered both fall to 0.
#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"
#include "host/host_calls.h"
#include "tavel/engines/needle_dial.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"

namespace tavel {
namespace {

using cockpit::cell;
using cockpit::FloatCell;

constexpr float kNeedleStep = 150;  // per draw, toward the value the gauge makes up
constexpr float kOilPressureFull = 16383;
constexpr double kRunningN2Pct = 20;
constexpr double kQuantityFullAbove = 7;
constexpr float kQuantityFull = 15600;     // 15.6 quarts on the 16000-for-16 scale
constexpr float kQuantityReduced = 12600;  // 12.6 quarts

// The rate step: one step toward the target, taken back at once if it went past; from below the
// needle thus stops short of the target, from above at it or just below.
float step_toward(FloatCell shown_cell, float target) {
    float& shown = cell(shown_cell);
    if (target > shown) shown = shown + kNeedleStep;
    if (target < shown) shown = shown - kNeedleStep;
    return shown;
}

bool powered(const ModuleVar& instrument_power) { return instrument_power.current.number != 0; }

// ---- oil pressure ---------------------------------------------------------------------------

struct PressureWiring {
    uint32_t pressure_token;
    uint32_t n2_token;
    FloatCell target;
    FloatCell shown;
};

constexpr PressureWiring kPressure[2] = {
    {0x94, 0x273, cockpit::oil_press1_target, cockpit::oil_press1_shown},
    {0xB7, 0x286, cockpit::oil_press2_target, cockpit::oil_press2_shown},
};

ModuleVar pressure_input[2] = {token_source(kPressure[0].pressure_token),
                               token_source(kPressure[1].pressure_token)};
ModuleVar core_speed[2] = {token_source(kPressure[0].n2_token),
                           token_source(kPressure[1].n2_token)};
ModuleVar pressure_power[2] = {token_source(0x16C), token_source(0x16C)};

template <int Engine>
void GAUGE_CALL pressure_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service != ServicePreDraw) return;
    host::refresh_all(pressure_input[Engine], core_speed[Engine], pressure_power[Engine]);
}

// Full pressure once the engine turns above 20 percent, the input below it, nothing unpowered;
// at exactly 20 percent (or above it with the input already full) the target stays.
template <int Engine>
double GAUGE_CALL pressure_needle(Element*) {
    const PressureWiring& w = kPressure[Engine];
    const double n2 = core_speed[Engine].current.number;
    const double input = pressure_input[Engine].current.number;
    float& target = cell(w.target);
    if (n2 > kRunningN2Pct && input < kOilPressureFull) target = kOilPressureFull;
    if (n2 < kRunningN2Pct) target = narrow_to_float(input);
    if (!powered(pressure_power[Engine])) target = 0;
    return step_toward(w.shown, target);
}

// ---- oil quantity ---------------------------------------------------------------------------

struct QuantityWiring {
    FloatCell target;
    FloatCell shown;
};

constexpr QuantityWiring kQuantity[2] = {
    {cockpit::oil_qty1_target, cockpit::oil_qty1_shown},
    {cockpit::oil_qty2_target, cockpit::oil_qty2_shown},
};

ModuleVar quantity_input[2] = {token_source(0x03), token_source(0x03)};
ModuleVar quantity_power[2] = {token_source(0x16C), token_source(0x16C)};

template <int Engine>
void GAUGE_CALL quantity_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service != ServicePreDraw) return;
    host::refresh_all(quantity_input[Engine], quantity_power[Engine]);
}

template <int Engine>
double GAUGE_CALL quantity_needle(Element*) {
    const QuantityWiring& w = kQuantity[Engine];
    float& target = cell(w.target);
    if (!powered(quantity_power[Engine])) {
        target = 0;
    } else {
        target = quantity_input[Engine].current.number > kQuantityFullAbove ? kQuantityFull
                                                                            : kQuantityReduced;
    }
    return step_toward(w.shown, target);
}

// ---- records ----------------------------------------------------------------------------------

constexpr NeedleDial kPressureDial = {0x10F6, {150, 150}, {199, 231, 0, 0}, {66, 114, 16383, 0}};
constexpr NeedleDial kQuantityDial = {0x10F7, {204, 144}, {133, 226, 0, 0}, {134, 62, 16000, 0}};

extern NeedleDialRecords pressure1, pressure2, quantity1, quantity2;
constinit NeedleDialRecords pressure1 =
    needle_dial(pressure1, oilp1, kPressureDial, pressure_needle<0>);
constinit NeedleDialRecords pressure2 =
    needle_dial(pressure2, oilp2, kPressureDial, pressure_needle<1>);
constinit NeedleDialRecords quantity1 =
    needle_dial(quantity1, oilq1, kQuantityDial, quantity_needle<0>);
constinit NeedleDialRecords quantity2 =
    needle_dial(quantity2, oilq2, kQuantityDial, quantity_needle<1>);

}  // namespace

GaugeHeader oilp1 = gauge_800("oilp1", 100, &pressure1.root, pressure1.mouse, pressure_callback<0>);
GaugeHeader oilp2 = gauge_800("oilp2", 100, &pressure2.root, pressure2.mouse, pressure_callback<1>);
GaugeHeader oilq1 = gauge_800("oilq1", 100, &quantity1.root, quantity1.mouse, quantity_callback<0>);
GaugeHeader oilq2 = gauge_800("oilq2", 100, &quantity2.root, quantity2.mouse, quantity_callback<1>);

}  // namespace tavel
