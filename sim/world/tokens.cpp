// The simulation variables the stand-in world knows. Tokens not listed read as the double 0
// until a scenario sets them.
#include "sim/world/world.h"

namespace sim {

// Each row gives a token, how its value is stored, its starting value and its unit. The World
// constructor walks the rows in order and writes type and start into the token's slot, so where a
// token has two rows the last one wins. 0x2B and 0x6B are each listed twice, and the two rows must
// keep the same type and start. Tokens below 0x400 or from 0xA200 to 0xA2FF land in the fixed
// table; a row outside those ranges would go to the map that sparse_slot fills.
const std::vector<TokenInfo>& token_catalogue() {
    // The type decides which bytes a binding finds in the slot, so changing it changes what a
    // gauge reads. Starts are doubles for both types: 0x1895 is stored here as 6293.0 and the
    // constructor casts it back to the same 32 bits, so an Integer start must be a whole number
    // within int32_t. Scaled starts are in the token's own unit: 15 degrees of exhaust temperature
    // is 15 * 16383.0 / 600 = 409.575, and 15 degrees of ram air is 15.0 / 256 = 0.05859375. The
    // DME distances start at -1 because 0 would be a real distance.
    static const std::vector<TokenInfo> catalogue = {
        {0x17, TokenType::Integer, 0x1895, "COM1 active frequency, packed decimal"},
        {0x269, TokenType::Integer, 0x2150, "COM1 standby frequency, packed decimal"},
        {0x366, TokenType::Integer, 0x2445, "COM2 active frequency, packed decimal"},
        {0x367, TokenType::Integer, 0x3320, "COM2 standby frequency, packed decimal"},
        // standalone instruments
        {0x41, TokenType::Number, 0, "vertical speed, metres per second x 256"},
        {0x67, TokenType::Integer, 0, "autopilot master: 1 engaged, 0 off"},
        {0x13E, TokenType::Number, 0, "pitch trim position, -16383 to 16383"},
        {0x14B, TokenType::Number, 1, "gear handle: 0 up, above 0 down"},
        {0x14C, TokenType::Number, 16383, "gear position: 0 up to 16383 down and locked"},
        {0x2B, TokenType::Integer, 0, "navigation TO/FROM bits: bit 0 TO, bit 1 FROM"},
        {0x6B, TokenType::Number, 0, "heading marker, degrees"},
        {0x87, TokenType::Number, 0, "radio indicator power input, left: left engine percent"},
        {0xAA, TokenType::Number, 0, "radio indicator power input, right: right engine percent"},
        {0x88, TokenType::Number, 0, "left engine speed, 16384 = 100 percent"},
        {0xAB, TokenType::Number, 0, "right engine speed, 16384 = 100 percent"},
        // The engine stack and the thrust rating panel (sim/world/engines.cpp, engine_air.cpp).
        {0x272, TokenType::Number, 0, "left engine N1, percent"},
        {0x285, TokenType::Number, 0, "right engine N1, percent"},
        {0x273, TokenType::Number, 0, "left engine N2, percent"},
        {0x286, TokenType::Number, 0, "right engine N2, percent"},
        {0x90, TokenType::Number, 15 * 16383.0 / 600, "left exhaust temperature, 16383/600 a degree C"},
        {0xB3, TokenType::Number, 15 * 16383.0 / 600, "right exhaust temperature, 16383/600 a degree C"},
        {0x94, TokenType::Number, 0, "left oil pressure, 163.83 a PSI"},
        {0xB7, TokenType::Number, 0, "right oil pressure, 163.83 a PSI"},
        {0x8A, TokenType::Number, 0, "left thrust lever, 0 idle to 100 full"},
        {0xAD, TokenType::Number, 0, "right thrust lever, 0 idle to 100 full"},
        {0x8C, TokenType::Number, 1, "left fuel lever, 1 run, 0 cut off"},
        {0xAF, TokenType::Number, 1, "right fuel lever, 1 run, 0 cut off"},
        {0x03, TokenType::Number, 10, "oil quantity input, above 7 the tanks read full"},
        {0x16C, TokenType::Number, 0, "instrument power, 0 off (the cockpit starts cold)"},
        {0x15E, TokenType::Number, 15.0 / 256, "ram-air temperature / 256, degrees C"},
        {0x2, TokenType::Number, 0, "altitude input, feet x 77.825"},
        {0x373, TokenType::Number, 0, "left engine anti-ice, 1 on"},
        {0x374, TokenType::Number, 0, "right engine anti-ice, 1 on"},
        // Read by the generated modules: windshield ice, logo lights, metric altimeter.
        {0x155, TokenType::Number, 15.0, "static air temperature, degrees C"},
        {0x266, TokenType::Number, 0.0, "radio altitude, metres"},
        {0x26C, TokenType::Integer, 0, "logo lights on, 0 or 1"},
        {0x4A, TokenType::Number, 0.0, "altitude, feet"},
        {0x4B, TokenType::Number, 1013.25, "pressure the altimeter setting is compared with, hPa"},
        // The autopilot and what its mode logic reads.
        {0x3D, TokenType::Number, 0, "indicated airspeed, knots"},
        {0x3C, TokenType::Number, 0, "a simulator on/off state the autopilot panel watches"},
        {0x31, TokenType::Number, 0, "navigation signal strength, above 10 received"},
        {0x28, TokenType::Number, 0, "course deviation"},
        {0x29, TokenType::Number, 0, "glideslope deviation"},
        {0x2E, TokenType::Integer, 0, "navigation flags, bit 7 set on a localizer"},
        {0x50, TokenType::Number, 0, "roll value the TURN knob's roll command drives"},
        {0x69, TokenType::Number, 0, "autopilot nav hold, 1 on"},
        {0x6A, TokenType::Number, 0, "autopilot heading hold, 1 on"},
        {0x70, TokenType::Number, 0, "autopilot approach hold, 1 on"},
        {0x350, TokenType::Number, 0, "R NAV state, switched by event 0x10347"},
        {0x26, TokenType::Integer, 0, "a simulator value whose changes click on the autopilot panel"},
        {0x30F, TokenType::Number, 0, "pitch trim position"},
        // The flight instruments: time of day, airspeeds, ground speed and wind.
        {0x6, TokenType::Number, 12, "time of day, hours 0 to 23"},
        {0x7, TokenType::Number, 0, "time of day, whole minutes"},
        {0x4, TokenType::Number, 0, "time of day, whole minutes (the clocks' minute hands)"},
        {0x40, TokenType::Number, 0, "Mach number x 20480"},
        {0x340, TokenType::Number, 0, "ground speed, metres per second"},
        {0x157, TokenType::Number, 0, "wind speed, knots"},
        {0x158, TokenType::Number, 0, "wind direction, degrees (where it blows from)"},
        {0x56, TokenType::Number, 0, "heading, degrees"},
        // Radio navigation: the ADF receivers, the two navigation receivers, the courses, the
        // heading marker and the markers. Tokens from 0xA200 are the stand-in
        // world's own: the second ADF (our adf2mod), the navigation receivers' tuning, the
        // aircraft's position.
        {0x10, TokenType::Integer, 0x335, "ADF1 frequency: packed hundreds, tens, units"},
        {0x12, TokenType::Integer, 0x000, "ADF1 frequency: thousands from bit 8, tenths below"},
        {0x14, TokenType::Number, 0, "ADF1 signal, 10 or more received"},
        {0x27, TokenType::Number, 0, "ADF1 relative bearing, degrees"},
        {0x19, TokenType::Number, 0, "ADF1 bearing to the station, 182 units a degree"},
        {0x2D, TokenType::Number, 90, "NAV1 selected course, degrees"},
        {0x2B, TokenType::Integer, 0, "NAV1 TO/FROM: bit 0 TO, bit 1 FROM"},
        {0x2C, TokenType::Number, 0, "NAV1 glideslope pointer enable, 1 shown"},
        {0x226, TokenType::Number, 0, "NAV1 relative bearing to the station, degrees"},
        {0x1F, TokenType::Number, -1, "DME1 distance, nm; negative: none"},
        {0x36, TokenType::Number, 0, "NAV2 selected course, degrees"},
        {0x32, TokenType::Number, 0, "NAV2 course deviation"},
        {0x372, TokenType::Number, 0, "NAV2 glideslope deviation"},
        {0x34, TokenType::Integer, 0, "NAV2 TO/FROM: bit 0 TO, bit 1 FROM"},
        {0x35, TokenType::Number, 0, "NAV2 glideslope pointer enable, 1 shown"},
        {0x37, TokenType::Integer, 0, "NAV2 flags, bit 7 set on a localizer"},
        {0x3A, TokenType::Number, 0, "NAV2 signal strength, above 50 received"},
        {0x3B, TokenType::Number, 0, "NAV2 relative bearing to the station, degrees"},
        {0x23, TokenType::Number, -1, "DME2 distance, nm; negative: none"},
        {0x6B, TokenType::Number, 0, "heading marker (autopilot heading bug), degrees"},
        {0x162, TokenType::Number, 0, "marker beacon: 0 none, 1 outer, 2 middle, 3 inner"},
        {0xA200, TokenType::Number, 0, "second ADF (adf2mod): 1 while activated"},
        {0xA201, TokenType::Number, 0, "second ADF (adf2mod): tuned, tenths of a kHz"},
        {0xA202, TokenType::Number, 0, "second ADF (adf2mod): signal, above 0 received"},
        {0xA203, TokenType::Number, 0, "second ADF (adf2mod): relative bearing, degrees"},
        {0xA204, TokenType::Number, 0, "second ADF (adf2mod): distance to the station, nm"},
        {0xA210, TokenType::Integer, 0x1030, "NAV1 tuned, packed MHz without the 1 (110.30)"},
        {0xA211, TokenType::Integer, 0x1390, "NAV2 tuned, packed MHz without the 1 (113.90)"},
        {0xA220, TokenType::Number, -60, "aircraft position, nm east of the runway threshold"},
        {0xA221, TokenType::Number, 0, "aircraft position, nm north of the runway threshold"},
        // The warning lights: the altitude alerters and the bow-tie panels.
        {0x38B, TokenType::Number, 0, "a simulator value; the altitude alert light is dark from 30 up"},
        {0x7B, TokenType::Number, 0, "an on/off state the bow-tie THROTTLE light watches"},
        {0x51, TokenType::Number, 0, "heading, degrees"},
    };
    // The vector is built on the first call and the same object is returned from then on, so the
    // reference stays valid without a copy. Being a local static, it is also ready for a World
    // constructed during the start-up of another source file. The rows are const: a running
    // simulation changes only its World's slots, and a World built later begins again from these
    // values.
    return catalogue;
}

}  // namespace sim
