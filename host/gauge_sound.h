// The outside sound library GaugeSound, which the generated modules load by name at run time
// and call through the entry points they look up by name.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define GAUGE_SOUND_CALL __cdecl
#else
#define GAUGE_SOUND_CALL
#endif

namespace gauge_sound {

inline constexpr const char* kLibrary = "GaugeSound";
inline constexpr const char* kPlaySound = "GaugePlaySound";
inline constexpr const char* kStopSound = "GaugeStopSound";
inline constexpr const char* kTerminateSounds = "TerminateSounds";

// GaugePlaySound(file, "", 0): plays the file once; the result is ignored.
using PlaySoundFn = int32_t(GAUGE_SOUND_CALL*)(const char* file, const char* options,
                                               int32_t flags);
// GaugeStopSound(file): bound, never called.
using StopSoundFn = int32_t(GAUGE_SOUND_CALL*)(const char* file);
// TerminateSounds(): called before the library is released.
using TerminateSoundsFn = void(GAUGE_SOUND_CALL*)();

}  // namespace gauge_sound
