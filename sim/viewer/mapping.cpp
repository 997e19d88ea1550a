/*
 * Converts between window pixels, picture pixels and a gauge's own pixels, and lays out the tab
 * row. A View from fit_picture or fit_part holds the scale and offsets; hit_gauge applies it
 * inward from the window, and gauge_rect_in_window outward from a gauge. Both must be given the
 * view the picture was drawn with, or clicks and outlines will not match what is seen.
 */
#include "sim/viewer/mapping.h"

#include <algorithm>
#include <cmath>

namespace sim::viewer {

View fit_picture(int picture_width, int picture_height, int window_width, int window_height) {
    View v;
    v.picture_width = picture_width;
    v.picture_height = picture_height;
    if (picture_width <= 0 || picture_height <= 0 || window_width <= 0 || window_height <= 0) {
        v.scale = 0;
        return v;
    }
    // The tighter direction decides: an 800 by 600 picture in a 1000 by 600 window gets min(1.25,
    // 1) = 1, leaving bars of 100 pixels left and right.
    v.scale = std::min(static_cast<double>(window_width) / picture_width,
                       static_cast<double>(window_height) / picture_height);
    v.x = (window_width - picture_width * v.scale) / 2;
    v.y = (window_height - picture_height * v.scale) / 2;
    return v;
}

View fit_part(double x, double y, int width, int height, int window_width, int window_height) {
    View v = fit_picture(width, height, window_width, window_height);
    v.origin_x = x;
    v.origin_y = y;
    return v;
}

Hit hit_gauge(const View& view, const std::vector<GaugeBox>& boxes, int window_x, int window_y) {
    Hit hit;
    // Rejects scale 0 before the divisions below; written this way it also catches NaN.
    if (!(view.scale > 0)) return hit;
    const double sx = (window_x + 0.5 - view.x) / view.scale;
    const double sy = (window_y + 0.5 - view.y) / view.scale;
    if (sx < 0 || sy < 0 || sx >= view.picture_width || sy >= view.picture_height) return hit;
    const double px = view.origin_x + sx, py = view.origin_y + sy;
    for (size_t i = boxes.size(); i-- > 0;) {
        const GaugeBox& b = boxes[i];
        if (!(b.width > 0) || !(b.height > 0) || b.own_width <= 0 || b.own_height <= 0) continue;
        if (px < b.x || py < b.y || px >= b.x + b.width || py >= b.y + b.height) continue;
        // The point lies inside the box, so both are at least 0; the clamp keeps rounding at the
        // far edge inside the gauge's own size.
        const double gx = (px - b.x) * b.own_width / b.width;
        const double gy = (py - b.y) * b.own_height / b.height;
        hit.gauge = static_cast<int>(i);
        hit.x = std::clamp(static_cast<int>(gx), 0, b.own_width - 1);
        hit.y = std::clamp(static_cast<int>(gy), 0, b.own_height - 1);
        return hit;
    }
    return hit;
}

WindowRect gauge_rect_in_window(const View& view, const GaugeBox& box, int x, int y, int width,
                                int height) {
    if (box.own_width <= 0 || box.own_height <= 0) return {};
    const double sx = box.width / box.own_width, sy = box.height / box.own_height;
    return {view.x + (box.x + x * sx - view.origin_x) * view.scale,
            view.y + (box.y + y * sy - view.origin_y) * view.scale, width * sx * view.scale,
            height * sy * view.scale};
}

int tab_width(int tabs, int row_width) {
    // Four tabs in a row of 1000 would get 250 each and are held to 180; ten get 100.
    return tabs > 0 ? std::clamp(row_width / tabs, 0, kMostTabWidth) : 0;
}

int tab_at(int tabs, int row_width, int x, int y) {
    const int w = tab_width(tabs, row_width);
    // Width 0, from no tabs or more tabs than pixels, must leave here before the division. With
    // three tabs of 180, x = 539 is tab 2 and 540 is off the row.
    if (w <= 0 || x < 0 || y < 0 || y >= kTabHeight || x >= w * tabs) return -1;
    return x / w;
}

}  // namespace sim::viewer
