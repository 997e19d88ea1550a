// A picture of the whole panel, frame after frame: every window of the panel configuration at
// its size_mm with its background, each gauge scaled into its box; gauges placed outside a
// panel file are laid out in a row beneath. A gauge is drawn anew only when what its elements
// show has changed, and only the boxes of changed gauges are repainted.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/render/render.h"

namespace sim::render {

// Makes the bitmap loader of one module (normally: its resources, through sim::load_bitmap).
using LoaderFactory = std::function<BitmapLoader(const LoadedModule&)>;

// The loader of the module's own bitmap resources.
LoaderFactory module_resources();

class PanelPicture {
public:
    PanelPicture(Host& host, LoaderFactory loaders);
    ~PanelPicture();
    PanelPicture(const PanelPicture&) = delete;
    PanelPicture& operator=(const PanelPicture&) = delete;

    // Brings the picture up to the host's current states and returns it (owned by this).
    cairo_surface_t* update();
    // Makes the next update compose the whole picture again (as when its window is exposed);
    // gauges are still drawn anew only when they changed.
    void repaint_all() { repaint_all_ = true; }
    // Whether the last update changed any pixel's source (a gauge drew anew).
    bool changed() const { return changed_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Where each gauge sits in the picture.
    struct Placement {
        double x, y, width, height;
    };
    Placement placement(const GaugeInstance& g);
    // Where a window of the panel configuration sits in the picture (all 0 for none).
    Placement window_placement(size_t window);
    // Problems found while drawing (a background bitmap or a gauge's bitmap that cannot be
    // read), once each.
    const std::vector<std::string>& problems() const { return problems_; }
    // Why no picture can be made, when the panel is larger than any picture; else empty.
    const std::string& too_large() const { return too_large_; }

private:
    struct Drawn {
        std::vector<ElementState> states;
        cairo_surface_t* surface = nullptr;  // the gauge at its box's size
    };
    Images& images_of(const LoadedModule& module);
    void layout();

    Host& host_;
    LoaderFactory loaders_;
    std::map<const LoadedModule*, std::unique_ptr<Images>> images_;
    std::map<const GaugeInstance*, Drawn> drawn_;
    std::map<const GaugeInstance*, Placement> placements_;
    void compose_ground();
    // Per window: its ground at its size, or nullptr; only while a layout is made.
    std::vector<cairo_surface_t*> backgrounds_;
    cairo_surface_t* ground_ = nullptr;  // the picture's paint and windows, without gauges
    std::vector<double> window_top_;
    std::vector<std::string> problems_;
    std::string too_large_;
    bool laid_out() const;
    std::vector<const GaugeInstance*> laid_out_;  // the gauges the layout was made for
    bool has_layout_ = false;
    cairo_surface_t* picture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool changed_ = false;
    bool repaint_all_ = false;
};

// Reads a BMP file (a panel background). False when it cannot.
bool read_bmp(const std::string& path, Bitmap* out);

// Reads a window's background: from beside its panel file, or else from the build's copy of that
// panel's folder, <gauges folder>/../panels/<the panel's folder name>/, where the build draws
// the bundled panels' backgrounds.
bool read_background(const PanelConfig& panel, const PanelWindow& window,
                     const std::string& gauges_dir, Bitmap* out);

}  // namespace sim::render
