// Drawing gauges with Cairo, the way the panel host draws them: each element of a gauge's chain
// in depth order, from the module's own bitmaps and the host's per-element states. Native only
// (the Windows build of the host is headless).
//
// The rules where the host's drawing is ours to choose:
// - Image flag 0x1: pure black (0x000000) pixels of the element's bitmap are transparent.
// - Needles: the reference point (the pivot inside the needle bitmap, which may lie outside
//   it) is placed on the element's position. A bitmap taller than wide is drawn pointing
//   straight up, one wider than tall is an arrow pointing right. With a nonlinearity table the
//   tip points along the state's angle (degrees clockwise from straight up, toward the table
//   point); without one the value turns the bitmap clockwise from the way it is drawn, so an
//   upright needle reads 0 straight up and a right-pointing one reads 0 to the right.
// - Sprites: the bitmap's centre is placed on the texture centre (a point of the gauge),
//   scaled by the texture scale, moved by the offsets along the turned axes and turned
//   counter-clockwise by the rotation in degrees; it shows through the window that runs from
//   the element's position to the same distance beyond the texture centre.
// - Sliders: the bitmap is drawn at the position moved by the two offsets in pixels.
// - Moving images: the bitmap is a strip seen through a window at the element's position. The
//   window is the size of the module's bitmap id + 1 (the strip's companion window bitmap) when
//   that bitmap is narrower or lower than the strip; otherwise one glyph of a strip holding
//   |first limit - second limit| + 1 glyphs, unless such glyphs would be lower than half the
//   strip's width: such a strip is a wheel, turning half its length within its own box and
//   wrapping round. At fraction 0 (the value at the first limit) the
//   strip's top (left) edge lies at the window's; at 1 its bottom (right) edge does.
// - Strings: the text in the element's box, in a box of its background colour unless flag 0x1
//   makes a black background transparent; DrawText flags centre 0x1, right 0x2, vertical centre
//   0x4, bottom 0x8 and single line 0x20 place it. The font's height is the box's height;
//   "Quartz" is drawn as seven-segment digits, other faces by the nearest installed font
//   ("Arial" as DejaVu Sans / Liberation Sans). Weights of 600 and up are bold.
// - Elements not drawn (hidden, failed out of sight, icon out of range) draw nothing; the host
//   has already applied failure actions to the states.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gauge_model/gauge_model.h"
#include "sim/bitmaps.h"
#include "sim/host.h"

namespace sim::render {

// Where bitmaps come from: false when the module has no bitmap of that id.
using BitmapLoader = std::function<bool(uint32_t id, Bitmap* out)>;

// One module's bitmaps as Cairo surfaces, made once per id and transparency.
class Images {
public:
    explicit Images(BitmapLoader loader) : loader_(std::move(loader)) {}
    ~Images();
    Images(const Images&) = delete;
    Images& operator=(const Images&) = delete;

    // The bitmap as a surface; colour_key makes pure black transparent. nullptr when missing.
    cairo_surface_t* surface(uint32_t id, bool colour_key);
    // The bitmaps asked for as surfaces that could not be read, each once, since the last call.
    std::vector<uint32_t> take_unreadable();
    // The bitmap's size; false when missing.
    bool size(uint32_t id, int* width, int* height);
    // A surface of this set scaled by sx, sy, made once with a good filter: a gauge drawn
    // again at the same size then paints its bitmaps unscaled.
    cairo_surface_t* scaled(cairo_surface_t* surface, double sx, double sy);

private:
    const Bitmap* bitmap(uint32_t id);
    BitmapLoader loader_;
    std::map<uint32_t, Bitmap> bitmaps_;
    std::map<uint32_t, bool> missing_;
    std::vector<uint32_t> unreadable_;
    std::map<uint32_t, bool> reported_;
    std::map<std::pair<uint32_t, bool>, cairo_surface_t*> surfaces_;
    struct ScaledKey {
        cairo_surface_t* surface;
        double sx, sy;
        bool operator<(const ScaledKey& o) const {
            if (surface != o.surface) return surface < o.surface;
            if (sx != o.sx) return sx < o.sx;
            return sy < o.sy;
        }
    };
    std::map<ScaledKey, cairo_surface_t*> scaled_;
};

// The gauge's own size: its root bitmap's, else 100 by 100.
void natural_size(const std::vector<Element*>& chain, Images& images, int* width, int* height);

// Draws every element of the chain with its state, in depth order, in the gauge's own pixels
// (the caller's transformation places and scales the gauge).
void draw_gauge(cairo_t* cr, const std::vector<Element*>& chain,
                const std::vector<ElementState>& states, Images& images);

// Draws a string element's text in its box (also used for the seven-segment face).
void draw_text(cairo_t* cr, const StringElement& element, const std::string& text);

// Where the digital face puts each character of a text: its cell (top-left x, top, advance,
// digit height), the segments' thickness and the x of the left and right vertical segments,
// all before the face's lean, which moves a point at height y right by lean x (bottom - y).
struct DigitalCell {
    char c;
    double x, top, advance, height;
    double thickness, left, right;
    double lean;
};
std::vector<DigitalCell> digital_cells(const StringElement& element, const std::string& text);

// A Bitmap from a Cairo image surface, for tests and golden images.
Bitmap to_bitmap(cairo_surface_t* surface);

}  // namespace sim::render
