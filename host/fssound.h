// The outside sound library FSSound.dll, as the main module sees it. The module is linked
// against it and imports its three operations by export number, not by name (FSSound.def):
//
//   export 1   sound_load     writes a handle for the sound file, 1 on success
//   export 7   sound_play     plays the sound once, 0 on failure
//   export 14  sound_release  frees the handle
//
// File names are relative to the simulator's folder. Natively the module links against our
// FSSound.so by these names.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define FSSOUND_CALL __cdecl
#else
#define FSSOUND_CALL
#endif

extern "C" {

int32_t FSSOUND_CALL sound_load(uint32_t* handle, const char* file);
int32_t FSSOUND_CALL sound_play(uint32_t handle, int32_t flags);  // flags: always 0
void FSSOUND_CALL sound_release(uint32_t* handle);

}  // extern "C"
