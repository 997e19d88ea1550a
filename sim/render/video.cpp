/*
 * Streams raw pictures into an ffmpeg process as a run goes on, then mixes the sounds played into
 * one track and has ffmpeg join the two. open must come first, since it sets the paths; the first
 * add starts the encoder with that picture's size, and finish closes the pipe before it reads the
 * encoded file back. Pictures and sounds are tied together by frame number alone, so both sides
 * rely on the same frame rate. The pictures-only file stays until the destructor removes it.
 */
#include "sim/render/video.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "sim/bmp.h"
#include "sim/paths.h"
#include "sim/world/world.h"

namespace sim::render {

namespace {

// At 18 frames a second one frame lasts exactly 1225 samples, so a sound starts on a whole sample
// and no rounding builds up over a long run.
constexpr int kSampleRate = 22050;
constexpr int kFramesPerSecond = 18;

// Nothing is special to the shell within single quotes except the quote itself, so each one closes
// the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string shell_quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A 16-bit PCM WAV file as mono samples at our rate; false when it is none.
bool read_wav(const std::string& path, std::vector<int16_t>* out) {
    std::vector<uint8_t> b;
    if (!read_file_bytes(path, &b) || b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    int channels = 0, rate = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = le32(&b[at + 4]);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap. A chunk
        // that claims more bytes than are left makes the whole file refused.
        if (size > b.size() - body) return false;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            if (le16(&b[body]) != 1) return false;  // PCM only
            channels = le16(&b[body + 2]);
            rate = static_cast<int>(le32(&b[body + 4]));
            bits = le16(&b[body + 14]);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // The format chunk must come before the data: until it has been read, bits is 0 and
            // the file is refused here.
            if (bits != 16 || channels < 1 || rate < 1) return false;
            const size_t count = size / (2u * static_cast<size_t>(channels));
            const size_t length = count * kSampleRate / static_cast<size_t>(rate);
            out->resize(length);
            for (size_t i = 0; i < length; ++i) {
                // Takes the nearest earlier sample without smoothing. At 44100 Hz every second one
                // is used, at 11025 Hz each one twice. As length is rounded down, from stays below
                // count and the read stays within the chunk.
                const size_t from = i * static_cast<size_t>(rate) / kSampleRate;
                int sum = 0;
                for (int c = 0; c < channels; ++c) {
                    sum += static_cast<int16_t>(le16(&b[body + (from * channels + c) * 2]));
                }
                (*out)[i] = static_cast<int16_t>(sum / channels);
            }
            return true;
        }
        // RIFF chunks start at even offsets, so one of odd size is followed by a padding byte that
        // its size does not count.
        at = body + size + (size & 1);
    }
    return false;
}

void put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    f.write(b, 4);
}

void put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

bool write_wav(const std::string& path, const std::vector<int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, kSampleRate);
    put32(f, kSampleRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (int16_t s : samples) put16(f, static_cast<uint16_t>(s));
    return static_cast<bool>(f);
}

// The sounds played, each at the time of its frame, added together.
std::vector<int16_t> mix(const std::vector<SoundRecord>& sounds, int64_t first_frame,
                         int64_t frames, const std::string& sim_folder) {
    const size_t length = static_cast<size_t>(frames) * kSampleRate / kFramesPerSecond;
    std::vector<int32_t> sum(length, 0);
    for (const SoundRecord& s : sounds) {
        // Only sounds within the video's frames count; the end is exclusive, so one played at
        // first_frame + frames is left out.
        if (s.frame < first_frame || s.frame >= first_frame + frames) continue;
        std::filesystem::path file;
        std::vector<int16_t> samples;
        // A sound that cannot be found or read is left out of the mix without a message; the video
        // is still made.
        if (!resolve_file(sim_folder, s.file, &file) || !read_wav(file.string(), &samples)) continue;
        const size_t start = static_cast<size_t>(s.frame - first_frame) * kSampleRate / kFramesPerSecond;
        // Added up in 32 bits and limited to 16 only at the end, so loud sounds played together
        // flatten out instead of wrapping round. What runs past the last picture is cut off.
        for (size_t i = 0; i < samples.size() && start + i < length; ++i) sum[start + i] += samples[i];
    }
    std::vector<int16_t> out(length);
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    return out;
}

bool run(const std::string& command, const std::string& what, std::string* error) {
    if (std::system(command.c_str()) == 0) return true;
    *error = what + ": ffmpeg failed";
    return false;
}

}  // namespace

bool ffmpeg_available() { return std::system("ffmpeg -hide_banner -version >/dev/null 2>&1") == 0; }

Video::~Video() {
    if (pipe_ != nullptr) pclose(pipe_);
    std::error_code ec;
    if (!pictures_path_.empty()) std::filesystem::remove(pictures_path_, ec);
}

bool Video::open(const std::string& path, std::string* error) {
    if (!ffmpeg_available()) {
        *error = path + ": a video needs the ffmpeg program (Debian's package ffmpeg)";
        return false;
    }
    path_ = path;
    pictures_path_ = path + ".pictures.mp4";
    // A failing ffmpeg is told by its status at the end, not by a signal that stops us.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

void Video::add(cairo_surface_t* picture) {
    // Cairo may still hold drawing back, and the pixels are read directly below.
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    if (pipe_ == nullptr) {
        width_ = w;
        height_ = h;
        // The size is part of the command line, which is why ffmpeg starts only at the first
        // picture. The padding rounds odd sizes up, 301 to 302, because yuv420p with this encoder
        // needs even ones.
        const std::string command =
            "ffmpeg -hide_banner -loglevel error -y -f rawvideo -pixel_format bgr0 -video_size " +
            std::to_string(w) + "x" + std::to_string(h) + " -framerate " +
            std::to_string(kFramesPerSecond) +
            " -i - -vf 'pad=ceil(iw/2)*2:ceil(ih/2)*2' -c:v libx264 -preset veryfast "
            "-pix_fmt yuv420p " + shell_quoted(pictures_path_);
        pipe_ = popen(command.c_str(), "w");
        if (pipe_ == nullptr) return;
        row_buffer_.assign(static_cast<size_t>(width_), 0);
    }
    const uint8_t* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    // A picture of another size (gauges placed later) is cut or padded to the first one's.
    for (int y = 0; y < height_; ++y) {
        // Cleared for each row, so a narrower picture gets zeros at its right and a lower one gets
        // zero rows at its foot, not pixels of the row before.
        std::fill(row_buffer_.begin(), row_buffer_.end(), 0u);
        if (y < h) std::memcpy(row_buffer_.data(), data + static_cast<size_t>(y) * stride,
                               static_cast<size_t>(std::min(w, width_)) * 4);
        std::fwrite(row_buffer_.data(), 4, row_buffer_.size(), pipe_);
    }
    ++frames_;
}

bool Video::finish(const std::vector<SoundRecord>& sounds, int64_t first_frame,
                   const std::string& sim_folder, std::string* error) {
    if (pipe_ == nullptr || frames_ == 0) {
        *error = path_ + ": no pictures for a video";
        return false;
    }
    // Waits for ffmpeg to end, so the pictures file is complete before the second run reads it.
    // Setting pipe_ to null afterwards keeps the destructor from closing it again.
    const int status = pclose(pipe_);
    pipe_ = nullptr;
    if (status != 0) {
        *error = path_ + ": ffmpeg failed";
        return false;
    }
    const std::string sound_path = path_ + ".sound.wav";
    if (!write_wav(sound_path, mix(sounds, first_frame, frames_, sim_folder))) {
        *error = sound_path + ": cannot write";
        return false;
    }
    // The pictures are copied as already encoded; only the sound is encoded here. The maps take
    // video from the first input and audio from the second.
    const bool ok = run("ffmpeg -hide_banner -loglevel error -y -i " + shell_quoted(pictures_path_) +
                            " -i " + shell_quoted(sound_path) +
                            " -map 0:v -map 1:a -c:v copy -c:a aac " + shell_quoted(path_),
                        path_, error);
    std::error_code ec;
    std::filesystem::remove(sound_path, ec);
    return ok;
}

}  // namespace sim::render
