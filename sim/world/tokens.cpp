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
        // Read by the generated modules: windshield ice, logo lights, metric altimeter.
        {0x155, TokenType::Number, 15.0, "static air temperature, degrees C"},
        {0x266, TokenType::Number, 0.0, "radio altitude, metres"},
        {0x26C, TokenType::Integer, 0, "logo lights on, 0 or 1"},
        {0x4A, TokenType::Number, 0.0, "altitude, feet"},
        {0x4B, TokenType::Number, 1013.25, "pressure the altimeter setting is compared with, hPa"},
    };
    return catalogue;
}

}  // namespace sim
