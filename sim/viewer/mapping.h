// Where a point of the viewer's window lands on the panel: the panel picture is scaled into the
// window with its proportions kept and centred, bars filling the rest; each gauge sits in its
// box of the picture and is drawn scaled from its own size to the box. Plain arithmetic, so
// that it builds and is tested wherever the host builds.
#pragma once

#include <vector>

namespace sim::viewer {

// The picture as shown: its top-left corner in the window, and window pixels per picture pixel.
// When only a part of the picture is shown (one panel window), origin is that part's top-left
// corner in the picture and picture_width and picture_height its size.
struct View {
    double x = 0, y = 0;
    double scale = 1;
    int picture_width = 0, picture_height = 0;
    double origin_x = 0, origin_y = 0;
};

// Fits a picture into a window, proportions kept, centred; bars left and right or above and
// below take the rest. A window or picture without area gets scale 0 (nothing is hit).
View fit_picture(int picture_width, int picture_height, int window_width, int window_height);
// The same for the part of the picture from (x, y) on, width by height picture pixels.
View fit_part(double x, double y, int width, int height, int window_width, int window_height);

// One gauge as placed: its box in picture pixels and the gauge's own size in its own pixels.
struct GaugeBox {
    double x = 0, y = 0, width = 0, height = 0;
    int own_width = 0, own_height = 0;
};

// The gauge under a window pixel: its index among the boxes (-1: none) and the gauge-local
// pixel its mouse areas are measured in.
struct Hit {
    int gauge = -1;
    int x = 0, y = 0;
};

// Maps the window pixel (its centre) through the view to the picture, and from there into the
// topmost box that holds it: boxes later in the list are drawn over earlier ones, so the last
// box holding the point wins. Points on the bars, outside the picture or outside every box hit
// nothing.
Hit hit_gauge(const View& view, const std::vector<GaugeBox>& boxes, int window_x, int window_y);

// A rectangle in window pixels.
struct WindowRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// Where a rectangle of a gauge's own pixels (a mouse area) shows in the window: scaled from the
// gauge's own size to its box, then through the view. Empty for a gauge without own size.
WindowRect gauge_rect_in_window(const View& view, const GaugeBox& box, int x, int y, int width,
                                int height);

// The row of tabs above the panel that shows one panel window alone, as the simulator's
// Shift+1 to Shift+9 do: "all" first, then each window by its title, side by side from the
// left, each as wide as the row's width shared out, at most kMostTabWidth.
constexpr int kTabHeight = 24;
constexpr int kMostTabWidth = 180;
int tab_width(int tabs, int row_width);
// The tab under a pixel of the row (0: all, n: window n), or -1 off every tab.
int tab_at(int tabs, int row_width, int x, int y);

}  // namespace sim::viewer
