// The viewer's sound through SDL's audio: after every host frame the sounds the gauges played
// or stopped (as our stand-in sound libraries noted them) go to the mixer, whose samples SDL's
// audio thread takes. Without an audio device the viewer stays silent and says so once.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "sim/host.h"
#include "sim/viewer/mixer.h"
#include "sim/viewer/sound_feed.h"

namespace sim::viewer {

class Audio {
  public:
    static constexpr int kRate = 22050;  // the simulator folder's sounds are made at this rate

    explicit Audio(const std::string& sim_folder) : bank_(sim_folder, kRate) {}
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the audio device; false (with the reason on standard error) leaves the viewer silent.
    bool open();
    // Plays what the gauges played since the last call.
    void after_frame(const Host& host);
    void toggle_mute();
    bool muted() const { return mixer_.muted(); }

  private:
    static void take_samples(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    SoundFeed feed_;
    SoundBank bank_;
    Mixer mixer_;
    size_t problems_shown_ = 0;
};

}  // namespace sim::viewer
