// Radio indicator vesk, the standalone form of the captain's radio indicator: a compass card
// turning with the heading, a course pointer with its TO/FROM arrow and deviation bar, two ADF
// bearing pointers that other gauges of the panel switch on through two published variables, a
// heading marker moved by two knob areas, two three-drum DME windows with shutters, a glideslope
// pointer with its flag, and a HEADING flag. Its knob areas carry their events in the mouse
// table itself: the host sends them while the left button is held. It plays no sound.
#include "gauge_model/gauge_model.h"
#include "gauge_model/radio_rules.h"
#include "host/host_calls.h"
#include "standalone/frame/standalone_frame.h"

namespace standalone {
namespace {

// The element chain by depth, root first.
enum Depth : int {
    Face = 0,
    CompassCard = 1,
    SmallMark = 2,
    FlaggedCoursePointer = 3,  // with the red-and-white warning flag
    CoursePointer = 4,
    ToFromArrow = 5,
    DeviationBar = 6,
    Adf2Pointer = 7,  // double bar
    Adf1Pointer = 8,  // single bar
    HeadingMarker = 9,
    HeadingFlag = 10,
    Dme1Hundreds = 11,
    Dme2Hundreds = 14,
    Dme2Shutter = 17,
    Dme1Shutter = 18,
    GlideslopeFlag = 19,
    GlideslopePointer = 20,
    LubberIndex = 21,
};

constexpr uint32_t kHeadingToken = 0x51;           // degrees
constexpr uint32_t kNavFlagsToken = 0x2E;          // bit 7 of the low byte: a localizer
constexpr uint32_t kNavSignalToken = 0x31;         // above 50: a station received
constexpr uint32_t kToFromToken = 0x2B;            // bit 0 TO, bit 1 FROM
constexpr uint32_t kPowerLeftToken = 0x87;         // the two power inputs
constexpr uint32_t kPowerRightToken = 0xAA;
constexpr uint32_t kDme1Token = 0x1F;              // miles; negative: no distance
constexpr uint32_t kDme2Token = 0x23;
constexpr uint32_t kGlideslopeEnableToken = 0x2C;  // 1: the pointer shows
constexpr uint32_t kGlideslopeFlagToken = 0x3C;    // 1 with the enable at 1: the flag shows
constexpr uint32_t kAdfBearingToken = 0x27;        // relative bearing, degrees, both pointers
constexpr uint32_t kCourseToken = 0x2D;
constexpr uint32_t kDeviationToken = 0x28;
constexpr uint32_t kGlideslopeToken = 0x29;
constexpr uint32_t kHeadingMarkerToken = 0x6B;

constexpr uint32_t kLocalizerBit = 0x80;
constexpr uint32_t kToBit = 0x1;
constexpr uint32_t kFromBit = 0x2;
constexpr double kPowerThreshold = 10;
constexpr double kParkedBearing = 90;  // an ADF pointer switched off points right
constexpr double kAdfSlewDegrees = 1;  // per update

ModuleVar heading = token_source(kHeadingToken);
ModuleVar nav_flags = token_source(kNavFlagsToken);
ModuleVar nav_signal = token_source(kNavSignalToken);
ModuleVar to_from = token_source(kToFromToken);
ModuleVar power_left = token_source(kPowerLeftToken);
ModuleVar power_right = token_source(kPowerRightToken);
ModuleVar dme1_distance = token_source(kDme1Token);
ModuleVar dme2_distance = token_source(kDme2Token);
ModuleVar glideslope_enable = token_source(kGlideslopeEnableToken);
ModuleVar glideslope_flag_condition = token_source(kGlideslopeFlagToken);
ModuleVar adf_bearing = token_source(kAdfBearingToken);

ModuleVar* const bound_at_initialize[] = {
    &heading,       &nav_flags,     &nav_signal,        &to_from,
    &power_left,    &power_right,   &dme1_distance,     &dme2_distance,
    &glideslope_enable, &glideslope_flag_condition, &adf_bearing,
};
ModuleVar* const refreshed_at_update[] = {
    &adf_bearing,   &heading,       &nav_flags,         &nav_signal,
    &to_from,       &power_left,    &power_right,       &dme1_distance,
    &dme2_distance, &glideslope_enable, &glideslope_flag_condition,
};

// Published for the panel's other gauges: the two ADF switches, and one this gauge never reads.
uint32_t adf1_active;
uint32_t adf2_active;
uint32_t heading_on_nav_active;

constexpr PublishedVar published[] = {
    {"ADF1ACTIVE", NamedVarWord, &adf1_active},
    {"ADF2ACTIVE", NamedVarWord, &adf2_active},
    {"HDGONNAVACT", NamedVarInteger, &heading_on_nav_active},
};

struct BearingPointer {
    double target;
    double shown;
};
BearingPointer adf1 = {kParkedBearing, kParkedBearing};
BearingPointer adf2 = {kParkedBearing, kParkedBearing};

float card_heading;

// ---- the instrument's rules ---------------------------------------------------------------

uint32_t low_byte(const ModuleVar& v) { return v.current.word & 0xFF; }

// The instrument is dark only while both power inputs are below 10.
bool unpowered() {
    return power_left.current.number < kPowerThreshold &&
           power_right.current.number < kPowerThreshold;
}

// An ADF switch brings its pointer to the bearing only while a power input is above 10, a
// stricter test than the one that darkens the instrument: at exactly 10 the pointer stays parked.
bool adf_switched_on(uint32_t adf_switch) {
    return adf_switch == 1 && (power_left.current.number > kPowerThreshold ||
                               power_right.current.number > kPowerThreshold);
}

// The shorter-way slew is the main module's radio indicators' rule too (radio_rules.h); here the
// step is one degree an update, where theirs is two, and the switch needs power of its own.
[[gnu::always_inline]] inline void follow_bearing(BearingPointer& pointer, uint32_t adf_switch) {
    pointer.target = adf_switched_on(adf_switch) ? adf_bearing.current.number : kParkedBearing;
    pointer.target = radio_rules::wrap_bearing(pointer.target);
    pointer.shown = radio_rules::wrap_bearing(pointer.shown);
    pointer.shown = radio_rules::slew_bearing(pointer.shown, pointer.target, kAdfSlewDegrees);
}

void hide(int depth) { hide_depth(gauge, depth); }

// The parts that come and go sit where they sit in every radio indicator's chain.
constexpr bool same_depth(Depth here, radio_rules::IndicatorDepth there) {
    return static_cast<int>(here) == static_cast<int>(there);
}
static_assert(same_depth(FlaggedCoursePointer, radio_rules::FlaggedCourseDepth) &&
              same_depth(CoursePointer, radio_rules::CleanCourseDepth) &&
              same_depth(ToFromArrow, radio_rules::ToFromDepth) &&
              same_depth(HeadingFlag, radio_rules::HeadingFlagDepth) &&
              same_depth(Dme1Shutter, radio_rules::Dme1ShutterDepth) &&
              same_depth(Dme2Shutter, radio_rules::Dme2ShutterDepth) &&
              same_depth(GlideslopeFlag, radio_rules::GlideslopeFlagDepth) &&
              same_depth(GlideslopePointer, radio_rules::GlideslopePointerDepth));

// The parts that come and go, found once in the chain.
KeptParts shown_parts = radio_rules::kIndicatorParts;

// Which course pointer, flags and shutters show: the rules of every radio indicator
// (radio_rules.h), with this instrument's own power rule, no heading fault of its own, and the
// DME shutters closed only while there is no distance.
void show_what_the_receivers_give() {
    const radio_rules::IndicatorInputs in = {
        .powered = !unpowered(),
        .nav = {.localizer = (low_byte(nav_flags) & kLocalizerBit) != 0,
                .signal = nav_signal.current.number,
                .to = (low_byte(to_from) & kToBit) != 0,
                .from = (low_byte(to_from) & kFromBit) != 0},
        .heading_fault = false,
        .dme1_shutter = dme1_distance.current.number < 0,
        .dme2_shutter = dme2_distance.current.number < 0,
        .glideslope_enabled = glideslope_enable.current.number == 1,
        .glideslope_flagged = glideslope_enable.current.number == 1 &&
                              glideslope_flag_condition.current.number == 1,
    };
    radio_rules::show_view(gauge, radio_rules::radio_indicator_view(in), shown_parts);
}

// ---- routines -----------------------------------------------------------------------------

void bind_tokens_and_close_the_flags() {
    for (ModuleVar* v : bound_at_initialize) host::init_var(*v);
    for (int d : {GlideslopeFlag, Dme1Shutter, Dme2Shutter, ToFromArrow}) hide(d);
}

void refresh_and_follow() {
    host::refresh_each(refreshed_at_update);
    show_what_the_receivers_give();
    follow_bearing(adf1, adf1_active);
    follow_bearing(adf2, adf2_active);
}

// ---- element callbacks --------------------------------------------------------------------

double GAUGE_CALL card_rotation(ModuleVar* source) {
    card_heading = narrow_to_float(source->current.number);
    return card_heading;
}

// Course, arrow, bar and marker turn with the card: 90 turns the right-pointing bitmaps up.
double GAUGE_CALL course_pointer(ModuleVar* course) {
    return course->current.number - 90 - card_heading;
}

double GAUGE_CALL to_from_arrow(ModuleVar* course) {
    host::refresh_all(heading, to_from);
    const double c = course->current.number, h = heading.current.number;
    if ((low_byte(to_from) & kToBit) != 0) return c - 90 - h;
    if ((low_byte(to_from) & kFromBit) != 0) return c - 270 - h;
    return 0;
}

double GAUGE_CALL deviation_offset(ModuleVar* deviation) {
    return unpowered() ? 0 : deviation->current.number;
}

double GAUGE_CALL deviation_rotation(ModuleVar* course) {
    host::refresh_var(heading);
    return course->current.number - 90 - heading.current.number;
}

double GAUGE_CALL adf1_pointer(ModuleVar*) { return adf1.shown; }
double GAUGE_CALL adf2_pointer(ModuleVar*) { return adf2.shown; }

double GAUGE_CALL heading_marker(ModuleVar* marker) {
    host::refresh_var(heading);
    return marker->current.number - 90 - heading.current.number;
}

double GAUGE_CALL glideslope_offset(ModuleVar* glideslope) {
    return unpowered() ? 0 : glideslope->current.number;
}

// ---- DME drums ----------------------------------------------------------------------------

// The drums roll as every radio indicator's do (radio_rules.h).
using radio_rules::DmeDrum;

// DME 1 hundreds, tens, units, then DME 2 the same, in chain order.
constexpr DmeDrum kDrums[6] = {DmeDrum::Hundreds, DmeDrum::Tens, DmeDrum::Units,
                               DmeDrum::Hundreds, DmeDrum::Tens, DmeDrum::Units};
float drum_positions[6];

// Without a distance the drum stays where it stood (its shutter is closed over it).
template <int Drum>
double GAUGE_CALL drum_position(ModuleVar* distance) {
    float& p = drum_positions[Drum];
    const double miles = distance->current.number;
    if (miles < 0) return p;
    p = radio_rules::roll_drum(p, radio_rules::dme_digit(miles, kDrums[Drum]), kDrums[Drum]);
    return p;
}

double GAUGE_CALL drum_across(ModuleVar*) { return 1; }

// ---- records ------------------------------------------------------------------------------

// Colour-keyed and erased before each redraw, with the host's own 0x4000: every element but the
// card (0x4002, drawn whole).
constexpr uint32_t kElementFlags = 0x4003;
constexpr PixPoint kPivot = {220, 191};  // the card's centre, where every needle turns
constexpr const FailureRecord* kBlankWhenFailed = failure_list<InstrumentFailure, FailBlank>;

// Every element belongs to this gauge and lists the next one down the chain as its only child.
constexpr Element element(ElementKind kind, int32_t bitmap, PixPoint at, PixPoint reference,
                          uint32_t flags, const FailureRecord* failures, Element** next) {
    return chain_element(kind, bitmap, at, reference, flags, &gauge, next, failures);
}

constexpr StaticImageElement picture(int32_t bitmap, PixPoint at, uint32_t flags,
                                     Element** next) {
    return StaticImageElement{element(KindStaticImage, bitmap, at, {}, flags, nullptr, next)};
}

// A needle about the card's centre, without a nonlinearity table or speed limit: the host turns
// its bitmap by the value in degrees.
constexpr NeedleElement needle(int32_t bitmap, PixPoint reference, uint32_t source,
                               VarCallbackFn callback, const FailureRecord* failures,
                               Element** next) {
    return NeedleElement{.header = element(KindNeedle, bitmap, kPivot, reference, kElementFlags,
                                           failures, next),
                         .source = token_source(source),
                         .callback = on_var(callback)};
}

// A DME drum: the digit strip rolls between the limits 10 (top) and 0 (bottom).
constexpr MovingImageElement drum(int32_t x, uint32_t distance, VarCallbackFn position,
                                  Element** next) {
    return MovingImageElement{
        .header = element(KindMovingImage, 0x2700, {x, 67}, {}, kElementFlags, kBlankWhenFailed,
                          next),
        .x = {.callback = on_var(drum_across)},
        .y = {.source = token_source(distance), .callback = on_var(position), .min = 10, .max = 0}};
}

struct VeskRecords {
    Element* root;
    StaticImageElement face;
    SpriteElement card;
    StaticImageElement small_mark;
    NeedleElement flagged_course, course, to_from_arrow;
    SpriteElement deviation_bar;
    NeedleElement adf2_pointer, adf1_pointer, heading_marker;
    StaticImageElement heading_flag;
    MovingImageElement dme1_drums[3], dme2_drums[3];
    StaticImageElement dme2_shutter, dme1_shutter, glideslope_flag;
    SliderElement glideslope_pointer;
    StaticImageElement lubber_index;
    Element* below[LubberIndex][2];  // below[d]: the element at depth d + 1
    MouseRect mouse[4];
};

extern VeskRecords vesk;
constinit VeskRecords vesk = {
    .root = &vesk.face.header,
    // depth 0: the face with the two DME windows and the glideslope scale
    .face = picture(0x1000, {0, 0}, kElementFlags, vesk.below[Face]),
    .card = {.header = element(KindSprite, 0x2000, {86, 62}, {220, 189}, 0x4002,
                               kBlankWhenFailed, vesk.below[CompassCard]),
             .texture_scale_x = 0.98f,
             .texture_scale_y = 0.98f,
             .rotation = {.source = token_source(kHeadingToken),
                          .callback = on_var(card_rotation),
                          .scale = 1.0}},
    .small_mark = picture(0x2900, {215, 303}, kElementFlags, vesk.below[SmallMark]),
    .flagged_course = needle(0x2250, {110, 88}, kCourseToken, course_pointer, kBlankWhenFailed,
                             vesk.below[FlaggedCoursePointer]),
    .course = needle(0x2100, {110, 88}, kCourseToken, course_pointer, kBlankWhenFailed,
                     vesk.below[CoursePointer]),
    .to_from_arrow = needle(0x2520, {-27, 11}, kCourseToken, to_from_arrow, nullptr,
                            vesk.below[ToFromArrow]),
    .deviation_bar = {.header = element(KindSprite, 0x2300, {92, 62}, kPivot, kElementFlags,
                                        nullptr, vesk.below[DeviationBar]),
                      .texture_scale_x = 1.5f,
                      .texture_scale_y = 1.5f,
                      .offset_y = {.source = token_source(kDeviationToken),
                                   .callback = on_var(deviation_offset),
                                   .scale = -0.632813},
                      .rotation = {.source = token_source(kCourseToken),
                                   .callback = on_var(deviation_rotation),
                                   .scale = -1.0}},
    .adf2_pointer = needle(0x2500, {23, 128}, kAdfBearingToken, adf2_pointer, kBlankWhenFailed,
                           vesk.below[Adf2Pointer]),
    .adf1_pointer = needle(0x2400, {23, 128}, kAdfBearingToken, adf1_pointer, kBlankWhenFailed,
                           vesk.below[Adf1Pointer]),
    .heading_marker = needle(0x2510, {-93, 18}, kHeadingMarkerToken, heading_marker,
                             kBlankWhenFailed, vesk.below[HeadingMarker]),
    .heading_flag = picture(0x2600, {179, 37}, kElementFlags, vesk.below[HeadingFlag]),
    .dme1_drums = {drum(62, kDme1Token, drum_position<0>, vesk.below[Dme1Hundreds]),
                   drum(77, kDme1Token, drum_position<1>, vesk.below[Dme1Hundreds + 1]),
                   drum(92, kDme1Token, drum_position<2>, vesk.below[Dme1Hundreds + 2])},
    .dme2_drums = {drum(322, kDme2Token, drum_position<3>, vesk.below[Dme2Hundreds]),
                   drum(337, kDme2Token, drum_position<4>, vesk.below[Dme2Hundreds + 1]),
                   drum(352, kDme2Token, drum_position<5>, vesk.below[Dme2Hundreds + 2])},
    .dme2_shutter = picture(0x2740, {320, 72}, kElementFlags, vesk.below[Dme2Shutter]),
    .dme1_shutter = picture(0x2740, {60, 72}, kElementFlags, vesk.below[Dme1Shutter]),
    .glideslope_flag = picture(0x2840, {351, 194}, kElementFlags, vesk.below[GlideslopeFlag]),
    .glideslope_pointer = {.header = element(KindSlider, 0x2800, {365, 183}, {}, kElementFlags,
                                             kBlankWhenFailed, vesk.below[GlideslopePointer]),
                           .x = {.scale = -1.0},
                           .y = {.source = token_source(kGlideslopeToken),
                                 .callback = on_var(glideslope_offset),
                                 .scale = 0.5}},
    .lubber_index = picture(0x2940, {200, 47}, kElementFlags, nullptr),
    .below = {{&vesk.card.header, nullptr},
              {&vesk.small_mark.header, nullptr},
              {&vesk.flagged_course.header, nullptr},
              {&vesk.course.header, nullptr},
              {&vesk.to_from_arrow.header, nullptr},
              {&vesk.deviation_bar.header, nullptr},
              {&vesk.adf2_pointer.header, nullptr},
              {&vesk.adf1_pointer.header, nullptr},
              {&vesk.heading_marker.header, nullptr},
              {&vesk.heading_flag.header, nullptr},
              {&vesk.dme1_drums[0].header, nullptr},
              {&vesk.dme1_drums[1].header, nullptr},
              {&vesk.dme1_drums[2].header, nullptr},
              {&vesk.dme2_drums[0].header, nullptr},
              {&vesk.dme2_drums[1].header, nullptr},
              {&vesk.dme2_drums[2].header, nullptr},
              {&vesk.dme2_shutter.header, nullptr},
              {&vesk.dme1_shutter.header, nullptr},
              {&vesk.glideslope_flag.header, nullptr},
              {&vesk.glideslope_pointer.header, nullptr},
              {&vesk.lubber_index.header, nullptr}},
    // The knob's two halves: the host itself sends their events while the left button is held.
    .mouse = {
        mouse_table_start(),
        mouse_event_area({340, 296, 45, 45}, CursorDecrease, MouseLeft | MouseRepeat,
                         HeadingMarkerDown),
        mouse_event_area({391, 296, 45, 45}, CursorIncrease, MouseLeft | MouseRepeat,
                         HeadingMarkerUp),
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = gauge_610("TAVEL VESK by Quill(c)", 441, &vesk.root);

const GaugeForm gauge_form = {
    .mouse_rects = vesk.mouse,
    .hooks = {.initialize = bind_tokens_and_close_the_flags, .update = refresh_and_follow},
    .published = published,
};

}  // namespace standalone
