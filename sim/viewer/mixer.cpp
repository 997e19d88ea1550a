/*
 * Turns the bytes of a WAV file into mono 16-bit clips at the mixer's rate, and sums the clips now
 * sounding into one output stream. Decoding walks the file's chunks, averages each frame's
 * channels and then resamples, so mixing needs no conversion and simply adds samples. The mixer
 * keeps a list of voices, each a shared clip with its own read position; play and stop edit that
 * list, and fill advances the positions and drops voices that have ended.
 */
#include "sim/viewer/mixer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sim::viewer {

namespace {

// The caller must have checked that four bytes exist at this offset; nothing is checked here.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned first, since a byte of 128 or more shifted by 24 would
    // not fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

struct Format {
    int channels = 0, rate = 0, bits = 0;
};

// One sample frame of the data, its channels averaged.
int16_t mono_sample(const std::vector<uint8_t>& b, size_t at, const Format& f) {
    int32_t sum = 0;
    for (int c = 0; c < f.channels; ++c) {
        if (f.bits == 8) {
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            sum += (static_cast<int32_t>(b[at + c]) - 128) * 256;
        } else {
            sum += static_cast<int16_t>(le16(b, at + 2 * static_cast<size_t>(c)));
        }
    }
    return static_cast<int16_t>(sum / f.channels);
}

// Linear interpolation from the file's rate to the mixer's.
std::vector<int16_t> resample(const std::vector<int16_t>& in, int from, int to) {
    if (from == to || in.empty()) return in;
    const size_t n = static_cast<size_t>(static_cast<double>(in.size()) * to / from);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        // Going from 11025 to 22050, the input {0, 100} gives four samples: i = 1 falls at t = 0.5
        // and yields 50, while i = 3 falls at 1.5, past the last sample, and holds 100.
        const double t = static_cast<double>(i) * from / to;
        const size_t k = static_cast<size_t>(t);
        const double f = t - static_cast<double>(k);
        const double a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
        out[i] = static_cast<int16_t>(a + (b - a) * f);
    }
    return out;
}

}  // namespace

bool decode_wav(const std::vector<uint8_t>& b, int rate, Clip* clip, std::string* error) {
    if (b.size() < 12 || le32(b, 0) != 0x46464952 /* RIFF */ || le32(b, 8) != 0x45564157) {
        *error = "not a RIFF WAVE file";
        return false;
    }
    Format f;
    size_t data_at = 0, data_size = 0;
    bool have_data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t id = le32(b, at), size = le32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap; adding
        // size to body instead could overflow where size_t is 32 bits.
        if (size > b.size() - body) {
            *error = "a chunk runs past the end of the file";
            return false;
        }
        if (id == 0x20746D66 /* fmt */ && size >= 16) {
            if (le16(b, body) != 1) {
                *error = "not plain PCM";
                return false;
            }
            f.channels = le16(b, body + 2);
            f.rate = static_cast<int>(le32(b, body + 4));
            f.bits = le16(b, body + 14);
        } else if (id == 0x61746164 /* data */) {
            data_at = body;
            data_size = size;
            have_data = true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 advances
        // 6 past the body.
        at = body + size + (size & 1);
    }
    // Checked after the walk, so the format and data chunks may come in either order. It also
    // keeps the frame size below from being zero.
    if (f.channels < 1 || f.channels > 8 || f.rate < 1 || (f.bits != 8 && f.bits != 16)) {
        *error = "no 8- or 16-bit PCM format";
        return false;
    }
    if (!have_data) {
        *error = "no sound data";
        return false;
    }
    const size_t frame = static_cast<size_t>(f.channels * f.bits / 8);
    // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo make two frames
    // of 4.
    std::vector<int16_t> mono(data_size / frame);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = mono_sample(b, data_at + i * frame, f);
    clip->samples = resample(mono, f.rate, rate);
    return true;
}

bool read_wav(const std::string& path, int rate, Clip* clip, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (!decode_wav(bytes, rate, clip, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

void Mixer::play(const std::string& name, std::shared_ptr<const Clip> clip, bool loop) {
    // An empty clip is refused, and a refused play leaves a voice already sounding under that name
    // untouched.
    if (muted_ || !clip || clip->samples.empty()) return;
    stop(name);
    voices_.push_back({name, std::move(clip), 0, loop});
}

void Mixer::stop(const std::string& name) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.name == name; }),
                  voices_.end());
}

void Mixer::stop_all(const std::string& prefix) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.name.rfind(prefix, 0) == 0; }),
                  voices_.end());
}

void Mixer::fill(int16_t* out, size_t count) {
    // Sums are kept in 32 bits and clamped only once all voices are in: 30000 + 10000 - 20000
    // gives 20000, where clamping at each step would give 12767.
    std::vector<int32_t> sum(count, 0);
    for (Voice& v : voices_) {
        const std::vector<int16_t>& s = v.clip->samples;
        for (size_t i = 0; i < count && v.at < s.size(); ++i) {
            sum[i] += s[v.at++];
            // Wrapping as soon as the end is reached keeps a looping voice's position below the
            // clip's size, so the removal below takes only finished one-shot sounds.
            if (v.loop && v.at == s.size()) v.at = 0;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.at >= v.clip->samples.size(); }),
                  voices_.end());
    for (size_t i = 0; i < count; ++i) {
        out[i] = muted_ ? 0 : static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    }
}

}  // namespace sim::viewer
