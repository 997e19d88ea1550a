// The autopilot mode logic of apcontroller, once per frame before the panel is drawn. The
// simulator's own autopilot does the flying; this logic turns the panel's selections into its
// events every frame: it keeps the simulator's master in step with the servo lever, flies the
// altitude preselect to its capture, holds airspeed by commanding vertical speed, rolls on the
// TURN knob, arms and captures VOR, localizer and glideslope beams, and keeps the simulator's
// lateral modes in line with the NAV SELECTOR. The order of the groups below is the order in
// which the panel has always worked: later groups see what earlier ones set in the same frame.
#include <cmath>
#include <cstring>

#include "gauge_model/numbers.h"
#include "tavel/autopilot/apcontroller.h"
#include "tavel/state/cockpit_state.h"
#include "tavel/state/shared_values.h"

namespace tavel::autopilot {
namespace {

using cockpit::cell;

constexpr double kUsableSignal = 10;          // nav signal strength above this is received
constexpr double kBeamCaptureRange = 126;     // course deviation either side
constexpr float kCaptureWindowFt = 10;
constexpr int32_t kFeetPerHectopascal = 25;
constexpr float kBeamCapturedDeviation = 60;
constexpr float kGlideslopeCaptured = 20;
constexpr double kSpeedHoldDropoutKt = 20;
constexpr int32_t kRollCommandRate = 10168;
constexpr double kTrimSoundTravel = 0.04;

float nav() { return cell(cockpit::nav_selector); }
bool on_localizer() { return cell(cockpit::nav_is_localizer) == 1; }
bool signal_received() { return value_of(nav_signal) > kUsableSignal; }
bool beam_latched() { return nav_beam_latch == 1; }

// ---- Altitude target and displays ------------------------------------------------------------

// The selected altitude moves with the altimeter: each hectopascal the altimeter is set above
// the preselect's BARO lowers the target 25 feet.
void work_out_altitude_target() {
    static constexpr ModuleVar* kRefreshed[] = {&rnav_state, &trim_position, &altimeter_setting};
    host::refresh_each(kRefreshed);
    // Worked in doubles, where these whole numbers are exact, so that a setting far out of range
    // stops both results at the ends of their 32-bit range instead of overflowing them.
    int32_t& correction = cell(cockpit::baro_correction_ft);
    const double hectopascals_above =
        static_cast<double>(truncate_to_int32(value_of(altimeter_setting))) -
        truncate_to_int32(cell(cockpit::preselect_baro_hpa));
    correction = truncate_to_int32(hectopascals_above * kFeetPerHectopascal);
    cell(cockpit::alt_target_ft) = truncate_to_int32(
        static_cast<double>(truncate_to_int32(cell(cockpit::alt_preselect_ft))) - correction);
}

// The two thousands strips, the plain one and the second, found once in the controller's chain.
KeptParts thousands_strips = {.count = 2, .depth = {8, 9}, .root = nullptr, .at = {}};

// The thousands digit comes from the plain strip from 1,000 feet up, else from the second strip.
void show_preselect_windows(GaugeHeader& gauge) {
    int32_t& shown = cell(cockpit::alt_preselect_display);
    shown = truncate_to_int32(cell(cockpit::alt_preselect_hundreds));
    const bool plain = shown > 9;
    const bool strips[] = {plain, !plain};
    show_kept_parts(gauge, thousands_strips, strips);
    cell(cockpit::preselect_baro_display) = truncate_to_int32(cell(cockpit::preselect_baro_hpa));
}

void send_target_while_auto() {
    if (cell(cockpit::alt_preselect_auto) == 1) {
        send(ApAltitudeTargetSet, cell(cockpit::alt_target_ft));
    }
}

void count_down_capture_holdoff() {
    float& holdoff = cell(cockpit::alt_capture_holdoff);
    if (holdoff > 0) holdoff -= 1;
}

// A press of an altitude alerter drops AUTO; with token 0x3C on, the FAIL light blinks for as
// long as the alerter's countdown runs.
void follow_alerter_press() {
    const double countdown = cockpit::alerter_press_countdown;
    if (is_on(display_switch) && countdown > 0) {
        cell(cockpit::alt_preselect_auto) = 0;
        fail_flash_request = 1;
    }
    if (countdown > 0 && value_of(display_switch) == 0) {
        fail_flash_request = 0;
        cell(cockpit::alt_preselect_auto) = 0;
    }
    if (countdown <= 0) fail_flash_request = 0;
}

void publish_to_alerters() {
    cockpit::alerter_target_ft = cell(cockpit::alt_target_ft);
    const float auto_on = cell(cockpit::alt_preselect_auto);
    if (auto_on == 0) cockpit::alt_auto_armed = 0;
    if (auto_on == 1) cockpit::alt_auto_armed = 1;
}

void altitude_target_and_displays(GaugeHeader& gauge) {
    work_out_altitude_target();
    show_preselect_windows(gauge);
    send_target_while_auto();
    count_down_capture_holdoff();
    follow_alerter_press();
    publish_to_alerters();
}

// ---- Beam latch and vertical speed -----------------------------------------------------------

// The course deviation is the one refreshed by last frame's lateral modes.
void latch_beam() {
    host::refresh_var(nav_signal);
    const double deviation = value_of(course_deviation);
    const bool in_range = (deviation >= 0 && deviation <= kBeamCaptureRange) ||
                          (deviation >= -kBeamCaptureRange && deviation < 0);
    if (signal_received() && in_range) nav_beam_latch = 1;
    if (nav() == kRnav || nav() == kTurnKnobMode || nav() == kManGp) nav_beam_latch = 0;
}

void measure_vertical_speed() {
    take_vertical_speed();
    cell(cockpit::vertical_speed_kfpm) = cell(cockpit::vertical_speed_fpm) / 1000;
}

// ---- Master supervision: the servo lever is the authority over the simulator's master ---------

void supervise_master() {
    host::refresh_var(master);
    float& servos = cell(cockpit::ap_servos_engaged);
    int32_t& forced_off = cell(cockpit::ap_forced_off_latch);
    if (master_on()) cockpit::ap_disconnect_acknowledged = 0;
    if (master_on() && servos == 0 && forced_off == 0) {
        send(ApMasterOff);
        sound::play(selector_sound);
        forced_off = 1;
    }
    if (master_on() && servos == 0 && forced_off > 0) {
        // A switch-off the panel forces itself is no disconnect to warn of.
        send(ApMasterOff);
        cockpit::ap_disconnect_acknowledged = 1;
    }
    if (master_on() && servos == 1) forced_off = 0;
    if (master_off() && servos == 1) {
        // The simulator dropped the autopilot: the lever falls back and the knobs go home.
        servos = 0;
        cell(cockpit::loc_tracking) = 0;
        cell(cockpit::pitch_selector) = kVertSpeed;
        cell(cockpit::hdg_sel_on) = 0;
        cell(cockpit::nav_selector) = kTurnKnobMode;
        sound::play(selector_sound);
        sound::play(click_sound);
        cell(cockpit::alt_preselect_auto) = 0;
    }
}

// ---- Clicks ----------------------------------------------------------------------------------

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void click_on_changes() {
    float& last_auto = cell(cockpit::alt_auto_last);
    if (!same_bits(last_auto, cell(cockpit::alt_preselect_auto))) {
        sound::play(click_sound);
        last_auto = cell(cockpit::alt_preselect_auto);
    }
    host::refresh_var(watched_value);
    if (watched_value.current.integer != cell(cockpit::watched_value_last)) {
        sound::play(click_sound);
        cell(cockpit::watched_value_last) = watched_value.current.integer;
    }
}

// ---- Altitude capture ------------------------------------------------------------------------

void capture_selected_altitude() {
    host::refresh_all(altitude, display_switch);
    const int32_t target = cell(cockpit::alt_target_ft);
    float& error = cell(cockpit::alt_capture_error_ft);
    error = narrow_to_float(std::fabs(value_of(altitude) - target));
    const bool within = error <= kCaptureWindowFt;
    const bool held_off = cell(cockpit::alt_capture_holdoff) > 0;
    if (master_on() && within && !held_off && cell(cockpit::alt_preselect_auto) == 1) {
        // Capture: level off at the target in VERT SPEED and lock the preselect.
        cell(cockpit::alt_preselect_auto) = 0;
        cell(cockpit::pitch_selector) = kVertSpeed;
        cell(cockpit::vs_target_fpm) = 0;
        cockpit::alt_captured = 1;
        cell(cockpit::alt_preselect_locked) = 1;
        send(ApAltitudeTargetSet, target);
        cockpit::alerter_target_ft = target;
        send(ApVerticalSpeedSet, 0);
        show_actual_vs = 1;
    }
    if (within && !held_off) {
        // Arriving at the selected altitude by hand counts as a capture for the alerters.
        cockpit::alt_captured = 1;
        cell(cockpit::alt_preselect_locked) = 1;
        cockpit::alerter_target_ft = target;
        show_actual_vs = 1;
    }
}

// ---- Lateral modes ---------------------------------------------------------------------------

void refresh_lateral_inputs() {
    static constexpr ModuleVar* kRefreshed[] = {
        &airspeed,         &roll_value,     &master,              &nav_flags,
        &glideslope_deviation, &course_deviation, &nav_hold_state, &approach_hold_state,
        &heading_hold_state};
    host::refresh_each(kRefreshed);
    cell(cockpit::glideslope_deviation_abs) =
        narrow_to_float(std::fabs(value_of(glideslope_deviation)));
    cell(cockpit::nav_deviation_abs) = narrow_to_float(std::fabs(value_of(course_deviation)));
    cell(cockpit::turn_knob_abs) = std::fabs(cell(cockpit::turn_knob));
    cell(cockpit::nav_is_localizer) = (nav_flags.current.integer & 0x80) != 0 ? 1 : 0;
}

// TURN KNOB: no navigation mode at all, every frame.
void fly_turn_knob_mode() {
    if (!(master_on() && nav() == kTurnKnobMode)) return;
    host::send_events(1, ApApproachHoldOff, ApNavHoldOff, ApLateralHoldOff);
    nav_beam_latch = 0;
    cell(cockpit::loc_tracking) = 0;
}

// The knob's roll command is re-sent whenever the roll value drifts back past the setting.
void command_roll_from_turn_knob() {
    if (!master_on()) return;
    const double setting = cell(cockpit::turn_knob_cmd);
    const double rolled = value_of(roll_value);
    if (turn_knob_direction == 1) {
        if (rolled < setting) {
            send(ApRollCommand, kRollCommandRate);
        } else {
            send(ApRollCommandReached, 0);
        }
    }
    if (turn_knob_direction == 2) {
        if (rolled > setting) {
            send(ApRollCommand, -kRollCommandRate);
        } else {
            send(ApRollCommandReached, 0);
        }
    }
}

void capture_ils_beam() {
    if (master_on() && nav() == kIls && on_localizer() && signal_received() && beam_latched() &&
        turn_knob_direction == 0) {
        send(ApApproachHoldOn);
    }
}

void fly_nav_loc() {
    if (master_on() && nav() == kNavLoc && !on_localizer()) {
        send(ApApproachHoldOff);
        send(ApNavHoldOn);
        cell(cockpit::loc_tracking) = 0;
    }
    if (master_on() && nav() == kNavLoc && on_localizer() && signal_received() &&
        beam_latched() && turn_knob_direction == 0) {
        send(ApApproachHoldOff);
        send(ApNavHoldOn);
        cell(cockpit::loc_tracking) = 1;
    }
}

// HDG SEL holds while it is on, gives way to the TURN knob and to a latched beam.
void hold_selected_heading() {
    float& hdg = cell(cockpit::hdg_sel_on);
    if (master_on() && hdg == 1) send(ApHeadingHoldOn);
    if (master_on() && cell(cockpit::turn_knob) != 0) hdg = 0;
    if (master_on() && nav() == kIls && on_localizer() && beam_latched() && hdg != 0) {
        hdg = 0;
        sound::play(click_sound);
    }
    if (beam_latched()) hdg = 0;
}

// Turning the knob off centre on a latched ILS beam gives the wings back to the TURN knob.
void release_ils_to_turn_knob() {
    if (master_on() && nav() == kIls && beam_latched() && cell(cockpit::turn_knob_abs) > 0) {
        cell(cockpit::nav_selector) = kTurnKnobMode;
        send(ApApproachHoldOff);
    }
}

bool nav_loc_on_captured_localizer() {
    return master_on() && nav() == kNavLoc && cell(cockpit::loc_tracking) == 1 &&
           on_localizer() && cell(cockpit::nav_deviation_abs) <= kBeamCapturedDeviation;
}

bool nav_loc_on_captured_vor() {
    return master_on() && nav() == kNavLoc && value_of(nav_hold_state) == 1 && !on_localizer() &&
           cell(cockpit::nav_deviation_abs) <= kBeamCapturedDeviation;
}

// Once NAV LOC has its beam, heading select ends; the TURN knob off centre takes over.
void follow_captured_nav_loc_beam() {
    if (nav_loc_on_captured_localizer()) {
        cell(cockpit::hdg_sel_on) = 0;
        send(ApHeadingHoldOff);
    }
    if (nav_loc_on_captured_vor()) {
        cell(cockpit::hdg_sel_on) = 0;
        send(ApHeadingHoldOff);
    }
    if (nav_loc_on_captured_localizer() && cell(cockpit::turn_knob_abs) > 0) {
        cell(cockpit::nav_selector) = kTurnKnobMode;
        send(ApNavHoldOff);
    }
    if (nav_loc_on_captured_vor() && cell(cockpit::turn_knob_abs) > 0) {
        cell(cockpit::nav_selector) = kTurnKnobMode;
        send(ApNavHoldOff);
    }
}

void lateral_modes() {
    refresh_lateral_inputs();
    fly_turn_knob_mode();
    command_roll_from_turn_knob();
    capture_ils_beam();
    fly_nav_loc();
    hold_selected_heading();
    release_ils_to_turn_knob();
    follow_captured_nav_loc_beam();
}

// ---- Speed hold: MACH HOLD and IAS HOLD fly the airspeed reference by vertical speed ----------

// Twenty knots off the reference either way drops the hold back to VERT SPEED.
void drop_speed_hold_when_far_off(double off_kt) {
    float& pitch = cell(cockpit::pitch_selector);
    if (pitch <= kIasHold && off_kt >= kSpeedHoldDropoutKt) pitch = kVertSpeed;
    if (pitch <= kIasHold && -off_kt >= kSpeedHoldDropoutKt) pitch = kVertSpeed;
}

// Fast in a climb: climb harder; slow in a climb: ease off sharply. In a descent the command
// moves 200 feet per minute per knot. Returns false when no row of the law applies.
bool speed_hold_command(double base, double off_kt, double* command) {
    if (base > 0 && off_kt > 0) {
        *command = std::fmin(base + 250 * off_kt, 6000);
    } else if (base > 0 && off_kt < 0) {
        *command = std::fmax(base - 50 * off_kt * off_kt, -200);
    } else if (base > 0 && off_kt == 0) {
        *command = base;
    } else if (base < 0 && off_kt > 0) {
        *command = std::fmin(base + 200 * off_kt, 200);
    } else if (base < 0 && off_kt < 0) {
        *command = std::fmax(base + 200 * off_kt, -4000);
    } else if (base < 0 && off_kt == 0) {
        *command = base;
    } else {
        return false;
    }
    return true;
}

void speed_hold() {
    const double off_kt = value_of(airspeed) - cell(cockpit::ias_hold_ref_kt);
    drop_speed_hold_when_far_off(off_kt);
    if (!(cell(cockpit::pitch_selector) <= kIasHold && master_on())) return;
    double command = 0;
    if (!speed_hold_command(cell(cockpit::ias_hold_base_vs_fpm), off_kt, &command)) return;
    cell(cockpit::ias_hold_vs_cmd_fpm) = narrow_to_float(command);
    send(ApVerticalSpeedSet, truncate_to_int32(cell(cockpit::ias_hold_vs_cmd_fpm)));
    send(ApVerticalSpeedHold);
}

// ---- Glideslope ------------------------------------------------------------------------------

// On the glideslope the approach flies the descent: the preselect and pitch modes stand down.
void capture_glideslope() {
    if (master_on() && nav() == kIls && on_localizer() &&
        cell(cockpit::glideslope_deviation_abs) <= kGlideslopeCaptured) {
        cell(cockpit::alt_preselect_auto) = 0;
        cell(cockpit::pitch_selector) = kVertSpeed;
    }
}

// ---- R NAV -----------------------------------------------------------------------------------

void keep_rnav_in_line() {
    const bool rnav = nav() < 1;
    if (master_on() && rnav && value_of(rnav_state) == 0) send(ApRnavToggle, 0);
    if (!rnav && value_of(rnav_state) == 1) send(ApRnavToggle, 0);
    if (master_on() && rnav) cell(cockpit::hdg_sel_on) = 0;
    if (rnav) {
        if (value_of(heading_hold_state) == 1) send(ApHeadingHoldOff);
        if (value_of(approach_hold_state) == 1) send(ApApproachHoldOff);
        if (value_of(nav_hold_state) == 0) send(ApNavHoldOn);
    }
}

// ---- Master off: every lateral and altitude mode of the simulator off, every frame -------------

void modes_off_with_master() {
    if (!master_off()) return;
    host::send_events(1, ApHeadingHoldOff, ApNavHoldOff, ApModesOff, ApApproachHoldOff,
                      ApLateralHoldOff);
}

// ---- Trim: one sound for each 0.04 of trim travel ----------------------------------------------

void sound_trim_travel() {
    float& reference = cell(cockpit::trim_click_ref);
    const double trim = value_of(trim_position);
    if (reference - trim <= -kTrimSoundTravel) {
        sound::play(trim_sound);
        reference = narrow_to_float(trim);
    }
    if (reference - trim >= kTrimSoundTravel) {
        sound::play(trim_sound);
        reference = narrow_to_float(trim);
    }
}

}  // namespace

void run_mode_logic(GaugeHeader& gauge) {
    altitude_target_and_displays(gauge);
    latch_beam();
    measure_vertical_speed();
    supervise_master();
    click_on_changes();
    capture_selected_altitude();
    lateral_modes();
    speed_hold();
    capture_glideslope();
    keep_rnav_in_line();
    modes_off_with_master();
    sound_trim_travel();
}

}  // namespace tavel::autopilot
