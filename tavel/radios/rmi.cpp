// Radio magnetic indicators rmi and rmi2, one per pilot: a compass card turning with the
// heading, a pointer for each navigation receiver that swings to its station's bearing and
// rests pointing right without a usable station (none received, or a localizer), and the
// power-off flag. Both read the same receivers and keep pointers of their own.
#include <initializer_list>

#include "gauge_model/gauge_model.h"
#include "gauge_model/radio_rules.h"
#include "host/host_calls.h"
#include "tavel/gauges.h"

namespace tavel {
namespace {

enum Rmi { Left = 0, Right = 1 };

struct ReceiverVars {
    ModuleVar flags;    // bit 7: a localizer
    ModuleVar signal;   // 10 or more: received
    ModuleVar bearing;  // relative bearing, degrees
};

struct RmiVars {
    ReceiverVars first, second;
    ModuleVar power, heading;
};

constexpr RmiVars kRmiVars = {
    .first = {token_source(0x2E), token_source(0x31), token_source(0x226)},
    .second = {token_source(0x37), token_source(0x3A), token_source(0x3B)},
    .power = token_source(0x16C),
    .heading = token_source(0x51),
};
RmiVars vars[2] = {kRmiVars, kRmiVars};

using radio_rules::BearingPointer;
BearingPointer first_pointer[2] = {};
BearingPointer second_pointer[2] = {};

constexpr double kParked = 90;
constexpr double kPointerStep = 2;
constexpr int kPowerFlag = 2;

// What each indicator refreshes, in order, as a constant list.
template <Rmi R>
constexpr ModuleVar* kRefreshed[] = {
    &vars[R].first.flags,   &vars[R].first.signal,  &vars[R].first.bearing,
    &vars[R].second.flags,  &vars[R].second.signal, &vars[R].second.bearing,
    &vars[R].power,         &vars[R].heading,
};

template <Rmi R>
void refresh() {
    host::refresh_each(kRefreshed<R>);
}

// A station the pointer can point at: received, and no localizer (which has no bearing).
bool usable(const ReceiverVars& r) {
    return r.signal.current.number >= 10 && (r.flags.current.integer & 0x80) == 0;
}

// Made for both pointers of both indicators at every frame: worked out in line.
[[gnu::always_inline]] inline void swing(BearingPointer& p, const ReceiverVars& r) {
    radio_rules::swing_pointer(p, usable(r) ? r.bearing.current.number : kParked, kPointerStep);
}

// Each indicator's power flag, found once in its chain.
constexpr KeptParts kPowerFlagPart = {.count = 1, .depth = {kPowerFlag}, .root = nullptr, .at = {}};
KeptParts power_flag[2] = {kPowerFlagPart, kPowerFlagPart};

template <Rmi R>
void show_power_flag(GaugeHeader& gauge, bool shown) {
    const bool parts_shown[] = {shown};
    show_kept_parts(gauge, power_flag[R], parts_shown);
}

// Kept apart from the frame's work, so that the services with nothing to do cost no more than
// a look.
template <Rmi R>
[[gnu::noinline]] void before_install(GaugeHeader& gauge) {
    RmiVars& v = vars[R];
    refresh<R>();
    const double first = v.first.bearing.current.number;
    const double second = v.second.bearing.current.number;
    first_pointer[R] = {first, first};
    second_pointer[R] = {second, second};
    show_power_flag<R>(gauge, false);
}

template <Rmi R>
[[gnu::noinline]] void every_frame(GaugeHeader& gauge) {
    RmiVars& v = vars[R];
    refresh<R>();
    // Power between off and on leaves the flag as it was.
    if (v.power.current.number == 0) show_power_flag<R>(gauge, true);
    if (v.power.current.number == 1) show_power_flag<R>(gauge, false);
    swing(first_pointer[R], v.first);
    swing(second_pointer[R], v.second);
}

template <Rmi R>
void GAUGE_CALL rmi_callback(GaugeHeader* gauge, int32_t service, uint32_t) {
    if (service == ServicePreInstall) before_install<R>(*gauge);
    if (service == ServicePreDraw) every_frame<R>(*gauge);
}

template <Rmi R>
double GAUGE_CALL first_receiver_pointer(Element*) { return first_pointer[R].shown; }
template <Rmi R>
double GAUGE_CALL second_receiver_pointer(Element*) { return second_pointer[R].shown; }

// ---- Definition records ----------------------------------------------------------------------

constexpr FailureRecord kHidesOnFailure[] = {{20, 1}, {0, 0}};

struct RmiRecords {
    Element* root;
    StaticImageElement face;        // 0
    SpriteElement card;             // 1
    StaticImageElement power_flag;  // 2
    NeedleElement second;           // 3
    NeedleElement first;            // 4
    Element* children[4][2];
    MouseRect mouse[2];
};

constexpr NeedleElement pointer(int32_t bitmap, PixPoint pivot, ElementCallbackFn shows,
                                GaugeHeader& gauge, Element** next) {
    return NeedleElement{.header = {.kind = KindNeedle,
                                    .bitmap_id = bitmap,
                                    .position = {168, 163},
                                    .reference = pivot,
                                    .gauge = &gauge,
                                    .children = next,
                                    .failures = kHidesOnFailure,
                                    .image_flags = 0x4003},
                         .source = kComputed,
                         .callback = on_element(shows)};
}

template <Rmi R>
constexpr RmiRecords rmi_records(RmiRecords& self, GaugeHeader& g) {
    return RmiRecords{
        .root = &self.face.header,
        .face = {{.kind = KindStaticImage,
                  .bitmap_id = 0x1093,
                  .gauge = &g,
                  .children = self.children[0],
                  .image_flags = 0x3}},
        // The card turns with the heading token itself.
        .card = {.header = {.kind = KindSprite,
                            .bitmap_id = 0x1094,
                            .position = {38, 35},
                            .reference = {168, 163},
                            .gauge = &g,
                            .children = self.children[1],
                            .failures = kHidesOnFailure,
                            .image_flags = 0x4002},
                 .texture_scale_x = 1.0f,
                 .texture_scale_y = 1.0f,
                 .rotation = {.source = token_source(0x51), .scale = 1.0}},
        .power_flag = {{.kind = KindStaticImage,
                        .bitmap_id = 0x1098,
                        .position = {114, 118},
                        .gauge = &g,
                        .children = self.children[2],
                        .image_flags = 0x4003}},
        .second = pointer(0x1097, {21, 109}, second_receiver_pointer<R>, g, self.children[3]),
        .first = pointer(0x1096, {17, 109}, first_receiver_pointer<R>, g, nullptr),
        .children = {{&self.card.header, nullptr},
                     {&self.power_flag.header, nullptr},
                     {&self.second.header, nullptr},
                     {&self.first.header, nullptr}},
        .mouse = {mouse_table_start(), mouse_table_end()},
    };
}

extern RmiRecords rmi_left, rmi_right;
constinit RmiRecords rmi_left = rmi_records<Left>(rmi_left, rmi);
constinit RmiRecords rmi_right = rmi_records<Right>(rmi_right, rmi2);

}  // namespace

GaugeHeader rmi = gauge_800("rmi", 100, &rmi_left.root, rmi_left.mouse, rmi_callback<Left>);
GaugeHeader rmi2 = gauge_800("rmi2", 100, &rmi_right.root, rmi_right.mouse, rmi_callback<Right>);

}  // namespace tavel
