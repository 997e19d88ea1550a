// The main module's sounds, through FSSound.dll. A slot is loaded when its gauge is attached
// to the panel window and released when it is detached. A play that fails (the handle may have
// been released under a shared slot, or the library lost the sound) reloads the slot and plays
// once more; there is no further retry, and a slot whose load failed stays silent until the
// next attach.
#include "tavel/state/sound.h"

#include "host/fssound.h"

namespace sound {
namespace {

// A slot shared by several gauges is loaded at each of their attaches: the handle it held is
// released first, so that no sound is left behind in the library.
void load(SoundSlot& slot) {
    if (slot.handle != 0) sound_release(&slot.handle);
    slot.handle = 0;
    slot.loaded = sound_load(&slot.handle, slot.file);
}

}  // namespace

void attach(SoundSlot& slot) { load(slot); }

void detach(SoundSlot& slot) {
    sound_release(&slot.handle);
    slot.handle = 0;
}

void play(SoundSlot& slot) {
    if (slot.loaded == 0) return;
    if (sound_play(slot.handle, 0) != 0) return;
    load(slot);
    if (slot.loaded == 1) sound_play(slot.handle, 0);
}

}  // namespace sound
