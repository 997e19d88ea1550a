// The inspector drawn beside the panel: the survey as columns of text with Cairo (the panel's
// own drawing library), and the rows a click acts on.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/viewer/inspector.h"

namespace sim::viewer {

// A row of the drawn inspector that a click acts on: fails or repairs a failure system, or
// takes a variable for editing.
struct InspectorRow {
    int x, y, width, height;
    Pick pick;
};

// Draws the survey into a new RGB24 picture of the size given (the caller destroys it), the
// elements of the gauge named `gauge` (empty: none) below the failures, the variable being
// edited with the text typed in place of its value, and the last edit's message on the foot
// line. The first `skip` variables are left out (the list scrolled), for a whole cockpit reads
// more than a column holds. *rows gets the clickable rows, in the picture's pixels.
cairo_surface_t* draw_inspector(const Survey& survey, const Edit& edit, const std::string& gauge,
                                int skip, int width, int height, std::vector<InspectorRow>* rows);

}  // namespace sim::viewer
