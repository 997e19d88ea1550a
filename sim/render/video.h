// The run as an H.264 video with its soundtrack: the panel's pictures, one a panel frame (18 to
// the second), are handed to the `ffmpeg` program as they come; at the end the sounds the gauges
// played are mixed at the frames they were played in (from the simulator folder's files) and
// laid beside the pictures in one MP4 file.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/host.h"

namespace sim::render {

// Whether the ffmpeg program can be run.
bool ffmpeg_available();

class Video {
public:
    Video() = default;
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Starts the video; its size is the first picture's (later pictures are cut or padded to it).
    bool open(const std::string& path, std::string* error);
    // One panel frame.
    void add(cairo_surface_t* picture);
    int64_t frames() const { return frames_; }
    // Mixes the sounds played in frames first_frame onward (frame first_frame is the video's
    // first) and finishes the file; false with a reason.
    bool finish(const std::vector<SoundRecord>& sounds, int64_t first_frame,
                const std::string& sim_folder, std::string* error);

private:
    std::string path_;
    std::string pictures_path_;  // the pictures alone, before the sound is laid beside them
    std::FILE* pipe_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> row_buffer_;
    int64_t frames_ = 0;
};

}  // namespace sim::render
