// From what our stand-in sound libraries tell the host to what the viewer's mixer plays. Both
// libraries note every call in the host's log, in the order the gauges made them:
//
//   FSSound: load Sound\zk_click.wav = 1, handle 3     FSSound: play 3 = 1
//   GaugeSound: GaugePlaySound("sound\zk_click.wav", "", 0)
//   GaugeSound: GaugeStopSound("sound\zk_click.wav")   GaugeSound: TerminateSounds()
//
// so the feed reads the notes added since its last look and turns them into plays and stops,
// each sound named "<library>:<file>" so that one library's TerminateSounds leaves the other's
// sounds alone. Plain code: tests feed it notes and read the mixer's samples.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/viewer/mixer.h"

namespace sim::viewer {

struct SoundCommand {
    enum class Kind { Play, Stop, StopAll };
    Kind kind;
    std::string library;
    std::string file;  // as the gauge named it; empty for StopAll
};

class SoundFeed {
  public:
    // The commands in the notes past those already seen.
    std::vector<SoundCommand> take(const std::vector<std::string>& notes);

  private:
    void read(const std::string& note, std::vector<SoundCommand>* commands);
    size_t seen_ = 0;
    std::map<std::string, std::string> handles_;  // FSSound's handle -> file as loaded
};

// The simulator folder's sound files, found as Windows finds them (each part of the name
// matched without regard to case, `\` or `/` between parts), read once each at the mixer's
// rate. A file that cannot be found or read is reported once and stays silent.
class SoundBank {
  public:
    SoundBank(std::string sim_folder, int rate) : folder_(std::move(sim_folder)), rate_(rate) {}
    std::shared_ptr<const Clip> clip(const std::string& file);
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::string folder_;
    int rate_;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;
    std::vector<std::string> problems_;
};

// Plays and stops the commands' sounds.
void perform(const std::vector<SoundCommand>& commands, SoundBank& bank, Mixer& mixer);

}  // namespace sim::viewer
