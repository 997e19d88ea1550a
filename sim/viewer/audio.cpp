/*
 * Plays the sounds found in the host's notes through an SDL device. SDL's audio thread pulls
 * samples from mixer_ while after_frame and toggle_mute change it, so both take the device lock
 * first. A device_ of 0 means no sound, and the viewer can carry on without it.
 */
#include "sim/viewer/audio.h"

#include <iostream>

namespace sim::viewer {

Audio::~Audio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool Audio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "panelview: no sound: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 23 ms: a click follows its press closely
    want.callback = take_samples;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no format changes allowed, SDL converts for the hardware and the callback keeps the
    // layout asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::cerr << "panelview: no sound: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// SDL counts bytes, the mixer samples: 1024 bytes make 512.
void Audio::take_samples(void* self, Uint8* stream, int bytes) {
    static_cast<Audio*>(self)->mixer_.fill(reinterpret_cast<int16_t*>(stream),
                                           static_cast<size_t>(bytes) / sizeof(int16_t));
}

void Audio::after_frame(const Host& host) {
    const std::vector<SoundCommand> commands = feed_.take(host.notes());
    if (device_ == 0 || commands.empty()) return;
    SDL_LockAudioDevice(device_);
    perform(commands, bank_, mixer_);
    SDL_UnlockAudioDevice(device_);
    // The count persists between frames, so each problem is printed once.
    for (; problems_shown_ < bank_.problems().size(); ++problems_shown_) {
        std::cerr << "panelview: " << bank_.problems()[problems_shown_] << "\n";
    }
}

void Audio::toggle_mute() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    mixer_.set_muted(!mixer_.muted());
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

}  // namespace sim::viewer
