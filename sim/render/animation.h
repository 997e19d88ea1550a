// The demo flight as an animated PNG (APNG): every frame of the panel that differs from the one
// before, each shown for the frames it lasted (one panel frame is 1/18 s). A frame carries only
// the rectangle of pixels that changed, laid over the previous frame with the pixels that did
// not change left clear. Browsers and most image
// viewers play APNG; others show its first frame.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sim::render {

class Animation {
public:
    Animation();
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Adds the picture as the next panel frame; a frame that looks like the previous one
    // lengthens it instead.
    void add(cairo_surface_t* picture);
    // The picture did not change: the last frame lasts one panel frame longer.
    void hold();
    size_t frames() const { return frames_.size(); }
    // Writes the animation; false with a reason when the file cannot be written.
    bool write(const std::string& path, std::string* error) const;

private:
    // A frame's pixels go to a scratch file as they come, so a long run holds no more than
    // its current picture; they stay in memory only where no scratch file can be made.
    struct Frame {
        int x, y, width, height;      // the changed rectangle
        std::vector<uint8_t> packed;  // its RGBA rows, filtered and deflated; unchanged pixels clear
        uint32_t ticks;               // panel frames shown
        long spilled_at = -1;         // where the packed rows are in the scratch file, or -1
        size_t spilled_size = 0;
    };
    void keep(Frame frame);
    bool packed_of(const Frame& frame, std::vector<uint8_t>* out) const;
    std::FILE* scratch_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
    std::vector<uint8_t> last_;       // the previous frame, as Cairo's rows
    std::vector<Frame> frames_;
};

}  // namespace sim::render
