// Radio magnetic indicator wexa_bearing: a compass card turning with the heading, a yellow
// double-bar pointer driven straight from one simulator bearing, and a white single-bar pointer
// that the gauge works out from the ADF bearing and the heading, parked at zero while the ADF
// flag bit is set. No mouse areas, no events, no named variables, no sound.
#include <cmath>

#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "standalone/frame/standalone_frame.h"

namespace standalone {
namespace {

constexpr uint32_t kHeadingToken = 0x51;
constexpr uint32_t kAdfFlagsToken = 0x2E;  // bit 3: the white pointer parks
constexpr uint32_t kYellowBearingToken = 0x3B;
constexpr uint32_t kAdfBearingToken = 0x19;  // 182 to the degree

constexpr uint32_t kParkBit = 0x8;
constexpr double kAdfUnitsPerDegree = 182;

ModuleVar heading_var = token_source(kHeadingToken);
ModuleVar adf_flags_var = token_source(kAdfFlagsToken);

// The white pointer's whole degrees as the unsigned word it is carried in. A bearing from 0 to
// 360 and a heading from 0 to 360 always give a small positive angle, which passes unchanged;
// one that does not fit the word (below 0, past 2^32, or no number at all) is taken as the same
// direction a whole number of turns away, so the pointer still points where the formula says.
uint32_t whole_degrees_as_word(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    double whole = std::trunc(degrees);
    if (whole < 0 || whole > 4294967295.0) {
        whole = std::fmod(whole, 360.0);
        if (whole < 0) whole += 360;
    }
    return static_cast<uint32_t>(whole);
}

// 90 turns the right-pointing bitmap up: the bearing reads clockwise from the top of the face.
double GAUGE_CALL yellow_pointer(ModuleVar* bearing) { return bearing->current.number - 90; }

double GAUGE_CALL white_pointer(ModuleVar* adf_bearing) {
    host::refresh_var(adf_flags_var);
    if ((adf_flags_var.current.word & kParkBit) != 0) return 0;
    host::refresh_var(heading_var);
    const double degrees =
        adf_bearing->current.number / kAdfUnitsPerDegree + 450 - heading_var.current.number;
    return whole_degrees_as_word(degrees);
}

void bind_tokens() {
    host::init_var(heading_var);
    host::init_var(adf_flags_var);
}

constexpr const FailureRecord* kFrozenWhenFailed = failure_list<InstrumentFailure, FailFreeze>;

struct WexaRecords {
    Element* root;
    StaticImageElement bezel;  // depth 0: 302 x 302, four screws and a dark face
    SpriteElement card;        // depth 1: 256 x 256, 0 to 33 in tens of degrees
    NeedleElement yellow;      // depth 2: 210 x 27, double bar
    NeedleElement white;       // depth 3: 210 x 23, single bar
    Element* bezel_children[2];
    Element* card_children[2];
    Element* yellow_children[2];
    MouseRect mouse[2];
};

extern WexaRecords wexa;
constinit WexaRecords wexa = {
    .root = &wexa.bezel.header,
    .bezel = {chain_element(KindStaticImage, 0x1000, {0, 0}, {}, 0x3, &gauge,
                            wexa.bezel_children)},
    .card = {.header = chain_element(KindSprite, 0x3000, {23, 23}, {151, 151}, 0x1, &gauge,
                                     wexa.card_children, kFrozenWhenFailed),
             .texture_scale_x = 1.0f,
             .texture_scale_y = 1.0f,
             .rotation = {.source = token_source(kHeadingToken), .scale = 1.0}},
    .yellow = {.header = chain_element(KindNeedle, 0x4000, {152, 152}, {105, 11}, 0x3, &gauge,
                                       wexa.yellow_children, kFrozenWhenFailed),
               .source = token_source(kYellowBearingToken),
               .callback = on_var(yellow_pointer)},
    .white = {.header = chain_element(KindNeedle, 0x4100, {152, 152}, {105, 11}, 0x3, &gauge,
                                      nullptr, kFrozenWhenFailed),
              .source = token_source(kAdfBearingToken),
              .callback = on_var(white_pointer)},
    .bezel_children = {&wexa.card.header, nullptr},
    .card_children = {&wexa.yellow.header, nullptr},
    .yellow_children = {&wexa.white.header, nullptr},
    .mouse = {mouse_table_start(), mouse_table_end()},
};

}  // namespace

GaugeHeader gauge = gauge_610("wexa_bearing", 160, &wexa.root);

const GaugeForm gauge_form = {.mouse_rects = wexa.mouse, .hooks = {.initialize = bind_tokens}};

}  // namespace standalone
