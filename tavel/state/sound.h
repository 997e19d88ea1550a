// The main module's sound slots, played through the outside sound library FSSound.dll.
#pragma once

#include <cstdint>

struct SoundSlot {
    int32_t loaded;   // 1 after a successful load
    uint32_t handle;  // written by the library
    const char* file; // relative to the simulator's folder
};

namespace sound {

// Service 14: load the slot's sound (releasing any handle it still holds). Service 15: release it.
void attach(SoundSlot& slot);
void detach(SoundSlot& slot);
// Plays once; a failed play reloads and retries once. A slot that failed to load is silent.
void play(SoundSlot& slot);

}  // namespace sound
