// Rules the radio indicators and radio magnetic indicators of every module share: the bearing
// pointers' shorter-way slew, the DME drums' roll, and which parts of a radio indicator show.
// Free functions without state: each gauge keeps its own pointers, drums and counters and hands
// them in.
#pragma once

#include <cstdint>

#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"

namespace radio_rules {

// ---- Bearing pointers --------------------------------------------------------------------

// One turn brought back into 0..360: 360 is added below 0 and taken off above 360, once.
inline double wrap_bearing(double degrees) {
    if (degrees < 0) return degrees + 360;
    if (degrees > 360) return degrees - 360;
    return degrees;
}

// A pointer shown at `shown` moves `step` degrees toward `target` the shorter way round (past
// north when that is shorter); within a degree of the target it lands on it.
inline double slew_bearing(double shown, double target, double step) {
    if (!(shown - target > 1 || shown - target < -1)) return target;
    if (shown <= target) return shown + 360 - target >= 180 ? shown + step : shown - step;
    return target + 360 - shown <= 180 ? shown + step : shown - step;
}

// A bearing pointer: where it is sent and where it is shown.
struct BearingPointer {
    double target;
    double shown;
};

// One frame of a pointer sent to `target` (one turn at most above north, as the receivers give
// bearings): brought back into 0..360 and slewed `step` degrees the shorter way.
inline void swing_pointer(BearingPointer& pointer, double target, double step) {
    pointer.target = target > 360 ? target - 360 : target;
    pointer.shown = slew_bearing(wrap_bearing(pointer.shown), pointer.target, step);
}

// ---- DME distance drums ------------------------------------------------------------------

enum class DmeDrum { Hundreds, Tens, Units };

// The digit a drum of a distance window shows: the whole miles, digit by digit.
inline int32_t dme_digit(double distance, DmeDrum drum) {
    const int32_t miles = truncate_to_int32(distance);
    switch (drum) {
        case DmeDrum::Hundreds: return (miles % 1000) / 100;
        case DmeDrum::Tens: return (miles % 100) / 10;
        case DmeDrum::Units: return miles % 10;
    }
    return 0;
}

// One step of a drum toward its digit, landing on the digit rather than passing it: steps of a
// twentieth or a tenth do not add up exactly in a float, and a drum allowed to overshoot by a
// rounding error would step back and come to rest a whole step short of its digit.
inline double step_drum_toward(double position, int32_t digit, double step) {
    if (digit > position) return position + step < digit ? position + step : digit;
    if (digit < position) return position - step > digit ? position - step : digit;
    return position;
}

// Where a drum stands one frame later, rolling toward `digit`. The units and tens drums roll
// 0.05 a frame and go over the top between 9 and 0: a 0 puts the drum at its 0 at once, and a 9
// reached from 0 starts from the 10 at the strip's end so that it rolls down; the hundreds drum
// rolls 0.1 a frame and never goes over the top.
inline float roll_drum(float position, int32_t digit, DmeDrum drum) {
    double p = position;
    if (drum == DmeDrum::Hundreds) return static_cast<float>(step_drum_toward(p, digit, 0.1));
    if (digit == 0) p = 0;
    if (digit == 9 && p == 0) p = 10;
    return static_cast<float>(step_drum_toward(p, digit, 0.05));
}

// ---- What a radio indicator shows --------------------------------------------------------

// The receiver as the course pointers read it.
struct NavReception {
    bool localizer;  // bit 7 of the navigation flags
    double signal;   // above 50: a station is received
    bool to;         // TO/FROM bits 0 and 1
    bool from;
};

struct IndicatorInputs {
    bool powered;
    NavReception nav;
    bool heading_fault;      // a fault of the card's own (shown while powered too)
    bool dme1_shutter;       // the shutter's own reason to close: no distance, or rolling
    bool dme2_shutter;
    bool glideslope_enabled; // the glideslope pointer enable is 1
    bool glideslope_flagged; // the enable is 1 and the flag's condition holds
};

// The parts of the instrument that come and go; everything else is always shown.
struct IndicatorView {
    bool flagged_course;  // the course pointer with the red-and-white warning flag
    bool clean_course;    // the course pointer without it
    bool to_from;         // the TO/FROM arrow
    bool heading_flag;
    bool dme1_shutter;
    bool dme2_shutter;
    bool glideslope_pointer;
    bool glideslope_flag;
};

// With a station received the clean course pointer and, off a localizer, the TO/FROM arrow
// show; without power the instrument shows its flags and shutters and parks the glideslope
// pointer in view. A signal of exactly 50 counts as no station.
inline IndicatorView radio_indicator_view(const IndicatorInputs& in) {
    const NavReception& nav = in.nav;
    const bool station = nav.signal > 50 && (nav.to || nav.from);
    IndicatorView view{};
    view.to_from = !nav.localizer && station;
    view.clean_course = in.powered && station;
    view.flagged_course = !view.clean_course;
    view.heading_flag = !in.powered || in.heading_fault;
    view.dme1_shutter = !in.powered || in.dme1_shutter;
    view.dme2_shutter = !in.powered || in.dme2_shutter;
    view.glideslope_pointer = !in.powered || in.glideslope_enabled;
    view.glideslope_flag = !in.powered || in.glideslope_flagged;
    return view;
}

// Where the parts that come and go sit in a radio indicator's element chain: the same chain in
// the main module's radio indicators and in the standalone one.
enum IndicatorDepth {
    FlaggedCourseDepth = 3,
    CleanCourseDepth = 4,
    ToFromDepth = 5,
    HeadingFlagDepth = 10,
    Dme2ShutterDepth = 17,
    Dme1ShutterDepth = 18,
    GlideslopeFlagDepth = 19,
    GlideslopePointerDepth = 20,
};

// The parts that come and go, by increasing depth, for a gauge to keep (gauge_model.h).
inline constexpr KeptParts kIndicatorParts = {
    .count = 8,
    .depth = {FlaggedCourseDepth, CleanCourseDepth, ToFromDepth, HeadingFlagDepth,
              Dme2ShutterDepth, Dme1ShutterDepth, GlideslopeFlagDepth, GlideslopePointerDepth},
    .root = nullptr,
    .at = {},
};

// Shows the view: each part that comes and goes hidden or shown by its depth, in the parts the
// gauge keeps (kIndicatorParts to begin with).
[[gnu::always_inline]] inline void show_view(GaugeHeader& gauge, const IndicatorView& view,
                                             KeptParts& parts) {
    const bool shown[] = {view.flagged_course, view.clean_course,   view.to_from,
                          view.heading_flag,   view.dme2_shutter,   view.dme1_shutter,
                          view.glideslope_flag, view.glideslope_pointer};
    show_kept_parts(gauge, parts, shown);
}

}  // namespace radio_rules
