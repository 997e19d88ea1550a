#include "sim/render/render.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim::render {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double radians(double degrees) { return degrees * kPi / 180.0; }

void paint_filtered(cairo_t* cr) {
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_NONE);
    cairo_paint(cr);
}

// A sprite is a texture turned and scaled over what lies below it: its black is always keyed
// out, whatever its flags (the airspeed indicator's Mach disc, flags 0x4002, shows the dial
// round its ring).
bool colour_keyed(const Element& e) {
    return (e.image_flags & ImageTransparent) != 0 || e.kind == KindSprite;
}

void draw_image_at(cairo_t* cr, cairo_surface_t* s, double x, double y) {
    cairo_set_source_surface(cr, s, x, y);
    paint_filtered(cr);
}

// A bitmap placed without turning: where the gauge is drawn scaled, its copy scaled once is
// painted at the device pixel it lands on, instead of filtering it down again every time.
void place_image(cairo_t* cr, Images& images, cairo_surface_t* s, double x, double y) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0 || (m.xx == 1 && m.yy == 1)) {
        draw_image_at(cr, s, x, y);
        return;
    }
    cairo_surface_t* small = images.scaled(s, m.xx, m.yy);
    double dx = x, dy = y;
    cairo_user_to_device(cr, &dx, &dy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, small, std::round(dx), std::round(dy));
    cairo_paint(cr);
    cairo_restore(cr);
}

// The direction a needle bitmap is drawn in, clockwise from straight up: a bitmap wider than
// tall is an arrow pointing right (90), any other points up (0).
double drawn_direction(cairo_surface_t* s) {
    return cairo_image_surface_get_width(s) > cairo_image_surface_get_height(s) ? 90.0 : 0.0;
}

void draw_needle(cairo_t* cr, const NeedleElement& n, const ElementState& st, cairo_surface_t* s) {
    const Element& e = n.header;
    // With a table the state's angle is where the tip must point, so the bitmap's own
    // direction is taken off; without one the value turns the bitmap from its own direction.
    const double turn = n.point_count > 0 ? st.angle - drawn_direction(s) : st.angle;
    cairo_save(cr);
    cairo_translate(cr, e.position.x, e.position.y);
    cairo_rotate(cr, radians(turn));  // clockwise on a y-down surface
    draw_image_at(cr, s, -e.reference.x, -e.reference.y);
    cairo_restore(cr);
}

void draw_sprite(cairo_t* cr, const SpriteElement& sp, const ElementState& st, cairo_surface_t* s) {
    const Element& e = sp.header;
    const double cx = e.reference.x, cy = e.reference.y;
    cairo_save(cr);
    const double half_w = cx - e.position.x, half_h = cy - e.position.y;
    if (half_w > 0 && half_h > 0) {
        cairo_rectangle(cr, e.position.x, e.position.y, 2 * half_w, 2 * half_h);
        cairo_clip(cr);
    }
    const double sx = sp.texture_scale_x > 0 ? sp.texture_scale_x : 1.0;
    const double sy = sp.texture_scale_y > 0 ? sp.texture_scale_y : 1.0;
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -radians(st.rotation));  // counter-clockwise positive
    // The offsets move the texture under the window: the point of the picture that shows at the
    // texture centre lies that far from the picture's centre, along its own turned axes, so the
    // picture itself moves against them (a nose-up pitch, negative, lowers the horizon).
    cairo_translate(cr, -st.offset_x, -st.offset_y);
    cairo_scale(cr, sx, sy);
    draw_image_at(cr, s, -cairo_image_surface_get_width(s) / 2.0,
                  -cairo_image_surface_get_height(s) / 2.0);
    cairo_restore(cr);
}

void draw_moving(cairo_t* cr, const MovingImageElement& m, const ElementState& st,
                 cairo_surface_t* s, Images& images) {
    const Element& e = m.header;
    const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    const bool vertical = sh >= sw;
    int ww = sw, wh = sh;
    int mw = 0, mh = 0;
    bool wheel = false;
    if (images.size(static_cast<uint32_t>(e.bitmap_id) + 1, &mw, &mh) &&
        ((mw < sw && mh <= sh) || (mh < sh && mw <= sw))) {
        ww = mw;  // the strip's companion window
        wh = mh;
    } else {
        // One glyph of a strip of |first - second| + 1; a strip whose glyphs would be lower
        // than half its width is a wheel, not a row of glyphs.
        const MovingAxis& axis = vertical ? m.y : m.x;
        const double glyphs = std::fabs(axis.min - axis.max) + 1.0;
        const double along = vertical ? sh : sw, across = vertical ? sw : sh;
        const double glyph = glyphs >= 1 && glyphs < 100000 ? along / glyphs : along;
        if (glyph * 2 < across) {
            wheel = true;
        } else if (vertical) {
            wh = static_cast<int>(std::lround(glyph));
        } else {
            ww = static_cast<int>(std::lround(glyph));
        }
    }
    cairo_save(cr);
    cairo_rectangle(cr, e.position.x, e.position.y, ww, wh);
    cairo_clip(cr);
    if (wheel) {
        // A wheel turns within its own box: half a turn from one limit to the other, the
        // strip wrapping round.
        const double dx = vertical ? 0 : std::fmod(st.fraction_x * sw / 2, sw);
        const double dy = vertical ? std::fmod(st.fraction_y * sh / 2, sh) : 0;
        draw_image_at(cr, s, e.position.x - dx, e.position.y - dy);
        draw_image_at(cr, s, e.position.x - dx + (vertical ? 0 : sw), e.position.y - dy + (vertical ? sh : 0));
    } else {
        place_image(cr, images, s, e.position.x - st.fraction_x * (sw - ww),
                    e.position.y - st.fraction_y * (sh - wh));
    }
    cairo_restore(cr);
}

}  // namespace

Images::~Images() {
    for (auto& [key, s] : scaled_) cairo_surface_destroy(s);
    for (auto& [key, s] : surfaces_) cairo_surface_destroy(s);
}

cairo_surface_t* Images::scaled(cairo_surface_t* surface, double sx, double sy) {
    const ScaledKey key{surface, sx, sy};
    auto it = scaled_.find(key);
    if (it != scaled_.end()) return it->second;
    const int w = std::max(1, static_cast<int>(std::ceil(cairo_image_surface_get_width(surface) * sx)));
    const int h = std::max(1, static_cast<int>(std::ceil(cairo_image_surface_get_height(surface) * sy)));
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, sx, sy);
    draw_image_at(cr, surface, 0, 0);
    cairo_destroy(cr);
    scaled_[key] = out;
    return out;
}

const Bitmap* Images::bitmap(uint32_t id) {
    auto it = bitmaps_.find(id);
    if (it != bitmaps_.end()) return &it->second;
    if (missing_.count(id)) return nullptr;
    Bitmap b;
    if (!loader_ || !loader_(id, &b) || b.width <= 0 || b.height <= 0 ||
        b.pixels.size() != static_cast<size_t>(b.width) * static_cast<size_t>(b.height)) {
        missing_[id] = true;
        return nullptr;
    }
    return &(bitmaps_[id] = std::move(b));
}

bool Images::size(uint32_t id, int* width, int* height) {
    const Bitmap* b = bitmap(id);
    if (b == nullptr) return false;
    *width = b->width;
    *height = b->height;
    return true;
}

cairo_surface_t* Images::surface(uint32_t id, bool colour_key) {
    auto key = std::make_pair(id, colour_key);
    auto it = surfaces_.find(key);
    if (it != surfaces_.end()) return it->second;
    const Bitmap* b = bitmap(id);
    if (b == nullptr) {
        if (!reported_[id]) unreadable_.push_back(id);
        reported_[id] = true;
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b->width, b->height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < b->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < b->width; ++x) {
            const uint32_t rgb = b->at(x, y) & 0xFFFFFF;
            // Premultiplied: a keyed-out pixel is all zero.
            row[x] = (colour_key && rgb == 0) ? 0u : (0xFF000000u | rgb);
        }
    }
    cairo_surface_mark_dirty(s);
    surfaces_[key] = s;
    return s;
}

std::vector<uint32_t> Images::take_unreadable() {
    std::vector<uint32_t> ids;
    ids.swap(unreadable_);
    return ids;
}

void natural_size(const std::vector<Element*>& chain, Images& images, int* width, int* height) {
    *width = 100;
    *height = 100;
    if (chain.empty() || chain[0]->bitmap_id < 0) return;
    int w = 0, h = 0;
    if (images.size(static_cast<uint32_t>(chain[0]->bitmap_id), &w, &h)) {
        *width = w;
        *height = h;
    }
}

void draw_gauge(cairo_t* cr, const std::vector<Element*>& chain,
                const std::vector<ElementState>& states, Images& images) {
    for (size_t d = 0; d < chain.size() && d < states.size(); ++d) {
        const Element& e = *chain[d];
        const ElementState& st = states[d];
        if (!st.drawn) continue;
        if (e.kind == KindString) {
            draw_text(cr, reinterpret_cast<const StringElement&>(e), st.text);
            continue;
        }
        if (st.bitmap_id < 0) continue;
        cairo_surface_t* s = images.surface(static_cast<uint32_t>(st.bitmap_id), colour_keyed(e));
        if (s == nullptr) continue;
        switch (e.kind) {
            case KindStaticImage:
            case KindIcon: place_image(cr, images, s, e.position.x, e.position.y); break;
            case KindNeedle: draw_needle(cr, reinterpret_cast<const NeedleElement&>(e), st, s); break;
            case KindSlider:
                place_image(cr, images, s, e.position.x + st.offset_x, e.position.y + st.offset_y);
                break;
            case KindMovingImage:
                draw_moving(cr, reinterpret_cast<const MovingImageElement&>(e), st, s, images);
                break;
            case KindSprite:
                draw_sprite(cr, reinterpret_cast<const SpriteElement&>(e), st, s);
                break;
            default: break;
        }
    }
}

Bitmap to_bitmap(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Bitmap b;
    b.width = cairo_image_surface_get_width(surface);
    b.height = cairo_image_surface_get_height(surface);
    b.pixels.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < b.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < b.width; ++x) b.pixels[static_cast<size_t>(y) * b.width + x] = row[x] & 0xFFFFFF;
    }
    return b;
}

}  // namespace sim::render
