/*
 * Paints the row of window tabs into a new image: an "all" tab at index 0, then one per title.
 * shown uses that same numbering, so 2 lights titles[1]. The caller owns the returned surface and
 * must destroy it.
 */
#include "sim/viewer/window_tabs.h"

#include "sim/viewer/mapping.h"

namespace sim::viewer {

cairo_surface_t* draw_tabs(const std::vector<std::string>& titles, int shown, int width) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kTabHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.07);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    const int tabs = static_cast<int>(titles.size()) + 1;
    const int w = tab_width(tabs, width);
    // Tabs of 2 pixels or less are skipped, as the 2 pixel gap would leave no box to fill.
    for (int t = 0; t < tabs && w > 2; ++t) {
        const bool lit = t == shown;
        cairo_rectangle(cr, t * w + 1, 2, w - 2, kTabHeight - 2);
        cairo_set_source_rgb(cr, lit ? 0.3 : 0.16, lit ? 0.3 : 0.16, lit ? 0.36 : 0.18);
        cairo_fill(cr);
        const std::string& title = t == 0 ? std::string() : titles[static_cast<size_t>(t - 1)];
        const std::string label =
            t == 0 ? "all" : std::to_string(t) + " " + (title.empty() ? "window" : title);
        // A clip can only shrink, so without save and restore the next tab's label would be cut
        // away entirely.
        cairo_save(cr);
        cairo_rectangle(cr, t * w + 1, 0, w - 4, kTabHeight);
        cairo_clip(cr);  // a long title stops at its tab's edge
        cairo_set_source_rgb(cr, lit ? 1.0 : 0.75, lit ? 0.85 : 0.75, lit ? 0.4 : 0.75);
        cairo_move_to(cr, t * w + 8, kTabHeight - 7);
        cairo_show_text(cr, label.c_str());
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace sim::viewer
