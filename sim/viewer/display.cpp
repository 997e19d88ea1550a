/*
 * Picks the video driver to request from SDL out of three environment strings and whether the run
 * is live. A named driver outranks both display variables, and a display leaves the choice to SDL.
 * With neither, a live run is refused and a picture-only run gets the dummy driver.
 */
#include "sim/viewer/display.h"

namespace sim::viewer {

namespace {

bool set(const char* v) { return v != nullptr && *v != '\0'; }

const char* const kNoDisplay =
    "no display to show the panel on (DISPLAY and WAYLAND_DISPLAY are not set); "
    "without one the viewer can only write a picture: --frames <n> --screenshot <file.png>";

}  // namespace

bool shows_windows(const std::string& driver) { return driver != "dummy" && driver != "offscreen"; }

VideoChoice choose_video(const char* sdl_driver, const char* display, const char* wayland_display,
                         bool live) {
    VideoChoice c;
    if (set(sdl_driver)) {
        c.driver = sdl_driver;
        // Only a live run is refused here: SDL_VIDEODRIVER=offscreen on a screenshot run is
        // accepted and passed on unchanged.
        if (live && !shows_windows(c.driver)) {
            c.ok = false;
            c.message = "SDL_VIDEODRIVER=" + c.driver +
                        " shows no window; without a display the viewer can only write a "
                        "picture: --frames <n> --screenshot <file.png>";
        }
        return c;
    }
    if (set(display) || set(wayland_display)) return c;
    if (live) {
        c.ok = false;
        c.message = kNoDisplay;
        return c;
    }
    c.driver = "dummy";
    return c;
}

}  // namespace sim::viewer
