// Whether the viewer has a screen to show the panel on. SDL, finding no display, falls back to
// its "offscreen" video driver, whose windows nobody sees: a live viewer would then run for
// ever showing nothing (and that driver's graphics libraries leave allocations behind that the
// leak checker reports). So the viewer decides before SDL starts: a live run without a display
// is refused at once with a message, and a run that only writes a screenshot without one gets
// SDL's "dummy" driver, which needs no display and no graphics library.
#pragma once

#include <string>

namespace sim::viewer {

struct VideoChoice {
    bool ok = true;
    std::string driver;   // the video driver to ask SDL for; empty: SDL's own choice
    std::string message;  // why not, when not ok
};

// `sdl_driver`, `display`, `wayland_display`: the environment's SDL_VIDEODRIVER, DISPLAY and
// WAYLAND_DISPLAY (nullptr or empty when unset); `live`: the run shows frames until closed.
VideoChoice choose_video(const char* sdl_driver, const char* display, const char* wayland_display,
                         bool live);

// After SDL started: whether its video driver puts windows on a screen.
bool shows_windows(const std::string& driver);

}  // namespace sim::viewer
