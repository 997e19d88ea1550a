// Placeholder until the FSSound.dll binding lands: slots stay silent.
#include "tavel/state/sound.h"

namespace sound {

void attach(SoundSlot& slot) { slot.loaded = 0; }
void detach(SoundSlot&) {}
void play(SoundSlot&) {}

}  // namespace sound
