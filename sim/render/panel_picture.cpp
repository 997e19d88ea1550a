/*
 * Draws the host's panel into one Cairo picture and repaints only what changed. A layout stacks
 * the windows, places the gauges and composes a ground without gauges; it is made again when the
 * host's list of gauges differs from the one last laid out. Each update redraws the gauges whose
 * element states changed on surfaces of their own, then copies the ground and the affected gauges
 * into the picture. Surfaces belong to the object and problems gather in a list, so a missing
 * bitmap does not stop the drawing.
 */
#include "sim/render/panel_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "sim/bmp.h"
#include "sim/json.h"

namespace sim::render {

namespace {

// The panel's paint where a window has no background bitmap, and around loose gauges.
constexpr double kPanelGrey[3] = {0.23, 0.25, 0.27};
constexpr int kLooseGap = 8;
// Loose gauges have at least this width before they wrap, even under narrow windows or none.
constexpr int kMinLooseRow = 640;
// The largest picture Cairo makes, a side.
constexpr int kMaxPictureSide = 32767;

// Whether two sets of states would paint alike. For an element hidden in both, the other fields
// are ignored, so changes to it cause no repaint.
bool same_picture(const std::vector<ElementState>& a, const std::vector<ElementState>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const ElementState& x = a[i];
        const ElementState& y = b[i];
        if (x.drawn != y.drawn) return false;
        if (!x.drawn) continue;
        if (x.bitmap_id != y.bitmap_id || x.angle != y.angle || x.offset_x != y.offset_x ||
            x.offset_y != y.offset_y || x.rotation != y.rotation ||
            x.fraction_x != y.fraction_x || x.fraction_y != y.fraction_y || x.text != y.text) {
            return false;
        }
    }
    return true;
}

// Strict comparisons, so gauges that only share an edge do not overlap: one from 0 to 100 and one
// starting at 100 are apart.
bool overlaps(const PanelPicture::Placement& a, const PanelPicture::Placement& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A window's ground at the window's size: the panel's paint, then the background bitmap scaled
// over it with the good filter. Made once per layout, so a repaint copies it unscaled.
cairo_surface_t* window_ground(cairo_surface_t* bitmap, int width, int height) {
    // The caller owns the surface returned; null means there is no ground to lay over the paint.
    if (bitmap == nullptr || width <= 0 || height <= 0) return nullptr;
    cairo_surface_t* ground = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(ground);
    cairo_set_source_rgb(cr, kPanelGrey[0], kPanelGrey[1], kPanelGrey[2]);
    cairo_paint(cr);
    const int bw = cairo_image_surface_get_width(bitmap);
    const int bh = cairo_image_surface_get_height(bitmap);
    // From here on the units are bitmap pixels, so filling bw by bh covers the window: a bitmap
    // 100 wide in a window 200 wide is scaled by 2.
    cairo_scale(cr, static_cast<double>(width) / bw, static_cast<double>(height) / bh);
    cairo_set_source_surface(cr, bitmap, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the edge pixels for the filter, which would otherwise blend the border with clear
    // pixels outside the bitmap.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, bw, bh);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(ground);
    return ground;
}

}  // namespace

bool read_bmp(const std::string& path, Bitmap* out) {
    std::vector<uint8_t> bytes;
    return read_file_bytes(path, &bytes) && decode_bmp(bytes.data(), bytes.size(), out);
}

// Looks in the panel's own folder first, then in a `panels` folder beside the gauges. For panel
// folder b/demo, gauges a/gauges and bg.bmp, that is b/demo/bg.bmp, then a/panels/demo/bg.bmp.
bool read_background(const PanelConfig& panel, const PanelWindow& window,
                     const std::string& gauges_dir, Bitmap* out) {
    std::string file = window.background;
    std::replace(file.begin(), file.end(), '\\', '/');
    if (read_bmp(panel.folder + "/" + file, out)) return true;
    if (gauges_dir.empty()) return false;
    std::filesystem::path gauges(gauges_dir);
    // With a trailing slash the file name is empty and parent_path would strip only the slash,
    // giving a/gauges instead of a.
    if (!gauges.has_filename()) gauges = gauges.parent_path();  // written with a trailing /
    std::filesystem::path folder(panel.folder);
    if (!folder.has_filename()) folder = folder.parent_path();
    return read_bmp((gauges.parent_path() / "panels" / folder.filename() / file).string(), out);
}

PanelPicture::PanelPicture(Host& host, LoaderFactory loaders)
    : host_(host), loaders_(std::move(loaders)) {}

PanelPicture::~PanelPicture() {
    for (cairo_surface_t* s : backgrounds_) {
        if (s) cairo_surface_destroy(s);
    }
    if (ground_) cairo_surface_destroy(ground_);
    if (picture_) cairo_surface_destroy(picture_);
    for (auto& [g, d] : drawn_) {
        if (d.surface) cairo_surface_destroy(d.surface);
    }
}

// Keeps one Images per module, keyed by its address and made on first use, so gauges of the same
// module share it. A new layout does not discard them.
Images& PanelPicture::images_of(const LoadedModule& module) {
    auto& slot = images_[&module];
    if (!slot) slot = std::make_unique<Images>(loaders_ ? loaders_(module) : BitmapLoader{});
    return *slot;
}

// Compares the gauges by address and order, so adding, removing or reordering them calls for a new
// layout. A new position or size in the same gauge object does not.
bool PanelPicture::laid_out() const {
    if (!has_layout_ || laid_out_.size() != host_.gauges().size()) return false;
    for (size_t i = 0; i < laid_out_.size(); ++i) {
        if (laid_out_[i] != host_.gauges()[i].get()) return false;
    }
    return true;
}

PanelPicture::Placement PanelPicture::placement(const GaugeInstance& g) {
    if (!laid_out()) layout();
    auto it = placements_.find(&g);
    // A gauge that the host does not list gets an empty placement.
    return it == placements_.end() ? Placement{0, 0, 0, 0} : it->second;
}

PanelPicture::Placement PanelPicture::window_placement(size_t window) {
    if (!laid_out()) layout();
    const std::vector<PanelWindow>& windows = host_.panel().windows;
    if (window >= windows.size() || window >= window_top_.size()) return Placement{0, 0, 0, 0};
    return {0, window_top_[window], static_cast<double>(windows[window].width),
            static_cast<double>(windows[window].height)};
}

// Rebuilds everything that depends on the list of gauges: window tops, placements, picture size
// and ground. It ends by dropping the drawn gauges, which makes the next update repaint the whole
// picture.
void PanelPicture::layout() {
    has_layout_ = true;
    laid_out_.clear();
    for (const auto& g : host_.gauges()) laid_out_.push_back(g.get());
    const PanelConfig& panel = host_.panel();
    for (cairo_surface_t* s : backgrounds_) {
        if (s) cairo_surface_destroy(s);
    }
    backgrounds_.clear();
    window_top_.clear();
    int width = 0, top = 0;
    for (const PanelWindow& w : panel.windows) {
        window_top_.push_back(top);
        cairo_surface_t* ground = nullptr;
        if (!w.background.empty()) {
            Bitmap b;
            if (read_background(panel, w, host_.config().gauges_dir, &b)) {
                // A loader that answers any id with this one bitmap. It refers to `b`, so it must
                // not be used beyond this block.
                Images one([&b](uint32_t, Bitmap* out) {
                    *out = b;
                    return true;
                });
                ground = window_ground(one.surface(0, false), w.width, w.height);
            } else {
                const std::string p = panel.file + ":" + std::to_string(w.line) + ": window " +
                                      w.section + ": cannot read background '" + w.background + "'";
                // Layouts can run many times, and the same unreadable background should be listed
                // once.
                if (std::find(problems_.begin(), problems_.end(), p) == problems_.end()) {
                    problems_.push_back(p);
                }
            }
        }
        // Pushed even when null, to keep the index in step with window_top_.
        backgrounds_.push_back(ground);
        width = std::max(width, w.width);
        // Windows are stacked downwards: heights of 300 and 200 give tops 0 and 300, and the loose
        // gauges start at 508.
        top += w.height;
    }
    // Gauges outside the panel's windows: a row beneath, at their own size.
    const int row_width = std::max(width, kMinLooseRow);
    int x = kLooseGap, y = top + kLooseGap, row_height = 0;
    placements_.clear();
    for (const auto& owned : host_.gauges()) {
        const GaugeInstance& g = *owned;
        int nw = 0, nh = 0;
        natural_size(g.chain, images_of(*g.module), &nw, &nh);
        Placement at{};
        if (g.window >= 0 && static_cast<size_t>(g.window) < panel.windows.size()) {
            at.x = g.x;
            at.y = g.y + window_top_[static_cast<size_t>(g.window)];
            // A size not given falls back to the gauge's own, the height in proportion to the
            // width: 200 x 100 placed 300 wide becomes 150 high. The max keeps a width of zero out
            // of the division.
            at.width = g.width > 0 ? g.width : nw;
            at.height = g.height > 0 ? g.height : at.width * nh / std::max(nw, 1);
        } else {
            // At x 500 a gauge 150 wide needs 658 and wraps in a row of 640. The second test
            // leaves a gauge wider than the row where it is when it is first in it, as a new row
            // would not help.
            if (x + nw + kLooseGap > row_width && x > kLooseGap) {
                x = kLooseGap;
                y += row_height + kLooseGap;
                row_height = 0;
            }
            at = {static_cast<double>(x), static_cast<double>(y), static_cast<double>(nw),
                  static_cast<double>(nh)};
            x += nw + kLooseGap;
            row_height = std::max(row_height, nh);
            width = std::max(width, x);
        }
        placements_[&g] = at;
    }
    // A row height of zero means no loose row was placed, so the windows alone set the height.
    const int height = row_height > 0 ? y + row_height + kLooseGap : std::max(top, 1);
    width = std::max(width, 1);
    too_large_.clear();
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        too_large_ = "the panel picture of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels is too large to draw (at most " +
                     std::to_string(kMaxPictureSide) + " a side)";
    }
    // The picture is kept while its size stays the same; a change of size destroys it, and with it
    // the pointer an earlier update returned.
    if (picture_ == nullptr || width != width_ || height != height_) {
        if (picture_) cairo_surface_destroy(picture_);
        width_ = width;
        height_ = height;
        picture_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    }
    // Needs the new width_ and height_, and uses up backgrounds_.
    compose_ground();
    // These surfaces were sized for the old placements and are keyed by gauge addresses that may
    // no longer be listed.
    for (auto& [g, d] : drawn_) {
        if (d.surface) cairo_surface_destroy(d.surface);
    }
    drawn_.clear();
}

// The picture without its gauges, made once per layout: the panel's paint and every window's
// ground in its place. The windows' grounds are not needed after.
void PanelPicture::compose_ground() {
    if (ground_) cairo_surface_destroy(ground_);
    ground_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cairo_t* cr = cairo_create(ground_);
    cairo_set_source_rgb(cr, kPanelGrey[0], kPanelGrey[1], kPanelGrey[2]);
    cairo_paint(cr);
    for (size_t w = 0; w < backgrounds_.size(); ++w) {
        cairo_surface_t* s = backgrounds_[w];
        if (s == nullptr) continue;
        cairo_set_source_surface(cr, s, 0, window_top_[w]);
        cairo_rectangle(cr, 0, window_top_[w], cairo_image_surface_get_width(s),
                        cairo_image_surface_get_height(s));
        cairo_fill(cr);
        // Cairo holds its own reference to a surface set as source, so ours can be given up here.
        cairo_surface_destroy(s);
    }
    backgrounds_.clear();
    cairo_destroy(cr);
    cairo_surface_flush(ground_);
}

// Brings the picture up to date and returns it, still owned by this object. `changed_` tells
// whether this call painted anything.
cairo_surface_t* PanelPicture::update() {
    if (!laid_out()) layout();
    std::vector<Placement> dirty;
    // Must be read before the loop, whose lookups add entries to drawn_.
    bool everything = drawn_.empty() || repaint_all_;
    repaint_all_ = false;
    for (const auto& owned : host_.gauges()) {
        const GaugeInstance& g = *owned;
        Drawn& d = drawn_[&g];
        const Placement at = placements_[&g];
        // A gauge not drawn since the last layout has no surface yet, so it is drawn whatever its
        // states.
        if (d.surface != nullptr && same_picture(d.states, g.states)) continue;
        int nw = 0, nh = 0;
        Images& images = images_of(*g.module);
        natural_size(g.chain, images, &nw, &nh);
        // Rounded up so that a fractional size is not cut: 99.2 needs 100 pixels.
        const int sw = std::max(1, static_cast<int>(std::ceil(at.width)));
        const int sh = std::max(1, static_cast<int>(std::ceil(at.height)));
        if (d.surface == nullptr) d.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
        cairo_t* cr = cairo_create(d.surface);
        // The surface is reused, so the old needle positions must be wiped before drawing.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // The chain is drawn in the gauge's natural units: one 200 wide placed at 300 is scaled by
        // 1.5.
        cairo_scale(cr, at.width / nw, at.height / nh);
        draw_gauge(cr, g.chain, g.states, images);
        cairo_destroy(cr);
        for (uint32_t id : images.take_unreadable()) {
            problems_.push_back("gauge " + g.id + " (" + g.module->name + "): cannot read bitmap " +
                                hex(id));
        }
        d.states = g.states;
        dirty.push_back(at);
    }
    changed_ = everything || !dirty.empty();
    if (!changed_) return picture_;
    cairo_t* cr = cairo_create(picture_);
    if (!everything) {
        // The extra pixel covers fractional positions: x 10.5 and width 20 end at 30.5, but 10 +
        // 20 would stop at 30.
        for (const Placement& p : dirty) {
            cairo_rectangle(cr, std::floor(p.x), std::floor(p.y), std::ceil(p.width) + 1,
                            std::ceil(p.height) + 1);
        }
        cairo_clip(cr);
    }
    // The ground (the clip is whole pixels, so copying it is painting it), then every gauge in
    // the order placed.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, ground_, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (const auto& owned : host_.gauges()) {
        const Placement at = placements_[owned.get()];
        // The ground has just wiped the clipped areas, so gauges that reach into them are painted
        // again although their own states are the same. The clip keeps the rest of the picture
        // untouched.
        if (!everything && std::none_of(dirty.begin(), dirty.end(),
                                        [&](const Placement& p) { return overlaps(p, at); })) {
            continue;
        }
        // Whole-pixel positions let Cairo copy the gauge without resampling and blurring it.
        cairo_set_source_surface(cr, drawn_[owned.get()].surface, std::round(at.x), std::round(at.y));
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(picture_);
    return picture_;
}

}  // namespace sim::render
