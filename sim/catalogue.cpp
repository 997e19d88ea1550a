/*
 * Keeps two tables of numeric ids with a name and a description, one for tokens and one for
 * events, and translates both ways between ids and names. Text goes through parse_id to an id; an
 * id goes through by_id to its row, from which come the bare name or a printable label. The public
 * functions come in pairs that differ only in the table they hand to these shared helpers, so a
 * new row is at once known to parsing, naming and labelling. The tables are built on first use and
 * stay unchanged afterwards.
 */
#include "sim/catalogue.h"


#include "sim/json.h"
#include "sim/numbers.h"

namespace sim {

// Each row is an id, the name that parse_token accepts and a description. Units and scales are
// given in the description alone; nothing here converts a value, so a reader of the token must do
// it. For mach, stored x 20480, a raw 16384 means Mach 0.8; for engine1_speed, where 16384 is 100
// percent, a raw 8192 means 50 percent. Similar quantities can differ in unit: airspeed is in
// knots but ground_speed in metres per second, and altitude is in feet but radio_altitude in
// metres.
const std::vector<CatalogueName>& token_names() {
    // A static inside the function is built on the first call, once even if several threads arrive
    // together, so code that runs during static initialisation elsewhere can already use the
    // table. Rows are grouped by subject and not sorted by id, which is why lookups scan from the
    // front and a binary search would miss rows. If two rows shared an id or a name, the earlier
    // one would win.
    static const std::vector<CatalogueName> names = {
        // Radios and navigation receivers.
        {0x17, "com1_active", "COM1 active frequency, packed decimal without the leading 1"},
        {0x269, "com1_standby", "COM1 standby frequency, packed decimal"},
        {0x366, "com2_active", "COM2 active frequency, packed decimal"},
        {0x367, "com2_standby", "COM2 standby frequency, packed decimal"},
        {0x10, "adf1_frequency", "ADF frequency: packed hundreds, tens and units in the low 12 bits"},
        {0x12, "adf1_frequency_extra", "ADF frequency: thousands from bit 8 up, tenths in the low byte"},
        {0x14, "adf1_signal", "ADF signal, 10 or more received"},
        {0x27, "adf1_bearing", "ADF relative bearing, degrees"},
        {0x28, "nav1_deviation", "first receiver's course deviation"},
        {0x29, "nav1_glideslope", "first receiver's glideslope deviation"},
        {0x2B, "nav1_to_from", "first receiver's TO/FROM bits (bit 0 TO, bit 1 FROM)"},
        {0x2C, "nav1_glideslope_shown", "first receiver's glideslope pointer enable, 1 shown"},
        {0x2D, "nav1_course", "first receiver's selected course, degrees"},
        {0x2E, "nav1_flags", "first receiver's flags, bit 7 set on a localizer"},
        {0x31, "nav1_signal", "first receiver's signal strength"},
        {0x226, "nav1_bearing", "first receiver's relative bearing, degrees"},
        {0x32, "nav2_deviation", "second receiver's course deviation"},
        {0x372, "nav2_glideslope", "second receiver's glideslope deviation"},
        {0x34, "nav2_to_from", "second receiver's TO/FROM bits"},
        {0x35, "nav2_glideslope_shown", "second receiver's glideslope pointer enable"},
        {0x36, "nav2_course", "second receiver's selected course, degrees"},
        {0x37, "nav2_flags", "second receiver's flags"},
        {0x3A, "nav2_signal", "second receiver's signal strength"},
        {0x3B, "nav2_bearing", "second receiver's relative bearing, degrees"},
        {0x162, "marker_beacon", "marker beacon received: 0 none, 1 to 3 the beacon"},
        {0x19, "adf1_bearing_182", "ADF bearing from the station, 182 units a degree"},
        {0x1F, "dme1_distance", "DME 1 distance, nautical miles; negative: none"},
        {0x23, "dme2_distance", "DME 2 distance, nautical miles; negative: none"},
        {0xA200, "adf2_active", "second ADF (adf2mod): 1 while activated"},
        {0xA201, "adf2_frequency", "second ADF (adf2mod): tuned, tenths of a kHz"},
        {0xA202, "adf2_signal", "second ADF (adf2mod): signal, above 0 received"},
        {0xA203, "adf2_bearing", "second ADF (adf2mod): relative bearing, degrees"},
        {0xA204, "adf2_distance", "second ADF (adf2mod): distance to the station, nm"},
        {0xA210, "nav1_frequency", "first receiver tuned, packed MHz without the leading 1"},
        {0xA211, "nav2_frequency", "second receiver tuned, packed MHz without the leading 1"},
        {0xA220, "position_east", "aircraft position, nm east of the runway threshold"},
        {0xA221, "position_north", "aircraft position, nm north of the runway threshold"},
        {0x6B, "heading_marker", "heading marker, degrees"},
        // Flight.
        {0x3D, "airspeed", "indicated airspeed, knots"},
        {0x40, "mach", "Mach number x 20480"},
        {0x41, "vertical_speed", "vertical speed, metres per second x 256"},
        {0x4A, "altitude", "altitude, feet"},
        {0x4B, "altimeter_setting", "altimeter setting, hectopascals"},
        {0x266, "radio_altitude", "radio altitude, metres"},
        {0x51, "heading", "heading, degrees"},
        {0x56, "aircraft_heading", "aircraft heading the air temperature gauge takes the wind from"},
        {0x4E, "pitch", "pitch attitude, degrees"},
        {0x50, "bank", "bank: the value the TURN knob's roll command drives"},
        {0x45, "inclinometer", "inclinometer ball"},
        {0x46, "turn_rate", "turn pointer"},
        {0x340, "ground_speed", "ground speed, metres per second"},
        {0x155, "static_air_temperature", "static air temperature, degrees C"},
        {0x157, "wind_speed", "wind speed, knots"},
        {0x158, "wind_direction", "wind direction, degrees"},
        {0x351, "localizer_deviation", "localizer deviation, normalised"},
        {0x352, "glideslope_normalised", "glideslope deviation, plus or minus 1 at full scale"},
        {0x353, "localizer_valid", "localizer valid: 0 invalid"},
        {0x357, "roll_command_heading", "heading the roll command steers to, degrees"},
        // Autopilot.
        {0x67, "autopilot_master", "autopilot master: 1 engaged, 0 off"},
        {0x69, "autopilot_nav_hold", "autopilot nav hold, 1 on"},
        {0x6A, "autopilot_heading_hold", "autopilot heading hold, 1 on"},
        {0x70, "autopilot_approach_hold", "autopilot approach hold, 1 on"},
        {0x350, "rnav_state", "R NAV state, switched by event 0x10347"},
        {0x3C, "simulator_state", "a simulator on/off state the autopilot panel watches"},
        {0x26, "autopilot_click_watch", "a value whose changes click on the autopilot panel"},
        {0x7B, "throttle_state", "the on/off state the THROTTLE warning watches"},
        {0x38B, "alert_light_dimming", "the altitude alert light is dark from 30 up"},
        // Engines, trim, gear and the rest.
        {0x54, "adi_heading", "heading the attitude director reads, degrees"},
        {0x319, "fd_pitch_bar_source", "the flight director's pitch bar source the attitude director reads"},
        {0x80, "thrust_levers_back", "thrust levers at idle, as the annunciator reads it"},
        {0x145, "speed_brake_lever", "speed brake lever position"},
        {0x148, "speed_brake_position", "speed brake position"},
        {0x230, "recorder_power_left", "left flight recorder power"},
        {0x23A, "recorder_power_right", "right flight recorder power"},
        {0x233, "starter_valve_left", "left engine starter valve open"},
        {0x23D, "starter_valve_right", "right engine starter valve open"},
        {0x30E, "elevator_trim", "elevator trim position"},
        {0x310, "spoiler_handle", "spoiler handle position"},
        {0x364, "doors_open", "doors open, 1 while a door is open"},
        {0x88, "engine1_speed", "left engine speed, 16384 = 100 percent"},
        {0xAB, "engine2_speed", "right engine speed, 16384 = 100 percent"},
        {0x87, "radio_power_left", "radio indicator power input: left generator, percent"},
        {0xAA, "radio_power_right", "radio indicator power input: right generator, percent"},
        {0x272, "engine1_n1", "left engine N1, percent"},
        {0x285, "engine2_n1", "right engine N1, percent"},
        {0x273, "engine1_n2", "left engine N2, percent"},
        {0x286, "engine2_n2", "right engine N2, percent"},
        {0x90, "engine1_exhaust_temperature", "left exhaust temperature, 16383/600 a degree C"},
        {0xB3, "engine2_exhaust_temperature", "right exhaust temperature, 16383/600 a degree C"},
        {0x94, "engine1_oil_pressure_input", "left oil pressure input, 163.83 a PSI"},
        {0xB7, "engine2_oil_pressure_input", "right oil pressure input, 163.83 a PSI"},
        {0x8A, "engine1_thrust_lever", "left thrust lever, 0 idle to 100 full"},
        {0xAD, "engine2_thrust_lever", "right thrust lever, 0 idle to 100 full"},
        {0x8C, "engine1_fuel_lever", "left fuel lever, 1 run, 0 cut off"},
        {0xAF, "engine2_fuel_lever", "right fuel lever, 1 run, 0 cut off"},
        {0x2, "altitude_input", "altitude input, feet x 77.825, for the thrust rating panel"},
        {0x271, "engine1_oil_pressure", "left engine oil pressure"},
        {0x284, "engine2_oil_pressure", "right engine oil pressure"},
        {0x03, "oil_quantity_input", "oil quantity input: above 7 shows the full tank"},
        {0x15E, "ram_air_temperature", "ram-air temperature / 256 (the EPR term is 256 x its value)"},
        {0x373, "engine1_anti_ice", "left engine anti-ice, 1 on"},
        {0x374, "engine2_anti_ice", "right engine anti-ice, 1 on"},
        {0x389, "wing_anti_ice", "wing anti-ice, 0 or 1"},
        {0xD, "pitot_heat", "pitot heat, 0 or below off"},
        {0x16C, "instrument_power", "instrument power, 0 off"},
        {0x13E, "pitch_trim", "pitch trim position, -16383 to 16383"},
        {0x30F, "trim_position", "trim position the autopilot panel's trim sound follows"},
        {0x14B, "gear_handle", "gear handle: 0 up, above 0 down"},
        {0x14C, "gear_position", "gear position: 0 up to 16383 down and locked"},
        {0x143, "parking_brake", "parking brake"},
        {0x26C, "logo_lights", "logo lights on, 0 or 1"},
        {0x4, "clock_minutes", "minutes of the time of day, the clocks' minute hands"},
        {0x7, "time_minutes", "minutes of the time of day, the clocks' logic"},
        {0x6, "clock_hours", "hours of the time of day, 0 to 23"},
    };
    // Handing out a reference avoids copying the table, and lets by_id return pointers into it
    // that outlive the call.
    return names;
}

// Events have the same row layout as tokens but a table of their own, so an id or name is looked
// up only among its own kind. Some events step a value, such as com1_fraction_up with one 25 kHz
// channel, four of which make 100 kHz; others carry the value to set. The scale is again only
// described: roll_command is 10168 for 0.5, so 0.25 is 5084. The ADF frequency has two set events
// split at 1000 kHz: 999 belongs to adf_set, 1000 to adf_set_high.
const std::vector<CatalogueName>& event_names() {
    // Built separately from the token table, on the first event lookup. The token row rnav_state
    // refers to 0x10347 by number, so changing that id here means changing its description too.
    static const std::vector<CatalogueName> names = {
        {0x10065, "com1_whole_up", "COM1 standby one megahertz up"},
        {0x10064, "com1_whole_down", "COM1 standby one megahertz down"},
        {0x10067, "com1_fraction_up", "COM1 standby one 25 kHz channel up"},
        {0x10066, "com1_fraction_down", "COM1 standby one 25 kHz channel down"},
        {0x10344, "com1_swap", "COM1 active and standby swapped"},
        {0x10385, "com2_whole_up", "COM2 standby one megahertz up"},
        {0x10384, "com2_whole_down", "COM2 standby one megahertz down"},
        {0x10388, "com2_fraction_up", "COM2 standby one 25 kHz channel up"},
        {0x10386, "com2_fraction_down", "COM2 standby one 25 kHz channel down"},
        {0x1038C, "com2_swap", "COM2 active and standby swapped"},
        {0x10070, "adf_hundreds_up", "ADF hundreds up"},
        {0x10082, "adf_hundreds_down", "ADF hundreds down"},
        {0x10071, "adf_tens_up", "ADF tens up"},
        {0x10083, "adf_tens_down", "ADF tens down"},
        {0x10072, "adf_units_up", "ADF units up"},
        {0x10084, "adf_units_down", "ADF units down"},
        {0x1024A, "adf_set", "ADF frequency set, packed decimal (below 1000 kHz)"},
        {0x1024B, "adf_set_high", "ADF frequency set, packed decimal (1000 kHz and up)"},
        {0x101FA, "heading_marker_set", "heading marker set, degrees"},
        {0x10157, "heading_marker_up", "heading marker up"},
        {0x10158, "heading_marker_down", "heading marker down"},
        {0x100B4, "nav1_course_set", "first course set, degrees"},
        {0x100B5, "nav2_course_set", "second course set, degrees"},
        {0x10100, "autopilot_on", "autopilot engaged"},
        {0x100FF, "autopilot_off", "autopilot disengaged"},
        {0x101F4, "autopilot_vs_set", "vertical-speed target, feet per minute"},
        {0x1024C, "autopilot_altitude_set", "altitude target, feet"},
        {0x10243, "autopilot_vs_hold", "after a vertical-speed target"},
        {0x10215, "autopilot_engage_mode", "sent on engaging"},
        {0x10237, "autopilot_altitude_hold", "sent on engaging and by the AUTO/MAN switch"},
        {0x10238, "autopilot_master_off_mode", "sent when the master goes off"},
        {0x1010C, "autopilot_pitch_hold", "pitch selector turned to PITCH HOLD"},
        {0x10114, "autopilot_gp_ext", "pitch selector turned from PITCH HOLD to G/P EXT"},
        {0x1023A, "autopilot_heading_on", "heading hold on"},
        {0x1023B, "autopilot_heading_off", "heading hold off"},
        {0x10113, "autopilot_nav_on", "nav hold on"},
        {0x1011B, "autopilot_nav_off", "nav hold off"},
        {0x1010E, "autopilot_approach_on", "approach hold on"},
        {0x10116, "autopilot_approach_off", "approach hold off"},
        {0x10115, "autopilot_turn_knob_mode", "TURN KNOB mode"},
        {0x10119, "autopilot_turn_knob", "TURN knob turned"},
        {0x10111, "autopilot_turn_knob_centre", "TURN knob centred"},
        {0x1009F, "roll_command", "roll command, +-10168 for +-0.5"},
        {0x10096, "roll_command_reached", "roll command reached"},
        {0x10347, "rnav_toggle", "R NAV state toggled"},
        {0x100AA, "pitch_trim_set", "pitch trim set, signed"},
        {0x102FC, "starter1", "left engine starter turning (sent every frame)"},
        {0x102FD, "starter2", "right engine starter turning (sent every frame)"},
        {0x10348, "logo_lights_toggle", "logo lights toggled"},
        {0x10321, "wing_anti_ice_toggle", "wing anti-ice toggled"},
        {0x10355, "doors_toggle", "the annunciator's DOORS area pressed"},
    };
    return names;
}

namespace {

// Returns a pointer to the row inside the caller's table, not a copy, so the table must outlive
// the result. Both tables here are statics and do; a temporary vector would leave the pointer
// dangling.
const CatalogueName* by_id(const std::vector<CatalogueName>& names, uint32_t id) {
    for (const CatalogueName& n : names) {
        if (n.id == id) return &n;
    }
    // Null is how an unknown id is reported, and the callers below each test for it before reading
    // the name.
    return nullptr;
}

// Accepts either a number or a catalogue name, and decides by the first character alone. The table
// matters only for names.
bool parse_id(const std::vector<CatalogueName>& names, const std::string& text, uint32_t* out) {
    if (text.empty()) return false;
    // A leading digit commits the word to parse_uint, with no second try as a name, so a catalogue
    // name must not start with a digit or it could not be reached. The number is not looked up in
    // the table, which lets callers use ids that have no row.
    if (text[0] >= '0' && text[0] <= '9') return parse_uint(text, out);
    for (const CatalogueName& n : names) {
        // Compares the characters, not the pointers, and needs the whole name in the same case:
        // "Mach" and "nav1" find nothing, while "mach" gives 0x40.
        if (text == n.name) {
            *out = n.id;
            return true;
        }
    }
    // An unknown name leaves the output untouched, so a caller must look at the result before
    // using the id.
    return false;
}

// Always puts the number first and adds the name when there is one, so an id without a row can
// still be printed. For token 0x51 the text is the number as hex writes it, a space and "heading";
// for an id missing from the table it is the number alone.
std::string label(const std::vector<CatalogueName>& names, uint32_t id) {
    const CatalogueName* n = by_id(names, id);
    return n ? hex(id) + " " + n->name : hex(id);
}

}  // namespace

// Gives null for an id without a row, so the result must be tested before it goes into a
// std::string or a print call. The text belongs to the catalogue and must not be freed.
const char* token_name(uint32_t token) {
    const CatalogueName* n = by_id(token_names(), token);
    return n ? n->name : nullptr;
}

// Searches the event rows only: 0x10344 gives "com1_swap", while the token id 0x51 gives null here
// although token_name knows it.
const char* event_name(uint32_t id) {
    const CatalogueName* n = by_id(event_names(), id);
    return n ? n->name : nullptr;
}

// "heading" yields 0x51 and "heading_marker" 0x6B, but "heading_marker_up" fails, since that name
// is an event.
bool parse_token(const std::string& text, uint32_t* token) {
    return parse_id(token_names(), text, token);
}

// The same "heading_marker_up" yields 0x10157 here. Only names are tied to the event table; a
// number that is really a token's id is not noticed.
bool parse_event(const std::string& text, uint32_t* id) {
    return parse_id(event_names(), text, id);
}

// Needs no null test, unlike token_name, because an unknown id still produces text.
std::string token_label(uint32_t token) { return label(token_names(), token); }
// The label does not say which table it came from, so a message that mixes tokens and events has
// to say so itself.
std::string event_label(uint32_t id) { return label(event_names(), id); }

}  // namespace sim
