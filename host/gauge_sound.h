// The outside sound library of the generated modules, bound by name at run time: the library
// "GaugeSound" and its three entry points. Only the file name of a play matters to a caller;
// the other two arguments are always an empty string and 0.
#pragma once

#include <cstdint>

extern "C" {
typedef int32_t (*GaugePlaySoundFn)(const char* file, const char* options, int32_t flags);
typedef int32_t (*GaugeStopSoundFn)(const char* file);
typedef void (*TerminateSoundsFn)();
}

namespace gauge_sound {

inline constexpr char kLibrary[] = "GaugeSound";
inline constexpr char kPlay[] = "GaugePlaySound";
inline constexpr char kStop[] = "GaugeStopSound";
inline constexpr char kTerminate[] = "TerminateSounds";

}  // namespace gauge_sound
