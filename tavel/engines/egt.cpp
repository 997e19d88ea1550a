// Exhaust temperature gauges egt1 and egt2 of the left and right engine: EXH TEMP in degrees C
// x 100, 0 to 8. The needle shows the simulator's exhaust temperature input times 0.75.
#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/engines/needle_dial.h"
#include "tavel/gauges.h"

namespace tavel {
namespace {

constexpr double kInputScale = 0.75;

ModuleVar exhaust_temperature[2] = {token_source(0x90), token_source(0xB3)};

template <int Engine>
void GAUGE_CALL egt_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == ServicePreDraw) host::refresh_var(exhaust_temperature[Engine]);
}

template <int Engine>
double GAUGE_CALL egt_needle(Element*) {
    return exhaust_temperature[Engine].current.number * kInputScale;
}

constexpr NeedleDial kEgtDial = {0x10F8, {150, 150}, {211, 197, 0, 0}, {212, 106, 16383, 0}};

extern NeedleDialRecords egt_left, egt_right;
constinit NeedleDialRecords egt_left = needle_dial(egt_left, egt1, kEgtDial, egt_needle<0>);
constinit NeedleDialRecords egt_right = needle_dial(egt_right, egt2, kEgtDial, egt_needle<1>);

}  // namespace

GaugeHeader egt1 = gauge_800("egt1", 100, &egt_left.root, egt_left.mouse, egt_callback<0>);
GaugeHeader egt2 = gauge_800("egt2", 100, &egt_right.root, egt_right.mouse, egt_callback<1>);

}  // namespace tavel
