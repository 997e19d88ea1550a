// The inspector drawn beside the panel: the survey as columns of text with Cairo (the panel's
// own drawing library), and the rows a click acts on.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/viewer/inspector.h"

namespace sim::viewer {

// A row of the drawn inspector that a click acts on: toggles that failure system.
struct InspectorRow {
    int x, y, width, height;
    uint32_t failure_system;
};

// Draws the survey into a new RGB24 picture of the size given (the caller destroys it), the
// elements of the gauge named `gauge` (empty: none) at the bottom; *rows gets the clickable
// rows, in the picture's pixels.
cairo_surface_t* draw_inspector(const Survey& survey, const std::string& gauge, int width,
                                int height, std::vector<InspectorRow>* rows);

}  // namespace sim::viewer
