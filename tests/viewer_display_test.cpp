// Whether the viewer may run: a live viewer needs a screen, a screenshot run never does.
#include <gtest/gtest.h>

#include "sim/viewer/display.h"

namespace {

// The table feeds choose_video the requested SDL driver, the two display settings and the live
// switch, then checks whether it agrees to run and with which driver. A null and an empty display
// setting count alike as no screen.
TEST(ViewerDisplay, LiveNeedsAScreenAScreenshotNever) {
    struct Case {
        const char* what;
        const char* sdl_driver;
        const char* display;
        const char* wayland;
        bool live;
        bool ok;
        const char* driver;
    };
    // A requested driver is handed back even on refusal; otherwise the driver stays empty, except
    // that a screenshot without a screen gets "dummy".
    const Case cases[] = {
        {"X display, live", nullptr, ":0", nullptr, true, true, ""},
        {"Wayland display, live", nullptr, "", "wayland-0", true, true, ""},
        {"no display, live", nullptr, nullptr, nullptr, true, false, ""},
        {"empty display, live", nullptr, "", "", true, false, ""},
        {"no display, screenshot", nullptr, nullptr, nullptr, false, true, "dummy"},
        {"display, screenshot", nullptr, ":0", nullptr, false, true, ""},
        {"dummy asked for, live", "dummy", ":0", nullptr, true, false, "dummy"},
        {"offscreen asked for, live", "offscreen", nullptr, nullptr, true, false, "offscreen"},
        {"dummy asked for, screenshot", "dummy", nullptr, nullptr, false, true, "dummy"},
        {"x11 asked for, live", "x11", ":0", nullptr, true, true, "x11"},
    };
    for (const Case& c : cases) {
        const auto v = sim::viewer::choose_video(c.sdl_driver, c.display, c.wayland, c.live);
        EXPECT_EQ(v.ok, c.ok) << c.what;
        EXPECT_EQ(v.driver, c.driver) << c.what;
        // A message must be present exactly when the run is refused.
        EXPECT_EQ(v.message.empty(), c.ok) << c.what;
    }
}

}  // namespace
