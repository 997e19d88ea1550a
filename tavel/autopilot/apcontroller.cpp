// The autopilot controller panel apcontroller: PITCH SELECTOR, vertical-speed thumbwheel with
// ALT HOLD, TURN knob, HDG SEL, servo lever, NAV SELECTOR, and the altitude preselect with its
// FAIL light, AUTO/MAN switch, altitude and BARO windows. The controls set the panel's cells
// and send the events that take effect at once; the mode logic does the rest every frame.
#include "tavel/autopilot/apcontroller.h"

#include "gauge_model/numbers.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"
#include "tavel/state/shared_values.h"

namespace tavel::autopilot {

using cockpit::cell;

// A ModuleVar holds the value of its last refresh, so code that reads one refreshes it first.
// pitch_selector_down, for instance, refreshes altitude, master and airspeed before its branches
// look at them.
ModuleVar vertical_speed = token_source(0x41);
ModuleVar master = token_source(0x67);
ModuleVar airspeed = token_source(0x3D);
ModuleVar altitude = token_source(0x4A);
ModuleVar display_switch = token_source(0x3C);
ModuleVar altimeter_setting = token_source(0x4B);
ModuleVar nav_signal = token_source(0x31);
ModuleVar course_deviation = token_source(0x28);
ModuleVar glideslope_deviation = token_source(0x29);
ModuleVar nav_flags = token_source(0x2E);
ModuleVar roll_value = token_source(0x50);
ModuleVar nav_hold_state = token_source(0x69);
ModuleVar heading_hold_state = token_source(0x6A);
ModuleVar approach_hold_state = token_source(0x70);
ModuleVar rnav_state = token_source(0x350);
ModuleVar watched_value = token_source(0x26);
ModuleVar trim_position = token_source(0x30F);

// 0 with the knob centred, 1 after a step up, 2 after a step down. It records the last step and
// not the side the knob is on: three steps up and one down leave the knob at +2 and this at 2.
int32_t turn_knob_direction = 0;
// The value 1 makes fail_light blink; with anything else the light stays dark.
int32_t fail_flash_request = 0;
// While this is 1 and the master is on, the thumbwheel drawing shows the actual climb in place of
// the selected one. Rolling the wheel, ALT HOLD and switching to AUTO set it back to 0.
int32_t show_actual_vs = 0;
int32_t nav_beam_latch = 0;

SoundSlot selector_sound = {.file = "Sound\\tavelapcbutts.wav"};
SoundSlot click_sound = {.file = "Sound\\zk_click.wav"};
SoundSlot trim_sound = {.file = "Sound\\TAVEL_TRIM_SOUND.wav"};

// The token reads in units of 1/1.30048 foot per minute.
constexpr double kVerticalSpeedUnitsPerFpm = 1.30048;

// Refreshes the climb, converts it to feet per minute and leaves it in a cell as well as returning
// it. A raw reading of 1300.48 gives 1000. The selector handlers ignore the result and read the
// cell, so this call has to come before they do.
double take_vertical_speed() {
    host::refresh_var(vertical_speed);
    cell(cockpit::vertical_speed_fpm) =
        narrow_to_float(value_of(vertical_speed) / kVerticalSpeedUnitsPerFpm);
    return cell(cockpit::vertical_speed_fpm);
}

namespace {

constexpr float kTurnKnobStop = 32;
// This limit and the next are the same altitude in two units: 50000 feet / 100 = 500 hundreds.
// Change them together, or the altitude in feet and the one in hundreds part company near the top.
constexpr float kAltitudeCeilingFt = 50000;
constexpr float kPreselectHundredsMax = 500;
constexpr float kBaroLowest = 847, kBaroHighest = 1185;
constexpr float kHoldoffFrames = 75;
constexpr double kWheelStop = 7;

// The event carries a whole number, so the fraction is dropped: 1250.7 goes out as 1250. The
// master is not tested here; callers that must not send with the autopilot off test it themselves.
void send_vs_target() {
    send(ApVerticalSpeedSet, truncate_to_int32(cell(cockpit::vs_target_fpm)));
}

// ---- PITCH SELECTOR -------------------------------------------------------------------------

int32_t GAUGE_CALL pitch_selector_up(void*, uint32_t) {
    // One click moves one position, from MACH HOLD through IAS HOLD, VERT SPEED and GP EXT to
    // PITCH HOLD. The else-if chain matters because pitch refers to the cell itself: with separate
    // ifs, the position just written would match the next test and one click would run on to the
    // end. At PITCH HOLD no branch matches and only the sound is played.
    float& pitch = cell(cockpit::pitch_selector);
    take_vertical_speed();
    host::refresh_all(master, airspeed);
    const float climb = cell(cockpit::vertical_speed_fpm);
    if (pitch == kMachHold) {
        // MACH HOLD to IAS HOLD: the airspeed now is the one to hold.
        pitch = kIasHold;
        cell(cockpit::ias_hold_ref_kt) = narrow_to_float(value_of(airspeed));
        cell(cockpit::ias_hold_base_vs_fpm) = climb;
        cell(cockpit::ias_hold_vs_cmd_fpm) = climb;
        if (master_on()) send_vs_target();
    } else if (pitch == kIasHold) {
        pitch = kVertSpeed;
        // Entering VERT SPEED takes the climb of this moment as the target, so the mode starts
        // from what the aircraft is already doing. Climbing at 800 feet per minute, the target
        // becomes 800.
        cell(cockpit::vs_target_fpm) = climb;
        if (master_on()) send_vs_target();
    } else if (pitch == kVertSpeed) {
        pitch = kGpExt;
    } else if (pitch == kGpExt) {
        pitch = kPitchHold;
        send(ApPitchHoldOn);
    }
    sound::play(selector_sound);
    return 0;
}

int32_t GAUGE_CALL pitch_selector_down(void*, uint32_t) {
    // The same positions in the opposite order, again one for each click. The two climb cells of
    // IAS HOLD are written before the branches, so they take the present climb on any click, also
    // when the selector moves elsewhere or already stands at MACH HOLD.
    float& pitch = cell(cockpit::pitch_selector);
    take_vertical_speed();
    host::refresh_all(altitude, master, airspeed);
    const float climb = cell(cockpit::vertical_speed_fpm);
    cell(cockpit::ias_hold_base_vs_fpm) = climb;
    cell(cockpit::ias_hold_vs_cmd_fpm) = climb;
    if (pitch == kPitchHold) {
        pitch = kGpExt;
        send(ApPitchHoldOff);
    } else if (pitch == kGpExt) {
        pitch = kVertSpeed;
        cell(cockpit::vs_target_fpm) = climb;
        if (master_on()) send_vs_target();
        send(ApVerticalSpeedHold);
    } else if (pitch == kVertSpeed) {
        pitch = kIasHold;
        cell(cockpit::ias_hold_ref_kt) = narrow_to_float(value_of(airspeed));
        if (master_on()) send_vs_target();
        send(ApVerticalSpeedHold);
    } else if (pitch == kIasHold) {
        // MACH HOLD takes over the climb only at cruise levels.
        pitch = kMachHold;
        // The selector moves to MACH HOLD at any altitude; the test decides only whether events go
        // out. At 29,999 feet nothing is sent, at 30,000 feet with the master on both events are.
        if (master_on() && value_of(altitude) >= 30000) {
            send_vs_target();
            send(ApVerticalSpeedHold);
        }
    }
    sound::play(selector_sound);
    return 0;
}

// ---- NAV SELECTOR: five positions, a sound on every click, also at the stops ------------------

int32_t GAUGE_CALL nav_selector_up(void*, uint32_t) {
    float& nav = cell(cockpit::nav_selector);
    // The cell is also the picture number that nav_selector_icon returns, so the stops here and in
    // nav_selector_down keep it within the five pictures of the knob.
    if (nav < kManGp) nav = nav + 1;
    sound::play(selector_sound);
    return 0;
}

int32_t GAUGE_CALL nav_selector_down(void*, uint32_t) {
    float& nav = cell(cockpit::nav_selector);
    if (nav > kRnav) nav = nav - 1;
    sound::play(selector_sound);
    return 0;
}

// ---- Thumbwheel and ALT HOLD: both put the pitch mode to VERT SPEED ------------------------

void to_vert_speed_with_sound() {
    // The comparison has to come before the assignment: once the cell holds VERT SPEED the two are
    // equal and the sound would never play. Rolling the wheel in VERT SPEED is therefore silent.
    if (cell(cockpit::pitch_selector) != kVertSpeed) sound::play(selector_sound);
    cell(cockpit::pitch_selector) = kVertSpeed;
}

void roll_thumbwheel(float by_fpm) {
    host::refresh_var(vertical_speed);
    // The target adds up over repeated calls: from 0, three steps up give 300. It has no stop of
    // its own; the limit of 7 thousand applies to the drawn wheel, so a target of 7300 is sent as
    // 7300 while the wheel stands at 7.
    cell(cockpit::vs_target_fpm) += by_fpm;
    to_vert_speed_with_sound();
    send_vs_target();
    send(ApVerticalSpeedHold);
    send(ApAltitudeTargetSet, 0);
    // Brings the wheel back to the selected climb. If it stayed at 1 with the master on, the
    // drawing would go on following the actual climb and the roll would not be seen.
    show_actual_vs = 0;
}

int32_t GAUGE_CALL thumbwheel_descend(void*, uint32_t) {
    roll_thumbwheel(-100);
    return 0;
}

int32_t GAUGE_CALL thumbwheel_climb(void*, uint32_t) {
    roll_thumbwheel(+100);
    return 0;
}

int32_t GAUGE_CALL alt_hold_button(void*, uint32_t) {
    // ALT HOLD is vertical-speed hold with a target of zero. The cell is cleared as well as the
    // event sent, so that the wheel drawing and later 100-foot steps start from 0 and not from the
    // old climb.
    cell(cockpit::vs_target_fpm) = 0;
    to_vert_speed_with_sound();
    send(ApVerticalSpeedSet, 0);
    send(ApVerticalSpeedHold);
    show_actual_vs = 0;
    return 0;
}

// ---- Servo lever: it moves only with the TURN knob in its centre detent --------------------

int32_t GAUGE_CALL servos_engage(void*, uint32_t) {
    take_vertical_speed();
    host::refresh_var(master);
    // The present climb becomes the target before the knob is tested, so this happens, like the
    // sound at the end, even when the lever is refused because the knob is off centre.
    cell(cockpit::vs_target_fpm) = cell(cockpit::vertical_speed_fpm);
    if (cell(cockpit::turn_knob) == 0) {
        // The autopilot takes over holding the climb it finds, wings on the TURN knob.
        cell(cockpit::ap_servos_engaged) = 1;
        send(ApMasterOn);
        send(ApVerticalSpeedSet, truncate_to_int32(cell(cockpit::vertical_speed_fpm)));
        send(ApAltitudeTargetSet, 0);
        send(ApVerticalSpeedHold);
        send(ApEngageModes);
        cell(cockpit::pitch_selector) = kVertSpeed;
        cell(cockpit::nav_selector) = kTurnKnobMode;
        cell(cockpit::hdg_sel_on) = 0;
        send(ApAltitudeModeSync);
    }
    sound::play(selector_sound);
    return 0;
}

int32_t GAUGE_CALL servos_disengage(void*, uint32_t) {
    // With the knob off centre nothing changes and just the sound is heard. Otherwise the panel
    // goes back to VERT SPEED and the TURN knob position, with HDG SEL and AUTO off, so none of
    // these is still selected at the next engagement. The altitude preselect keeps its altitude.
    if (cell(cockpit::turn_knob) == 0) {
        cell(cockpit::ap_servos_engaged) = 0;
        cell(cockpit::loc_tracking) = 0;
        cell(cockpit::hdg_sel_on) = 0;
        cell(cockpit::nav_selector) = kTurnKnobMode;
        cell(cockpit::alt_preselect_auto) = 0;
        cell(cockpit::pitch_selector) = kVertSpeed;
        send(ApMasterOff);
    }
    sound::play(selector_sound);
    return 0;
}

// ---- HDG SEL and the TURN knob ---------------------------------------------------------------

int32_t GAUGE_CALL hdg_sel_switch(void*, uint32_t) {
    // The refusals below return before the click sound, so a refused press is silent. With the
    // master off the press also clears the switch, which leaves it off if it was still on from
    // before.
    float& hdg = cell(cockpit::hdg_sel_on);
    if (cell(cockpit::nav_selector) < 1) return 0;  // R NAV flies its own headings
    if (master_off()) {
        hdg = 0;
        return 0;
    }
    // This tests the last step and not the position. One step up and one down bring the knob back
    // to 0 but leave the direction at 2, so HDG SEL stays refused until the centre area is
    // clicked, while the servo lever, which tests the position, would move.
    if (turn_knob_direction != 0) return 0;  // the knob has the wings
    if (hdg == 0) {
        hdg = 1;
        send(ApHeadingHoldOn);
    } else if (hdg == 1) {
        hdg = 0;
        send(ApHeadingHoldOff);
    }
    sound::play(click_sound);
    return 0;
}

void turn_knob_by(float step, int32_t direction) {
    if (cell(cockpit::hdg_sel_on) != 0) sound::play(click_sound);
    turn_knob_direction = direction;
    send(ApTurnKnobTurned);
    send(ApHeadingHoldOff);
    // The step is added first and then held within the stops: at 32 a further step up makes 33 and
    // is cut back to 32. The events above have gone out by then, also at a stop. Both cells get
    // the same limited value.
    float command = cell(cockpit::turn_knob) + step;
    if (command > kTurnKnobStop) command = kTurnKnobStop;
    if (command < -kTurnKnobStop) command = -kTurnKnobStop;
    cell(cockpit::turn_knob_cmd) = command;
    cell(cockpit::turn_knob) = command;
}

int32_t GAUGE_CALL turn_knob_up(void*, uint32_t) {
    turn_knob_by(+1, 1);
    return 0;
}

int32_t GAUGE_CALL turn_knob_down(void*, uint32_t) {
    turn_knob_by(-1, 2);
    return 0;
}

int32_t GAUGE_CALL turn_knob_centre(void*, uint32_t) {
    // Besides zeroing the knob this clears the direction, which stepping the knob back to 0 does
    // not do. That is what lets hdg_sel_switch work again.
    turn_knob_direction = 0;
    cell(cockpit::turn_knob) = 0;
    cell(cockpit::turn_knob_cmd) = 0;
    send(ApTurnKnobCentred);
    return 0;
}

// ---- Altitude preselect ----------------------------------------------------------------------

// ALT INCR: the right button steps 100 feet, the left 1000; a held button's repeat keeps the
// step of the click that started it. Refused while AUTO flies the preselect or it is locked.
void step_preselect_altitude(uint32_t mouse_flags, float sign) {
    if (cell(cockpit::alt_preselect_auto) == 1 || cell(cockpit::alt_preselect_locked) > 0) return;
    float& step = cell(cockpit::alt_preselect_step_ft);
    if (mouse_flags == MouseRight) step = 100;
    if (mouse_flags == MouseLeft) step = 1000;
    float& feet = cell(cockpit::alt_preselect_ft);
    feet += sign * step;
    if (feet < 0) feet = 0;
    // An altitude past a limit lands on the limit. A 1000-foot step up from 49,500 makes 50,500
    // and is stored as 50,000; one down from 400 is stored as 0. The next step counts from there,
    // so the earlier hundreds are gone.
    if (feet > kAltitudeCeilingFt) feet = kAltitudeCeilingFt;
    float hundreds = feet / 100;
    if (hundreds < 0) hundreds = 0;
    if (hundreds > kPreselectHundredsMax) hundreds = kPreselectHundredsMax;
    cell(cockpit::alt_preselect_hundreds) = hundreds;
    // The alert lights compare the altitude with this cell, which is in feet, so they must get
    // feet and not hundreds. It changes on the same step as the preselect, keeping lights and
    // panel on one target.
    cockpit::alerter_target_ft = feet;
    // Reloaded on every accepted step, so while the button is held and repeating the count starts
    // over from 75 each time.
    cell(cockpit::alt_capture_holdoff) = kHoldoffFrames;
}

int32_t GAUGE_CALL altitude_down(void*, uint32_t mouse_flags) {
    step_preselect_altitude(mouse_flags, -1);
    return 0;
}

int32_t GAUGE_CALL altitude_up(void*, uint32_t mouse_flags) {
    step_preselect_altitude(mouse_flags, +1);
    return 0;
}

// The ALT button unlocks the preselect for a new altitude and forgets the last capture.
int32_t GAUGE_CALL alt_button(void*, uint32_t) {
    // This clears both conditions that make step_preselect_altitude return early, AUTO and the
    // lock. Clearing the capture also makes the alert lights drop their acknowledgement on their
    // next frame and treat the target as one still to be reached.
    cell(cockpit::alt_preselect_auto) = 0;
    cockpit::alt_captured = 0;
    cell(cockpit::alt_preselect_locked) = 0;
    cell(cockpit::alt_capture_holdoff) = kHoldoffFrames;
    sound::play(click_sound);
    return 0;
}

int32_t GAUGE_CALL baro_down(void*, uint32_t) {
    // The setting moves by 1 and stops at the limit: at 847 a step down makes 846 and is put back
    // to 847. The window digits read preselect_baro_display and not this cell, so a click shows
    // once that cell has followed.
    float& baro = cell(cockpit::preselect_baro_hpa);
    baro -= 1;
    if (baro < kBaroLowest) baro = kBaroLowest;
    return 0;
}

int32_t GAUGE_CALL baro_up(void*, uint32_t) {
    float& baro = cell(cockpit::preselect_baro_hpa);
    baro += 1;
    if (baro > kBaroHighest) baro = kBaroHighest;
    return 0;
}

// AUTO needs the autopilot master on; MAN is always allowed. The switch's click comes from the
// frame logic, which hears every change of the switch.
int32_t GAUGE_CALL auto_man_switch(void*, uint32_t) {
    float& auto_on = cell(cockpit::alt_preselect_auto);
    // AUTO is refused without the master, but the second branch has no such test, so the switch
    // can be returned to MAN at any time. The else keeps one press from switching on and straight
    // off again.
    if (auto_on == 0 && master_on()) {
        auto_on = 1;
        send(ApAltitudeTargetSet, 0);
        send(ApAltitudeModeSync);
        show_actual_vs = 0;
    } else if (auto_on == 1) {
        auto_on = 0;
        send(ApAltitudeTargetSet, 0);
        send(ApAltitudeModeSync);
    }
    return 0;
}

int32_t GAUGE_CALL fail_light_area(void*, uint32_t) { return 0; }

// ---- Element callbacks -----------------------------------------------------------------------

int32_t baro_shown() { return cell(cockpit::preselect_baro_display); }
int32_t altitude_shown() { return cell(cockpit::alt_preselect_display); }

double GAUGE_CALL baro_units(Element*) { return drum_digit(baro_shown(), 1); }
double GAUGE_CALL baro_tens(Element*) { return drum_digit(baro_shown(), 10); }
double GAUGE_CALL baro_hundreds(Element*) { return drum_digit(baro_shown(), 100); }
// The leading 1 of the BARO window, blank below 1000.
double GAUGE_CALL baro_thousands(Element*) { return baro_shown() >= 1000 ? 1 : -1; }
// Fills the two rightmost altitude digits. The window value is in hundreds of feet, so its units
// and tens of feet are fixed zeros.
double GAUGE_CALL always_zero(Element*) { return 0; }
double GAUGE_CALL altitude_hundreds(Element*) { return drum_digit(altitude_shown(), 1); }
double GAUGE_CALL altitude_thousands(Element*) { return drum_digit(altitude_shown(), 10); }
// Both operands are whole numbers, so the division drops the rest and the drum stands on a full
// digit: 35,000 feet is held as 350 and gives 3.
double GAUGE_CALL altitude_ten_thousands(Element*) { return altitude_shown() / 100; }

// The thumbwheel shows the actual climb, the selected one while VERT SPEED flies it, the actual
// one again after a capture, and the selected one whenever token 0x3C is on.
double GAUGE_CALL thumbwheel(Element*) {
    host::refresh_all(master, display_switch);
    // Each later condition overrides the earlier ones. With the actual climb at 1200, a target of
    // 1500 and VERT SPEED flown by the autopilot, the wheel shows 1.5; with show_actual_vs at 1 it
    // shows 1.2; with the display switch on it shows 1.5 again.
    double shown = cell(cockpit::vertical_speed_kfpm);
    if (cell(cockpit::pitch_selector) == kVertSpeed && master_on()) {
        shown = cell(cockpit::vs_target_fpm) / 1000.0;
    }
    if (master_on() && show_actual_vs == 1) shown = cell(cockpit::vertical_speed_kfpm);
    if (is_on(display_switch)) shown = cell(cockpit::vs_target_fpm) / 1000.0;
    // The stops equal the limits 7 and -7 given to the wheel's drum record, so the two have to be
    // changed together. The limited value is also kept in vs_wheel_position.
    if (shown <= -kWheelStop) shown = -kWheelStop;
    if (shown >= kWheelStop) shown = kWheelStop;
    cell(cockpit::vs_wheel_position) = narrow_to_float(shown);
    return cell(cockpit::vs_wheel_position);
}

// The icon callbacks return their cell directly as a picture number. A cell must therefore stay
// below the state count in its record: two for the switches and the lever, five for the two
// selector knobs.
double GAUGE_CALL auto_man_icon(Element*) { return cell(cockpit::alt_preselect_auto); }
double GAUGE_CALL hdg_sel_icon(Element*) { return cell(cockpit::hdg_sel_on); }
double GAUGE_CALL servo_lever_icon(Element*) { return cell(cockpit::ap_servos_engaged); }
double GAUGE_CALL nav_selector_icon(Element*) { return cell(cockpit::nav_selector); }
double GAUGE_CALL pitch_selector_icon(Element*) { return cell(cockpit::pitch_selector); }

// Lit (0) and dark (-1) on alternate draws while the logic asks for a blink.
double GAUGE_CALL fail_light(Element*) {
    // Returning before flip_phase leaves the phase where it was, so a new request carries on from
    // the last phase and may begin with either the lit or the dark draw. The icon has a single
    // picture, number 0.
    if (fail_flash_request != 1) return -1;
    return flip_phase(cell(cockpit::fail_flash_phase)) == 0 ? 0 : -1;
}

// The sign is reversed because the scale table runs the other way: a knob turned up to +20 is
// looked up as -20, the point (271, 40) left of the centre at x 295, the side of the turn_knob_up
// area. Subtracting from 0.0 gives plain zero at the centre and not negative zero.
double GAUGE_CALL turn_knob_needle(Element*) { return 0.0 - cell(cockpit::turn_knob_cmd); }

// ---- Gauge callback --------------------------------------------------------------------------

void start_up_defaults() {
    cell(cockpit::pitch_selector) = kVertSpeed;
    cell(cockpit::nav_selector) = kTurnKnobMode;
    cell(cockpit::preselect_baro_hpa) = 1013;
    cell(cockpit::alt_preselect_locked) = 1;  // until the ALT button is pressed
}

// The mode logic runs before the elements are drawn, so the callbacks show the cells as it has
// just left them. The mouse handlers change the same cells between frames. A sound slot added to
// the panel needs a line under both attach and detach.
void GAUGE_CALL apcontroller_callback(GaugeHeader* gauge, int32_t service, uint32_t) {
    switch (service) {
        case ServicePreInstall: start_up_defaults(); break;
        case ServicePreDraw: run_mode_logic(*gauge); break;
        case ServiceAttach:
            sound::attach(selector_sound);
            sound::attach(click_sound);
            sound::attach(trim_sound);
            break;
        case ServiceDetach:
            sound::detach(selector_sound);
            sound::detach(click_sound);
            sound::detach(trim_sound);
            break;
        default: break;
    }
}

// ---- Definition records ----------------------------------------------------------------------

constexpr FailureRecord kPanelFailures[] = {{20, 0}, {0, 0}};
constexpr uint32_t kShownOnPanel = 0x4003;
constexpr uint32_t kMoving = 0x3;

// One panel, four BARO digits, six altitude digits, the wheel, six icons and the needle make 19. A
// new element means raising this, adding it to the chain array and renumbering the next() calls
// after it.
constexpr int kChainLength = 19;

// All records of the panel in one object whose members point at one another, so it must stay where
// it was built: a copy would still point into the first one. The numbers are depths in the chain.
// The mouse table has 22 entries for 20 areas and its two end marks.
struct ApControllerRecords {
    Element* root;
    StaticImageElement panel;                 // 0
    MovingImageElement baro_digit[4];         // 1 units .. 4 thousands
    MovingImageElement altitude_digit[6];     // 5 units .. 10 ten-thousands
    MovingImageElement vs_wheel;              // 11
    IconElement auto_man;                     // 12
    IconElement hdg_sel;                      // 13
    IconElement servo_lever;                  // 14
    IconElement nav_knob;                     // 15
    IconElement pitch_knob;                   // 16
    IconElement fail;                         // 17
    NeedleElement turn_knob;                  // 18
    Element* children[kChainLength - 1][2];
    NonlinearityPoint turn_knob_scale[11];
    MouseRect mouse[22];
};

constexpr Element part(ElementKind kind, int32_t bitmap, PixPoint at, uint32_t flags,
                       GaugeHeader& gauge, Element** next) {
    // The children pointer is the address of a row that apcontroller_records fills in later.
    // Everything built here shares one failure list; the panel background is written out
    // separately and has none.
    return Element{.kind = kind,
                   .bitmap_id = bitmap,
                   .position = at,
                   .gauge = &gauge,
                   .children = next,
                   .failures = kPanelFailures,
                   .image_flags = flags};
}

// The last element of the chain: a needle turning about `pivot` of its bitmap.
constexpr Element needle_part(int32_t bitmap, PixPoint at, PixPoint pivot, GaugeHeader& gauge) {
    // The null child list ends the chain, which is why the children array has one row fewer than
    // there are elements.
    Element e = part(KindNeedle, bitmap, at, kShownOnPanel, gauge, nullptr);
    e.reference = pivot;
    return e;
}

// A digit drum or the thumbwheel: moves vertically between two limits.
constexpr MovingImageElement drum(int32_t bitmap, PixPoint at, uint32_t flags,
                                  ElementCallbackFn shows, double first_limit,
                                  double second_limit, GaugeHeader& gauge, Element** next) {
    // Movement is driven on the y axis alone. The first limit may be the larger: the digits run
    // from 9 to 0 and the wheel from 7 to -7, and swapping the two would reverse the travel.
    return MovingImageElement{
        .header = part(KindMovingImage, bitmap, at, flags, gauge, next),
        .y = {.source = kComputed, .callback = on_element(shows), .min = first_limit,
              .max = second_limit},
    };
}

constexpr MovingImageElement digit(int32_t bitmap, PixPoint at, ElementCallbackFn shows,
                                   GaugeHeader& gauge, Element** next) {
    return drum(bitmap, at, kShownOnPanel, shows, 9, 0, gauge, next);
}

constexpr IconElement icon(int32_t bitmap, PixPoint at, uint32_t flags, uint32_t states,
                           ElementCallbackFn shows, GaugeHeader& gauge, Element** next) {
    return IconElement{.header = part(KindIcon, bitmap, at, flags, gauge, next),
                       .source = kComputed,
                       .callback = on_element(shows),
                       .state_count = states};
}

// With MouseRepeat the handler is called again while the button is held, which suits knobs and
// wheels. HDG SEL and AUTO/MAN use the plain left click, since a repeat would switch them back and
// forth. The altitude areas also take the right button because it selects the 100-foot step.
constexpr uint32_t kHeld = MouseLeft | MouseRepeat;
constexpr uint32_t kEitherHeld = MouseLeftOrRight | MouseRepeat;

// self must be the object the result is stored in, because the records keep addresses inside it.
// It has no contents yet while this runs, so only addresses may be taken from it; values go into
// r.
constexpr ApControllerRecords apcontroller_records(ApControllerRecords& self, GaugeHeader& g) {
    auto next = [&self](int depth) { return self.children[depth]; };
    ApControllerRecords r{
        .root = &self.panel.header,
        .panel = {{.kind = KindStaticImage,
                   .bitmap_id = 0x109B,
                   .gauge = &g,
                   .children = next(0),
                   .image_flags = kShownOnPanel}},
        .baro_digit = {digit(0x10B7, {250, 195}, baro_units, g, next(1)),
                       digit(0x10B7, {237, 195}, baro_tens, g, next(2)),
                       digit(0x10B7, {224, 195}, baro_hundreds, g, next(3)),
                       digit(0x10B7, {211, 195}, baro_thousands, g, next(4))},
        .altitude_digit = {digit(0x1064, {163, 195}, always_zero, g, next(5)),
                           digit(0x1064, {149, 195}, always_zero, g, next(6)),
                           digit(0x1064, {135, 195}, altitude_hundreds, g, next(7)),
                           digit(0x1064, {121, 195}, altitude_thousands, g, next(8)),
                           digit(0x1066, {121, 195}, altitude_thousands, g, next(9)),
                           digit(0x1066, {107, 195}, altitude_ten_thousands, g, next(10))},
        .vs_wheel = drum(0x10AB, {196, 37}, kMoving, thumbwheel, 7, -7, g, next(11)),
        .auto_man = icon(0x10A9, {40, 225}, kShownOnPanel, 2, auto_man_icon, g, next(12)),
        .hdg_sel = icon(0x10A9, {366, 24}, kMoving, 2, hdg_sel_icon, g, next(13)),
        .servo_lever = icon(0x10A7, {406, 36}, kMoving, 2, servo_lever_icon, g, next(14)),
        .nav_knob = icon(0x10A2, {479, 35}, kShownOnPanel, 5, nav_selector_icon, g, next(15)),
        .pitch_knob = icon(0x109D, {36, 29}, kShownOnPanel, 5, pitch_selector_icon, g, next(16)),
        .fail = icon(0x10B6, {48, 167}, 0x7, 1, fail_light, g, next(17)),
        .turn_knob = {.header = needle_part(0x109C, {295, 91}, {54, 51}, g),
                      .source = kComputed,
                      .callback = on_element(turn_knob_needle),
                      .point_count = 11,
                      .points = self.turn_knob_scale,
                      .max_degrees_per_frame = 0},
        .children = {},
        .turn_knob_scale = {{245, 82, -80, 0},
                            {271, 40, -20, 0},
                            {277, 36, -15, 0},
                            {283, 33, -10, 0},
                            {289, 33, -5, 0},
                            {295, 33, 0, 0},
                            {301, 33, 5, 0},
                            {307, 33, 10, 0},
                            {313, 36, 15, 0},
                            {319, 40, 20, 0},
                            {349, 82, 80, 0}},
        .mouse = {
            mouse_table_start(),
            mouse_area({34, 174, 25, 25}, CursorPush, kHeld, fail_light_area),
            mouse_area({254, 65, 30, 30}, CursorIncrease, kHeld, turn_knob_up),
            mouse_area({314, 65, 30, 30}, CursorDecrease, kHeld, turn_knob_down),
            mouse_area({285, 65, 25, 25}, CursorPush, kHeld, turn_knob_centre),
            mouse_area({36, 29, 40, 40}, CursorDecrease, kHeld, pitch_selector_down),
            mouse_area({80, 29, 40, 40}, CursorIncrease, kHeld, pitch_selector_up),
            mouse_area({479, 35, 40, 40}, CursorDecrease, kHeld, nav_selector_down),
            mouse_area({521, 35, 40, 40}, CursorIncrease, kHeld, nav_selector_up),
            mouse_area({406, 36, 50, 50}, CursorIncrease, MouseLeft, servos_engage),
            mouse_area({406, 88, 50, 50}, CursorDecrease, MouseLeft, servos_disengage),
            mouse_area({202, 75, 15, 15}, CursorPush, MouseLeft, alt_hold_button),
            mouse_area({195, 35, 20, 20}, CursorDecrease, kHeld, thumbwheel_descend),
            mouse_area({195, 115, 20, 20}, CursorIncrease, kHeld, thumbwheel_climb),
            mouse_area({366, 24, 30, 30}, CursorPush, MouseLeft, hdg_sel_switch),
            mouse_area({87, 247, 45, 30}, CursorDecrease, kEitherHeld, altitude_down),
            mouse_area({164, 247, 45, 30}, CursorIncrease, kEitherHeld, altitude_up),
            mouse_area({35, 225, 30, 30}, CursorPush, MouseLeft, auto_man_switch),
            mouse_area({203, 242, 30, 30}, CursorDecrease, kHeld, baro_down),
            mouse_area({252, 242, 30, 30}, CursorIncrease, kHeld, baro_up),
            mouse_area({139, 249, 10, 10}, CursorPush, kHeld, alt_button),
            mouse_table_end(),
        },
    };
    // Each element's one child is the element one depth further down.
    Element* chain[kChainLength] = {
        &self.panel.header,          &self.baro_digit[0].header,     &self.baro_digit[1].header,
        &self.baro_digit[2].header,  &self.baro_digit[3].header,     &self.altitude_digit[0].header,
        &self.altitude_digit[1].header, &self.altitude_digit[2].header,
        &self.altitude_digit[3].header, &self.altitude_digit[4].header,
        &self.altitude_digit[5].header, &self.vs_wheel.header,      &self.auto_man.header,
        &self.hdg_sel.header,        &self.servo_lever.header,       &self.nav_knob.header,
        &self.pitch_knob.header,     &self.fail.header,              &self.turn_knob.header,
    };
    // Fills the rows whose addresses the elements already hold. Row 0 gets the first BARO digit,
    // row 17 the TURN knob, and a null closes each row. The chain order has to match the next()
    // numbers, or an element would lead to the wrong child, possibly to itself.
    for (int depth = 0; depth + 1 < kChainLength; ++depth) {
        r.children[depth][0] = chain[depth + 1];
        r.children[depth][1] = nullptr;
    }
    return r;
}

extern ApControllerRecords records;
// constinit makes the build fail if the records cannot be worked out at compile time, so the
// pointers are in place before any start-up code runs.
constinit ApControllerRecords records = apcontroller_records(records, apcontroller);

}  // namespace
}  // namespace tavel::autopilot

namespace tavel {

// The header and the records refer to each other: the header takes the address of the root pointer
// and the mouse table, and the elements hold the address of this header.
GaugeHeader apcontroller =
    gauge_800("apcontroller", 100, &autopilot::records.root, autopilot::records.mouse, autopilot::apcontroller_callback);

}  // namespace tavel
