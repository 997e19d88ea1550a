/*
 * Turns the host's log into sound commands, then carries them out on a mixer. SoundFeed parses
 * each new note once, keeping the handle table between calls because a load and its play may come
 * in different takes. perform() then runs the commands in log order, getting samples from
 * SoundBank, which caches by file name.
 */
#include "sim/viewer/sound_feed.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "sim/paths.h"

namespace sim::viewer {

namespace {

bool starts(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::string lower(std::string s) {
    // tolower is undefined for negative values, so a char above 127 must pass through unsigned
    // char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first quoted argument of a noted call: GaugePlaySound("sound\x.wav", "", 0).
std::string quoted(const std::string& text) {
    const size_t open = text.find('"');
    if (open == std::string::npos) return {};
    const size_t close = text.find('"', open + 1);
    return close == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
}

void read_fssound(const std::string& call, std::map<std::string, std::string>* handles,
                  std::vector<SoundCommand>* commands) {
    // "load <file> = 1, handle <n>", "play <n> = 1", "release <n>"
    if (starts(call, "load ")) {
        // In "load Sound\zk_click.wav = 1, handle 3" the mark is found at 23: the file is the 18
        // characters from 5, and the handle "3" starts 13 further on, at 36. A load noted with
        // another result has no such mark and is not recorded.
        const size_t ok = call.rfind(" = 1, handle ");
        if (ok != std::string::npos) (*handles)[call.substr(ok + 13)] = call.substr(5, ok - 5);
    } else if (starts(call, "play ")) {
        const size_t eq = call.find(" = ");
        if (eq == std::string::npos || call.substr(eq + 3) != "1") return;
        // Handles are compared as text; one not loaded, or already released, plays nothing.
        const auto h = handles->find(call.substr(5, eq - 5));
        if (h != handles->end()) commands->push_back({SoundCommand::Kind::Play, "FSSound", h->second});
    } else if (starts(call, "release ")) {
        handles->erase(call.substr(8));
    }
}

void read_gaugesound(const std::string& call, std::vector<SoundCommand>* commands) {
    if (starts(call, "GaugePlaySound(")) {
        commands->push_back({SoundCommand::Kind::Play, "GaugeSound", quoted(call)});
    } else if (starts(call, "GaugeStopSound(")) {
        commands->push_back({SoundCommand::Kind::Stop, "GaugeSound", quoted(call)});
    } else if (starts(call, "TerminateSounds(")) {
        commands->push_back({SoundCommand::Kind::StopAll, "GaugeSound", {}});
    }
}

// The file is lowercased so that a stop spelled in another case still names the voice its play
// started.
std::string voice(const SoundCommand& c) { return c.library + ":" + lower(c.file); }

}  // namespace

std::vector<SoundCommand> SoundFeed::take(const std::vector<std::string>& notes) {
    std::vector<SoundCommand> commands;
    // seen_ is an index into the whole log, so callers must pass the full, growing list and not
    // just the new notes.
    for (; seen_ < notes.size(); ++seen_) read(notes[seen_], &commands);
    return commands;
}

void SoundFeed::read(const std::string& note, std::vector<SoundCommand>* commands) {
    if (starts(note, "FSSound: ")) read_fssound(note.substr(9), &handles_, commands);
    if (starts(note, "GaugeSound: ")) read_gaugesound(note.substr(12), commands);
}

std::shared_ptr<const Clip> SoundBank::clip(const std::string& file) {
    const std::string key = lower(file);
    const auto known = clips_.find(key);
    if (known != clips_.end()) return known->second;
    std::shared_ptr<Clip> clip;
    std::filesystem::path path;
    std::string error;
    if (!resolve_file(folder_, file, &path)) {
        problems_.push_back("sound " + file + ": not in the simulator folder " + folder_);
    } else if (auto read = std::make_shared<Clip>(); !read_wav(path.string(), rate_, read.get(), &error)) {
        problems_.push_back("sound " + error);
    } else {
        clip = read;
    }
    // A failed file is stored as null too, so later calls return at the lookup without another
    // search or a second problem line.
    clips_[key] = clip;
    return clip;
}

void perform(const std::vector<SoundCommand>& commands, SoundBank& bank, Mixer& mixer) {
    for (const SoundCommand& c : commands) {
        switch (c.kind) {
            case SoundCommand::Kind::Play:
                mixer.play(voice(c), bank.clip(c.file));
                break;
            case SoundCommand::Kind::Stop:
                mixer.stop(voice(c));
                break;
            case SoundCommand::Kind::StopAll:
                // The prefix matches how voice() begins its names, colon included.
                mixer.stop_all(c.library + ":");
                break;
        }
    }
}

}  // namespace sim::viewer
