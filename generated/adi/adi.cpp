// Attitude director indicator: the attitude sphere and bank pointer, the inclinometer ball and
// turn pointer, glideslope and localizer pointers, the fast/slow pointer against the speed
// marker, the radio-altitude line, the GA, DH and ATT indications, a decorative knob, and the
// two flight-director command bars. The bars are steered by the indicator itself from the mode
// the flight director publishes as "fd_mode":
//   0 off (both bars out of view), 1 heading steering with the pitch reference,
//   2 localizer and glideslope with capture limits, 3 the same without them, 4 go-around.
//
// The captain's and the first officer's instruments are this same code; ADI_SIDE picks where
// each takes its localizer and glideslope from.
#include <algorithm>
#include <iterator>

#include "gauge_model/numbers.h"
#include "generated/adi/adi_sheet.h"
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"

namespace frame {
namespace {

// Turns flight, radio and published values into the positions, lamps and visibility of one
// attitude indicator. On each pass steer reads the tokens and named values and leaves its results
// in the module variables; the element callbacks then return those to the host, and the two bar
// callbacks also write their bar's variable back. Some variables carry over on purpose: the
// go-around latch, the localizer capture, and the pitch reference and roll sum, which are read at
// the end of one pass for use in the next. The records at the end chain the elements from the
// background upward and tie each callback to its element. The side record holds only what differs
// between the two instruments.
struct AdiSide {
    const char* name;
    uint32_t localizer;         // deviation token, read divided by localizer_full_scale
    double localizer_full_scale;
    uint32_t glideslope;        // deviation token, read divided by glideslope_full_scale
    double glideslope_full_scale;
    uint32_t glideslope_valid;  // exactly 1 valid, exactly 0 invalid
    uint32_t localizer_valid;   // exactly 0 invalid
};

constexpr AdiSide captain = {"pelk_adi", 0x351, 1, 0x352, 1, 0x2C, 0x353};
// Full scales of 127 and 119 bring these raw readings to the same range as the captain's, whose
// scale of 1 leaves them unchanged: a localizer reading of 127 becomes 1.0, and 63.5 becomes 0.5.
constexpr AdiSide first_officer = {"pelk_adi_fo", 0x32, 127, 0x372, 119, 0x35, 0x3A};

// ADI_SIDE must name one of the two records above. The choice is settled at compile time, and the
// token table below is built from it.
constexpr AdiSide kSide = ADI_SIDE;

// The indicator's constants.
constexpr int32_t kRollCommandLimit = 25;    // degrees of heading error the roll bar asks for
constexpr int32_t kCaptureLimit = 10;        // beam error beyond which mode 2 lets go
constexpr double kGoAroundPitch = 16;        // degrees nose up the go-around bar commands
// Must stay above both in-view limits below, 30 and 35: an off bar is hidden only because its
// value fails the range test.
constexpr int32_t kParked = 40;              // a bar value out of view
constexpr int32_t kRollBarInView = 30;
constexpr int32_t kPitchBarInView = 35;
constexpr double kBeamErrorPerDot = 20;      // normalised deviation to bar degrees
constexpr double kLocalizerPointerScale = 10;
constexpr double kGlideslopePointerInView = 0.95;
// Applies to the deviation already multiplied by 10, so the pointer leaves view past a deviation
// of 0.6, while the glideslope limit above applies to the unscaled deviation.
constexpr double kLocalizerPointerInView = 6;
constexpr double kMetresPerFoot = 0.304;
constexpr double kRadioAltitudeLineTop = 83;  // metres; above it the line is out of view
constexpr double kSpeedPointerLimit = adi::kSpeedLimit;
constexpr double kTurnPointerLimit = adi::kTurnLimit;

// In refresh order.
enum Token {
    // Each enumerator is an index into tokens, so the two lists must change together: Glideslope
    // is 5 and picks the sixth entry. An entry inserted in one list alone would make every later
    // reading come from the wrong token.
    Heading, HeadingBug, Bank, Pitch, GlideslopeValid, Glideslope, Localizer, RadioAltitude,
    LocalizerValid, AttitudePower, AttitudeFlagArm, Airspeed,
};
ModuleVar tokens[] = {
    token_source(0x54),  token_source(0x357), token_source(0x50),
    token_source(0x4E),  token_source(kSide.glideslope_valid), token_source(kSide.glideslope),
    token_source(kSide.localizer), token_source(0x266), token_source(kSide.localizer_valid),
    token_source(0x16C), token_source(0x3C), token_source(0x3D),
};

// In binding order; all published by the flight director and radio altimeter outside.
enum Name { FdMode, FdPitch, RaLight, RaTest, SpeedMarker };
// Indexed by Name in the same way, so the order here must match that enumeration.
NamedBinding names[] = {
    {.name = "fd_mode"}, {.name = "fd_pitch"}, {.name = "ra_light"},
    {.name = "ra_test"}, {.name = "spdmarker"},
};

// A published value outside these five matches no branch in steer: both bars and the latch keep
// what they had and the go-around lamp goes out.
enum Mode : uint32_t { Off = 0, HeadingSteering = 1, Approach = 2, ApproachUncaptured = 3,
                       GoAround = 4 };

// Module variables.
int32_t fd_roll_bar = 0;
int32_t fd_pitch_bar = 0;
int32_t heading_current = 0;
int32_t heading_target = 0;
int32_t roll_command = 0;
// Set by go-around and cleared only by modes 0 and 1 or a reset. Going straight from 4 to 2 or 3
// therefore leaves it set, and the localizer does not take the roll bar until the mode has passed
// through 0 or 1.
int32_t ga_latched = 0;
int32_t loc_error = 0;
int32_t gs_error = 0;
// 1 while mode 2 follows the localizer beam; it decides whether the roll-sum limit applies in that
// mode.
int32_t loc_engaged = 0;
int32_t fd_pitch_ref = 0;
// Roll command plus bank as the previous pass left it, since steer stores it after the limits that
// read it.
int32_t roll_sum = 0;
int32_t ra_feet = 0;
int32_t ga_lamp = 0;
int32_t att_flag = 0;
float gs_pointer = 0;
float loc_pointer = 0;
int32_t dh_lamp = 0;
int32_t speed_ref = 0;
int32_t knob_count = 0;

uint32_t mode() { return named_value(names[FdMode]); }
double token(Token t) { return token_value(tokens[t]); }
double bank() { return token(Bank); }
double pitch() { return token(Pitch); }
double localizer_deviation() { return token(Localizer) / kSide.localizer_full_scale; }
double glideslope_deviation() { return token(Glideslope) / kSide.glideslope_full_scale; }
// Valid and invalid are two separate exact tests, so a reading that is neither 1 nor 0 passes
// neither: it does not start beam steering, but does not force the fallback or hide the pointer
// either.
bool glideslope_valid() { return token(GlideslopeValid) == 1; }
bool glideslope_invalid() { return token(GlideslopeValid) == 0; }
bool localizer_invalid() { return token(LocalizerValid) == 0; }
// Widened before the sign change because the negative of INT32_MIN does not fit 32 bits; it stops
// at INT32_MAX instead.
int32_t negated(int32_t v) { return saturate_to_int32(-static_cast<int64_t>(v)); }
// Named values arrive unsigned, so a negative number comes as its two's complement: 0xFFFFFFFE
// reads as -2.
int32_t as_signed(uint32_t v) { return static_cast<int32_t>(v); }

// Steps 1 and 2: the heading error the short way round, limited to a standard-rate bank.
void heading_error() {
    heading_current = truncate_to_int32(token(Heading));
    heading_target = truncate_to_int32(token(HeadingBug));
    // Heading 350 with the bug at 10 differs by 340, so the bug becomes 370 and the error is 20 to
    // the right, not 340 to the left.
    if (int64_t{heading_current} - heading_target > 180) {
        heading_target = saturate_to_int32(int64_t{heading_target} + 360);
    }
    // The mirror case: heading 10 with the bug at 350 makes the heading 370 and the error -20. For
    // headings within 0 to 360 at most one of the two corrections applies, since the first leaves
    // a difference above -180.
    if (int64_t{heading_current} - heading_target < -180) {
        heading_current = saturate_to_int32(int64_t{heading_current} + 360);
    }
    // The subtraction is done in 64 bits and clamped before the cast, so the narrowing cannot lose
    // anything.
    roll_command = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{heading_target} - heading_current, -kRollCommandLimit, kRollCommandLimit));
}

// The bar reads 0 once the bank cancels the command: a command of 20 with a bank reading of -20
// gives 0. It relies on heading_error having run first in the pass.
int32_t heading_steering_roll() { return truncate_to_int32(roll_command + bank()); }
int32_t pitch_hold() { return truncate_to_int32(fd_pitch_ref + pitch()); }
int32_t glideslope_pitch() { return truncate_to_int32(pitch() - gs_error); }
// The error is already cut to whole numbers and the limit itself still counts as captured: a
// deviation of 0.54 gives 10.8, cut to 10, and holds; 0.56 gives 11.2, cut to 11, and lets go.
bool beyond_capture(int32_t error) { return error < -kCaptureLimit || error > kCaptureLimit; }

// Tests the sum stored by the previous pass, not the bar just worked out, and overwrites the bar
// when that sum lies beyond 25 either way.
void limit_roll_bar_by_roll_sum() {
    if (roll_sum > kRollCommandLimit) fd_roll_bar = kRollCommandLimit;
    if (roll_sum < -kRollCommandLimit) fd_roll_bar = -kRollCommandLimit;
}

// The order of the steps is part of the result: later steps overwrite the bars set by earlier
// ones, and some read variables that are refreshed only at the end. The mode is read once so that
// all steps of a pass agree on it.
void steer() {
    // The flight director publishes its mode outside this module; nothing here moves it.
    const uint32_t m = mode();
    heading_error();                                                          // 1, 2
    if (m == HeadingSteering) fd_roll_bar = heading_steering_roll();          // 3
    if (m == GoAround) {                                                      // 4
        fd_roll_bar = truncate_to_int32(bank());
        fd_pitch_bar = truncate_to_int32(pitch() + kGoAroundPitch);
        ga_latched = 1;
    }
    if (m == HeadingSteering) fd_pitch_bar = pitch_hold();                    // 5
    if (m == Off || m == HeadingSteering) ga_latched = 0;                     // 6
    // The minus sign here is undone by negated() where the roll bar takes the beam: a deviation of
    // 0.33 gives -6.6, cut to -6, and a bar value of 6. Both errors must be ready before steps 8
    // and 12.
    loc_error = truncate_to_int32(-kBeamErrorPerDot * localizer_deviation()); // 7
    gs_error = truncate_to_int32(kBeamErrorPerDot * glideslope_deviation());
    if (m == Approach) {                                                      // 8
        if (ga_latched == 0) {
            fd_roll_bar = negated(loc_error);
            loc_engaged = 1;
        }
        if (ga_latched == 0 && glideslope_valid()) fd_pitch_bar = glideslope_pitch();
        // Comes after the beam steering so that it can overwrite it: a lost or distant localizer
        // returns the roll bar to the heading bug. The latch is not consulted, so this also moves
        // the bar after a go-around.
        if (localizer_invalid() || beyond_capture(loc_error)) {
            loc_engaged = 0;
            fd_roll_bar = heading_steering_roll();
        }
        if (glideslope_invalid() || beyond_capture(gs_error)) fd_pitch_bar = pitch_hold();
    }
    if (m == HeadingSteering) limit_roll_bar_by_roll_sum();                   // 9
    // Needs the capture state that step 8 has just settled; while the beam is held the roll-sum
    // limit stays off.
    if (m == Approach && loc_engaged == 0) limit_roll_bar_by_roll_sum();      // 10
    // Metres to whole feet, cut toward zero: 15.5 / 0.304 is 50.98 and gives 50.
    ra_feet = truncate_to_int32(token(RadioAltitude) / kMetresPerFoot);       // 11
    ga_lamp = m == GoAround ? 1 : 0;
    if (m == ApproachUncaptured) {                                            // 12
        // Unlike mode 2, this mode has no distance limit, so the bar follows the beam however
        // large the error. A latched go-around leaves the roll bar where it was.
        if (ga_latched == 0) fd_roll_bar = negated(loc_error);
        if (glideslope_valid()) fd_pitch_bar = glideslope_pitch();
        if (glideslope_invalid()) fd_pitch_bar = fd_pitch_ref;
    }
    gs_pointer = narrow_to_float(glideslope_deviation());                     // 13
    loc_pointer = narrow_to_float(kLocalizerPointerScale * localizer_deviation());
    att_flag = token(AttitudePower) == 0 && token(AttitudeFlagArm) == 1 ? 1 : 0;
    // Read after the bars are set, so a newly published pitch reference first moves the pitch bar
    // on the next pass. Moving these reads to the top would change which pass uses them.
    fd_pitch_ref = as_signed(named_value(names[FdPitch]));                    // 14
    roll_sum = heading_steering_roll();
    dh_lamp = as_signed(named_value(names[RaLight]));
    speed_ref = as_signed(named_value(names[SpeedMarker]));
}

// Puts every module variable back to 0, the latch and the knob count included. The list is kept by
// hand, so a new variable has to be added here as well.
void reset_indicator() {
    for (int32_t* v : {&fd_roll_bar, &heading_current, &heading_target, &roll_command,
                       &fd_pitch_bar, &ga_latched, &loc_error, &gs_error, &fd_pitch_ref, &ra_feet,
                       &ga_lamp, &dh_lamp, &att_flag, &knob_count, &roll_sum, &loc_engaged,
                       &speed_ref}) {
        *v = 0;
    }
    gs_pointer = 0;
    loc_pointer = 0;
}

// ---- element callbacks ------------------------------------------------------------------------

// The roll bar: parked out of view with the flight director off, and held within its travel
// once it is back on.
double roll_bar(Element* e) {
    // Taken before the bar is parked or clamped, so the returned position is the one found on
    // entry while visibility follows the parked value. With the director off and the bar at 12,
    // this call hides it and returns 12; the next returns 40.
    const int32_t shown = fd_roll_bar;
    if (mode() == Off) fd_roll_bar = kParked;
    show_if(e, fd_roll_bar >= -kRollBarInView && fd_roll_bar <= kRollBarInView);
    // Runs after the visibility test, so a value of 40 is hidden on this call and brought to 25,
    // and the next call finds it in view.
    if (mode() != Off) fd_roll_bar = std::clamp(fd_roll_bar, -kRollCommandLimit, kRollCommandLimit);
    return static_cast<double>(shown);
}
double GAUGE_CALL roll_bar_across(Element* e) { return roll_bar(e); }
// The bar moves only across, so this axis returns 0, but the call still parks, clamps and shows or
// hides it.
double GAUGE_CALL roll_bar_up(Element* e) {
    roll_bar(e);
    return 0;
}

// Works like the roll bar but does not clamp: once parked at 40 the bar stays hidden until steer
// gives it a new value within 35.
double pitch_bar(Element* e) {
    const int32_t shown = fd_pitch_bar;
    if (mode() == Off) fd_pitch_bar = kParked;
    show_if(e, fd_pitch_bar >= -kPitchBarInView && fd_pitch_bar <= kPitchBarInView);
    return static_cast<double>(shown);
}
double GAUGE_CALL pitch_bar_across(Element* e) {
    pitch_bar(e);
    return 0;
}
double GAUGE_CALL pitch_bar_up(Element* e) { return pitch_bar(e); }

double GAUGE_CALL radio_altitude_line(Element* e) {
    // Visibility tests the altitude in metres while the returned position is in feet; at 83 metres
    // the line stands at 273.
    show_if(e, !(named_value(names[RaTest]) == 1 || token(RadioAltitude) > kRadioAltitudeLineTop));
    return static_cast<double>(ra_feet);
}

// Shared by both axis callbacks so that they set the same visibility whichever of them runs last.
void show_glideslope_pointer(Element* e) {
    show_if(e, !(gs_pointer > kGlideslopePointerInView || gs_pointer < -kGlideslopePointerInView ||
                 glideslope_invalid()));
}
double GAUGE_CALL glideslope_pointer_across(Element* e) {
    show_glideslope_pointer(e);
    return 0;
}
double GAUGE_CALL glideslope_pointer_up(Element* e) {
    show_glideslope_pointer(e);
    return static_cast<double>(gs_pointer);
}

void show_localizer_pointer(Element* e) {
    show_if(e, !(loc_pointer < -kLocalizerPointerInView || loc_pointer > kLocalizerPointerInView));
}
double GAUGE_CALL localizer_pointer_across(Element* e) {
    show_localizer_pointer(e);
    return static_cast<double>(loc_pointer);
}
double GAUGE_CALL localizer_pointer_up(Element* e) {
    show_localizer_pointer(e);
    return 0;
}

double GAUGE_CALL go_around_lamp(Element*) { return static_cast<double>(ga_lamp); }
double GAUGE_CALL decision_height_lamp(Element*) { return static_cast<double>(dh_lamp); }
double GAUGE_CALL attitude_flag(Element*) { return static_cast<double>(att_flag); }
double GAUGE_CALL knob_pointer(Element*) { return static_cast<double>(knob_count); }

double GAUGE_CALL turn_pointer(Element* e) {
    // The cast holds because the header is the first member of the slider record, so this callback
    // may be attached only to a slider. It reads the element's own x source, which is not in the
    // tokens table.
    const double turn = reinterpret_cast<SliderElement*>(e)->x.source.current.number;
    return std::clamp(turn, -kTurnPointerLimit, kTurnPointerLimit);
}

// Fast/slow: how far the speed lies above the marker, within the pointer's travel.
double GAUGE_CALL speed_pointer(Element*) {
    return std::clamp(token(Airspeed) - speed_ref, -kSpeedPointerLimit, kSpeedPointerLimit);
}

// The knob counts its clicks; nothing reads it but its own pointer.
int32_t GAUGE_CALL knob_increase(void*, uint32_t) {
    // Added in 64 bits and then brought back, so the count stops at INT32_MAX instead of
    // overflowing.
    knob_count = saturate_to_int32(int64_t{knob_count} + 1);
    return 0;
}
int32_t GAUGE_CALL knob_decrease(void*, uint32_t) {
    knob_count = saturate_to_int32(int64_t{knob_count} - 1);
    return 0;
}

// ---- the instrument's records ----------------------------------------------------------------

using namespace adi;

// The sphere and the bank pointer both use this scale on the same bank token, so they turn
// together, opposite in sign to the reading.
constexpr double kTurnWithBank = -1.0;

constexpr PixPoint pix(adi::Point p) { return {p.x, p.y}; }

// Two calibration points: a count of 0 lies at pixel (440, 417) and a count of 10 at (441, 478).
NonlinearityPoint knob_scale[] = {{440, 417, 0, 0}, {441, 478, 10, 0}};

// Keeping all the records in one object lets each refer to the others by addresses known at build
// time. The depth numbers follow the chain of children, which the members are declared in.
struct AdiRecords {
    Element* root;
    StaticImageElement base;         // depth 0: 500 x 524
    SpriteElement sphere;            // 1: 311 x 635, sky and ground with pitch lines 10 to 50
    IconElement aircraft_symbol;     // 2
    SliderElement roll_bar;          // 3: 58 x 223
    SliderElement pitch_bar;         // 4: 262 x 11
    SliderElement radio_altitude;    // 5: 206 x 6
    IconElement bezel;               // 6: the F and S legend and the bank scale
    IconElement go_around;           // 7
    IconElement decision_height;     // 8
    IconElement scales;              // 9: glideslope, localizer and turn scales
    SliderElement ball;              // 10: 21 x 21
    SliderElement glideslope;        // 11: 27 x 24
    SliderElement localizer;         // 12: 24 x 20
    IconElement att_flag;            // 13
    NeedleElement knob_pointer;      // 14: 73 x 73
    SpriteElement bank_pointer;      // 15: 310 x 311
    IconElement knob_face;           // 16: 64 x 64
    SliderElement turn;              // 17: 14 x 16
    SliderElement fast_slow;         // 18: 24 x 24
    // Row n is the child list of the element at depth n: the element at depth n + 1, then a null
    // that ends the list. Eighteen rows link nineteen elements, and the last has none. A new
    // element in the middle shifts the row numbers of those after it.
    Element* children[18][2];
    MouseRect mouse[4];
};

extern AdiRecords records;
// constinit makes the build fail if any initialiser would need code at start-up, so the pointers
// within the object are in place before any callback can run.
constinit AdiRecords records = {
    .root = &records.base.header,
    .base = static_image(0x3500, {0, 0}, 0x83, records.children[0]),
    .sphere = sprite(0x2000, {0, 0}, pix(kSphereCentre), 0x4083, records.children[1], {},
                     {.source = token_source(0x4E), .scale = kSpherePixelsPerDegree},
                     {.source = token_source(0x50), .scale = kTurnWithBank}),
    .aircraft_symbol = icon(0x1700, {0, 0}, 0x4083, records.children[2], kNoSource),
    .roll_bar = slider(0x1200, pix(kRollBar.at), 0x4083, records.children[3],
                       {.callback = roll_bar_across, .scale = kRollBarPixelsPerDegree},
                       {.callback = roll_bar_up}),
    .pitch_bar = slider(0x1300, pix(kPitchBar.at), 0x4083, records.children[4],
                        {.callback = pitch_bar_across},
                        {.source = token_source(0x319), .callback = pitch_bar_up,
                         .scale = kPitchBarPixelsPerDegree}),
    .radio_altitude = slider(0x1600, pix(kRadioAltitudeLine.at), 0x4083, records.children[5], {},
                             {.callback = radio_altitude_line,
                              .scale = kRadioAltitudePixelsPerFoot}),
    .bezel = icon(0x1400, {0, 0}, 0x83, records.children[6], kNoSource),
    .go_around = icon(0x2100, pix(kGaLamp), 0x4083, records.children[7], kNoSource, go_around_lamp),
    .decision_height = icon(0x2200, pix(kDhLamp), 0x4083, records.children[8], kNoSource,
                            decision_height_lamp),
    .scales = icon(0x3000, {0, 0}, 0x4083, records.children[9], kNoSource),
    .ball = slider(0x2300, pix(kBall.at), 0x4083, records.children[10],
                   {.source = token_source(0x45), .scale = kBallPixelsPerUnit}, {}),
    .glideslope = slider(0x2400, pix(kGlideslopePointer.at), 0x4083, records.children[11],
                         {.callback = glideslope_pointer_across},
                         {.callback = glideslope_pointer_up, .scale = kGlideslopePixelsPerDot}),
    .localizer = slider(0x2600, pix(kLocalizerPointer.at), 0x4083, records.children[12],
                        {.callback = localizer_pointer_across, .scale = kLocalizerPixelsPerUnit},
                        {.callback = localizer_pointer_up}),
    .att_flag = icon(0x2700, pix(kAttFlag), 0x83, records.children[13], kNoSource, attitude_flag),
    .knob_pointer = needle(0x2800, pix(kKnobPivot), {36, 36}, 0x83, records.children[14],
                           knob_pointer, knob_scale, std::size(knob_scale)),
    .bank_pointer = sprite(0x1800, {0, 0}, pix(kBankPointerCentre), 0x4083, records.children[15],
                           {}, {},
                           {.source = token_source(0x50), .scale = kTurnWithBank}),
    .knob_face = icon(0x3200, pix(kKnobFace), 0x83, records.children[16], kNoSource),
    .turn = slider(0x3300, pix(kTurnPointer.at), 0x4083, records.children[17],
                   {.source = token_source(0x46), .callback = turn_pointer,
                    .scale = kTurnPixelsPerUnit},
                   {}),
    .fast_slow = slider(0x3600, pix(kFastSlowPointer.at), 0x4083, nullptr, {},
                        {.callback = speed_pointer, .scale = kSpeedPixelsPerKnot}),
    .children = {{&records.sphere.header, nullptr},
                 {&records.aircraft_symbol.header, nullptr},
                 {&records.roll_bar.header, nullptr},
                 {&records.pitch_bar.header, nullptr},
                 {&records.radio_altitude.header, nullptr},
                 {&records.bezel.header, nullptr},
                 {&records.go_around.header, nullptr},
                 {&records.decision_height.header, nullptr},
                 {&records.scales.header, nullptr},
                 {&records.ball.header, nullptr},
                 {&records.glideslope.header, nullptr},
                 {&records.localizer.header, nullptr},
                 {&records.att_flag.header, nullptr},
                 {&records.knob_pointer.header, nullptr},
                 {&records.bank_pointer.header, nullptr},
                 {&records.knob_face.header, nullptr},
                 {&records.turn.header, nullptr},
                 {&records.fast_slow.header, nullptr}},
    .mouse = {
        mouse_table_start(),
        mouse_area({431, 407, 63, 91}, CursorIncrease, MouseLeft, knob_increase),
        mouse_area({379, 396, 50, 114}, CursorDecrease, MouseLeft, knob_decrease),
        mouse_table_end(),
    },
};

}  // namespace

GaugeHeader gauge = gauge_header(kSide.name, &records.root, records.mouse);

// Ties the module together: the tokens refreshed in table order, the names to bind, steer as the
// step before an update, and the reset for the first draw.
const ModuleDescription description = {
    .refresh_tokens = refresh_in_order<tokens>,
    .named_bindings = names,
    .named_count = std::size(names),
    .pre_update = steer,
    .first_draw_reset = reset_indicator,
};

}  // namespace frame
