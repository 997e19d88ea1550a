// The simulation variables the stand-in world knows. Tokens not listed read as the double 0
// until a scenario sets them.
#include "sim/world/world.h"

namespace sim {

const std::vector<TokenInfo>& token_catalogue() {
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
    };
    return catalogue;
}

}  // namespace sim
