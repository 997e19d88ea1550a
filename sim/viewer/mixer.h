// The viewer's sound: what the gauges play, mixed into one stream of 16-bit mono samples at
// one rate. Plain code with no audio device, so that tests feed it a sequence of plays and
// stops and read back the samples it would play; the viewer hands its output to SDL's audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim::viewer {

// A sound ready to mix: mono samples at the mixer's rate.
struct Clip {
    std::vector<int16_t> samples;
};

// Reads a PCM WAV file (8- or 16-bit, mono or stereo, any rate) as a clip at `rate` samples a
// second: channels averaged, the rate converted by linear interpolation. False with a message
// for anything else.
bool read_wav(const std::string& path, int rate, Clip* clip, std::string* error);
// The same from the file's bytes.
bool decode_wav(const std::vector<uint8_t>& bytes, int rate, Clip* clip, std::string* error);

class Mixer {
  public:
    // Starts a sound from its beginning under a name; a name already sounding starts again
    // (a switch clicked twice restarts its click rather than doubling it). Looping sounds go
    // on until stopped.
    void play(const std::string& name, std::shared_ptr<const Clip> clip, bool loop = false);
    void stop(const std::string& name);
    // Stops every sound whose name starts so (all of them by default).
    void stop_all(const std::string& prefix = "");
    // While muted the mixer yields silence and takes no new sounds; what sounds goes on
    // unheard, so unmuting never replays old clicks.
    void set_muted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    size_t sounding() const { return voices_.size(); }

    // The next `count` samples: every sounding voice added up, held to the 16-bit range.
    void fill(int16_t* out, size_t count);

  private:
    struct Voice {
        std::string name;
        std::shared_ptr<const Clip> clip;
        size_t at = 0;
        bool loop = false;
    };
    std::vector<Voice> voices_;
    bool muted_ = false;
};

}  // namespace sim::viewer
