// The viewer's mapping from a window pixel to the gauge under it and the gauge-local pixel
// that the gauge's mouse areas are measured in.
#include <gtest/gtest.h>

#include <vector>

#include "sim/viewer/mapping.h"

namespace {

using sim::viewer::fit_part;
using sim::viewer::fit_picture;
using sim::viewer::GaugeBox;
using sim::viewer::hit_gauge;

TEST(ViewerMapping, PictureFitsWithProportionsKeptAndBarsCentred) {
    struct Case {
        int window_width, window_height;
        double scale, x, y;
    } cases[] = {
        {1000, 500, 1.0, 0, 0},     // exactly the picture
        {500, 250, 0.5, 0, 0},      // scaled down
        {1000, 1000, 1.0, 0, 250},  // bars above and below
        {2000, 500, 1.0, 500, 0},   // bars left and right
        {3000, 1000, 2.0, 500, 0},  // scaled up, bars left and right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window_width << "x" << c.window_height);
        const auto v = fit_picture(1000, 500, c.window_width, c.window_height);
        EXPECT_DOUBLE_EQ(v.scale, c.scale);
        EXPECT_DOUBLE_EQ(v.x, c.x);
        EXPECT_DOUBLE_EQ(v.y, c.y);
    }
    EXPECT_EQ(fit_picture(1000, 500, 0, 0).scale, 0);
    EXPECT_EQ(fit_picture(0, 0, 800, 600).scale, 0);
}

TEST(ViewerMapping, WindowPixelsLandOnTheTopmostGaugeInItsOwnPixels) {
    // A gauge of 400 by 200 drawn at half its size, and one at its own size placed after it,
    // over its lower right corner, on a picture of 1000 by 500.
    const std::vector<GaugeBox> boxes = {
        {100, 100, 200, 100, 400, 200},
        {250, 150, 100, 100, 100, 100},
    };
    struct Case {
        const char* what;
        int window_width, window_height;
        int x, y;
        int gauge, local_x, local_y;
    } cases[] = {
        {"half-size gauge, picture at its size", 1000, 500, 120, 110, 0, 41, 21},
        {"its first pixel", 1000, 500, 100, 100, 0, 1, 1},
        {"its last column above the later gauge", 1000, 500, 299, 149, 0, 399, 99},
        {"overlap: the later gauge wins", 1000, 500, 299, 199, 1, 49, 49},
        {"the later gauge beyond the first one", 1000, 500, 300, 240, 1, 50, 90},
        {"the later gauge's last pixel", 1000, 500, 349, 249, 1, 99, 99},
        {"just beyond it", 1000, 500, 350, 249, -1, 0, 0},
        {"outside every gauge", 1000, 500, 50, 50, -1, 0, 0},
        {"window at half the picture's size", 500, 250, 60, 55, 0, 42, 22},
        {"window at twice the picture's size", 2000, 1000, 241, 221, 0, 41, 21},
        {"bars above and below", 1000, 1000, 120, 360, 0, 41, 21},
        {"on the top bar", 1000, 1000, 120, 100, -1, 0, 0},
        {"on the bottom bar", 1000, 1000, 500, 900, -1, 0, 0},
        {"bars left and right", 2000, 500, 620, 110, 0, 41, 21},
        {"on the left bar", 2000, 500, 200, 110, -1, 0, 0},
        {"left of the window", 1000, 500, -5, 110, -1, 0, 0},
        {"window without area", 0, 0, 0, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = fit_picture(1000, 500, c.window_width, c.window_height);
        const auto hit = hit_gauge(view, boxes, c.x, c.y);
        EXPECT_EQ(hit.gauge, c.gauge);
        if (c.gauge < 0) continue;
        EXPECT_EQ(hit.x, c.local_x);
        EXPECT_EQ(hit.y, c.local_y);
    }
}

TEST(ViewerMapping, GaugesWithoutAreaOrOwnSizeAreNeverHit) {
    // A gauge whose box or own size is empty cannot be clicked, and does not hide the one
    // beneath it.
    const std::vector<GaugeBox> boxes = {
        {0, 0, 100, 100, 100, 100},
        {0, 0, 0, 0, 100, 100},
        {0, 0, 100, 100, 0, 0},
    };
    const auto view = fit_picture(100, 100, 100, 100);
    const auto hit = hit_gauge(view, boxes, 10, 20);
    EXPECT_EQ(hit.gauge, 0);
    EXPECT_EQ(hit.x, 10);
    EXPECT_EQ(hit.y, 20);
}

TEST(ViewerMapping, OnePanelWindowShownAloneFillsTheWindowAndIsClickedInPlace) {
    // Two panel windows stacked: the second, 400 by 200, sits at 0,300 of the picture; its
    // gauge (its own 100 by 100 drawn at 200 by 200) at 100,300. Shown alone in a window of
    // 800 by 400, the part is doubled: window pixel 201,1 is picture point 100.75,300.75.
    const std::vector<GaugeBox> boxes = {
        {100, 0, 200, 200, 100, 100},    // in the first window, out of sight
        {100, 300, 200, 200, 100, 100},  // in the second
    };
    const auto view = fit_part(0, 300, 400, 200, 800, 400);
    EXPECT_EQ(view.scale, 2);
    struct Case {
        int x, y;
        int gauge, local_x, local_y;
    } cases[] = {
        {201, 1, 1, 0, 0},
        {599, 399, 1, 99, 99},
        {199, 1, -1, 0, 0},   // left of the gauge, in its window
        {801, 10, -1, 0, 0},  // beyond the part shown: the first window's gauge is not reached
    };
    for (const Case& c : cases) {
        const auto hit = hit_gauge(view, boxes, c.x, c.y);
        EXPECT_EQ(hit.gauge, c.gauge) << c.x << "," << c.y;
        if (c.gauge < 0) continue;
        EXPECT_EQ(hit.x, c.local_x);
        EXPECT_EQ(hit.y, c.local_y);
    }
}

TEST(ViewerMapping, MouseAreasShowWhereTheyAreClicked) {
    // A gauge of its own 400 by 200 drawn at 200 by 100 from 100,100 of the picture.
    const GaugeBox box{100, 100, 200, 100, 400, 200};
    struct Case {
        const char* what;
        sim::viewer::View view;
        sim::viewer::WindowRect expected;
    } cases[] = {
        {"picture at its size", fit_picture(1000, 500, 1000, 500), {120, 110, 20, 10}},
        {"window at twice the picture", fit_picture(1000, 500, 2000, 1000), {240, 220, 40, 20}},
        {"bars left and right", fit_picture(1000, 500, 2000, 500), {620, 110, 20, 10}},
        {"one window shown from 0,100", fit_part(0, 100, 500, 250, 1000, 500), {240, 20, 40, 20}},
    };
    for (const Case& c : cases) {
        // The area from its own pixel 40,20, 40 by 20.
        const auto r = sim::viewer::gauge_rect_in_window(c.view, box, 40, 20, 40, 20);
        EXPECT_DOUBLE_EQ(r.x, c.expected.x) << c.what;
        EXPECT_DOUBLE_EQ(r.y, c.expected.y) << c.what;
        EXPECT_DOUBLE_EQ(r.width, c.expected.width) << c.what;
        EXPECT_DOUBLE_EQ(r.height, c.expected.height) << c.what;
        // Its middle is clicked as the area's own middle pixel.
        const auto hit = hit_gauge(c.view, {box}, static_cast<int>(r.x + r.width / 2),
                                   static_cast<int>(r.y + r.height / 2));
        EXPECT_EQ(hit.gauge, 0) << c.what;
        EXPECT_NEAR(hit.x, 60, 2) << c.what;
        EXPECT_NEAR(hit.y, 30, 2) << c.what;
    }
}

// The tabs above the panel share its width out, none wider than the most a tab takes; a pixel
// beside the last tab or below the row is on no tab.
TEST(ViewerMapping, TabsShareTheRowAndAPixelFindsItsTab) {
    using sim::viewer::kMostTabWidth;
    using sim::viewer::kTabHeight;
    using sim::viewer::tab_at;
    struct Case {
        int tabs, row_width, x, y, tab;
    } cases[] = {
        {3, 1200, 0, 0, 0},
        {3, 1200, kMostTabWidth - 1, kTabHeight - 1, 0},
        {3, 1200, kMostTabWidth, 5, 1},
        {3, 1200, 3 * kMostTabWidth - 1, 5, 2},
        {3, 1200, 3 * kMostTabWidth, 5, -1},  // beside the last tab
        {3, 1200, 10, kTabHeight, -1},        // below the row
        {3, 1200, -1, 5, -1},
        {4, 200, 149, 5, 2},  // a narrow row: 50 each
        {4, 200, 199, 5, 3},
        {10, 5, 0, 0, -1},  // too narrow for any tab
        {0, 1200, 0, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tab_at(c.tabs, c.row_width, c.x, c.y), c.tab)
            << c.tabs << " tabs in " << c.row_width << ", at " << c.x << "," << c.y;
    }
}

}  // namespace
