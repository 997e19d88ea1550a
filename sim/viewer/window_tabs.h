// The row of tabs above the panel that shows one panel window alone (laid out by mapping.h's
// tab_width and tab_at), drawn with Cairo as the inspector is.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace sim::viewer {

// Draws "all" and each window's number and title ("2 Radios") into a new RGB24 picture of
// `width` by kTabHeight pixels (the caller destroys it), the tab shown (0: all, n: window n)
// lit.
cairo_surface_t* draw_tabs(const std::vector<std::string>& titles, int shown, int width);

}  // namespace sim::viewer
