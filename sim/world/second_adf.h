// The second ADF receiver as the stand-in world carries it: not a simulator variable but the
// world's own, in tokens of a range the simulator does not use, so that scenarios can set and
// print what our adf2mod stand-in hears. The stand-in writes what it is tuned to; the
// navigation model answers with the station it receives there.
#pragma once

#include <cstdint>

namespace sim::second_adf {

inline constexpr uint32_t kActive = 0xA200;            // 1 between Adf2Activate and Adf2Deactivate
inline constexpr uint32_t kFrequency = 0xA201;         // tuned, tenths of a kilohertz
inline constexpr uint32_t kSignal = 0xA202;            // above 0: a station is received
inline constexpr uint32_t kRelativeBearing = 0xA203;   // degrees clockwise from the nose, 0..360
inline constexpr uint32_t kDistance = 0xA204;          // nautical miles to the station

}  // namespace sim::second_adf
