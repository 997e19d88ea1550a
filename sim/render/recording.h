// What `panelsim render` records of a run: the picture after the last frame, the animated PNG
// of every frame, and on request an H.264 video with the sounds; the whole panel, one of its
// windows or one gauge; every frame or a range of them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "sim/render/animation.h"
#include "sim/render/panel_picture.h"
#include "sim/render/video.h"

namespace sim {
struct Script;
}

namespace sim::render {

struct RecordingOptions {
    std::string window;  // a panel window's title or section: that window alone
    std::string gauge;   // a gauge id: that gauge alone
    int64_t first = 1;   // the frames recorded, counted from 1
    int64_t last = std::numeric_limits<int64_t>::max();
    std::string video;   // the MP4 file, or empty for none
    int64_t expected_frames = 0;  // for the progress line
    bool progress = false;        // a progress line on standard error
};

// Checks, before anything runs, that the window or gauge asked for is one the script places;
// false with the reason.
bool check_framing(const RecordingOptions& options, const Script& script, std::string* error);

class Recording {
public:
    Recording(Host& host, RecordingOptions options);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    bool start(std::string* error);
    // After every frame the script runs.
    void after_frame();
    // Runs frames until the panel no longer changes (a panel shown alone), at most two seconds.
    void settle();
    // Writes <base>.png, <base>.apng and the video; what was written is told on standard error.
    bool finish(const std::string& base, std::string* error);

    const PanelPicture& picture() const { return picture_; }

private:
    cairo_surface_t* framed(cairo_surface_t* whole);  // owned by this, until the next call
    bool region(PanelPicture::Placement* at);
    void show_progress();

    Host& host_;
    RecordingOptions options_;
    PanelPicture picture_;
    Animation animation_;
    std::unique_ptr<Video> video_;
    cairo_surface_t* cut_ = nullptr;   // the region of the last picture
    cairo_surface_t* kept_ = nullptr;  // the last picture of the range, once it is past
};

}  // namespace sim::render
