// The demo flight as an animated PNG (APNG): every frame of the panel that differs from the one
// before, each shown for the frames it lasted (one panel frame is 1/18 s). A frame carries only
// the rectangle of pixels that changed, laid over the previous frame with the pixels that did
// not change left clear. Browsers and most image
// viewers play APNG; others show its first frame.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sim::render {

class Animation {
public:
    // Adds the picture as the next panel frame; a frame that looks like the previous one
    // lengthens it instead.
    void add(cairo_surface_t* picture);
    // The picture did not change: the last frame lasts one panel frame longer.
    void hold();
    size_t frames() const { return frames_.size(); }
    // Writes the animation; false with a reason when the file cannot be written.
    bool write(const std::string& path, std::string* error) const;

private:
    struct Frame {
        int x, y, width, height;      // the changed rectangle
        std::vector<uint8_t> packed;  // its RGBA rows, filtered and deflated; unchanged pixels clear
        uint32_t ticks;               // panel frames shown
    };
    int width_ = 0, height_ = 0, stride_ = 0;
    std::vector<uint8_t> last_;       // the previous frame, as Cairo's rows
    std::vector<Frame> frames_;
};

}  // namespace sim::render
