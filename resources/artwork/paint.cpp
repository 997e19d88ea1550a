/*
 * Drawing helpers that build gauge artwork on a caller's cairo context: panel hardware, lettering,
 * dial marks, hands, digit strips, lamps and flags. The drawing functions that change colour, line
 * width, font or clip do so between a cairo save and restore, so nothing leaks into the next
 * piece; set and rounded_rect are the exceptions, since they exist to leave a source or a path
 * behind. Lettering funnels through one font choice, so measured and drawn sizes agree. Dial marks
 * start from a value, which scale_angle turns into an angle and mark_at into a stroke. Black from
 * window_cutout is the keyed-out colour.
 */
#include "resources/artwork/paint.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "sim/evaluation.h"

namespace artwork {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double radians(double d) { return d * kPi / 180.0; }

Rgb lighter(Rgb c, double by) {
    return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by};
}
// Scales each channel toward black, so `by` is the share removed: 0.78 leaves 22 percent of the
// colour.
Rgb darker(Rgb c, double by) { return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by)}; }

// Changes the context's font state, so callers wrap it in a save and restore. Measuring and
// drawing both come through here; a different face in either would put centred text off its mark.
void select_face(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}
}  // namespace

void set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Only appends to the current path; the caller sets the source and fills. A radius of zero or less
// gives a plain rectangle.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, cairo_arc would draw a line from any current point to the first
    // corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, radians(-90), 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, radians(90));
    cairo_arc(cr, x + r, y + h - r, r, radians(90), radians(180));
    cairo_arc(cr, x + r, y + r, r, radians(180), radians(270));
    cairo_close_path(cr);
}

void plate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb paint) {
    cairo_save(cr);
    // The edge: light from the upper left, shadow to the lower right.
    cairo_pattern_t* edge = cairo_pattern_create_linear(x, y, x + w, y + h);
    const Rgb hi = lighter(paint, 0.35), lo = darker(paint, 0.5);
    cairo_pattern_add_color_stop_rgb(edge, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(edge, 1, lo.r, lo.g, lo.b);
    rounded_rect(cr, x, y, w, h, radius);
    cairo_set_source(cr, edge);
    // The pattern may be destroyed after the fill because the context holds its own reference to
    // its source.
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
    // The paint, faintly lighter at the top.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
    const Rgb top = lighter(paint, 0.06);
    cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(face, 1, paint.r, paint.g, paint.b);
    // The face is inset by 2 on each side, which leaves the edge gradient showing as a 2-pixel
    // rim. The radius shrinks by the same 2 to keep the corners concentric, and falls to square
    // corners when it was 2 or less.
    rounded_rect(cr, x + 2, y + 2, w - 4, h - 4, radius > 2 ? radius - 2 : 0);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    cairo_restore(cr);
}

void screw(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // The inner circle sits a third of the radius up and to the left, which puts the highlight on
    // the same side as the plate's lit edge.
    cairo_pattern_t* head = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, r / 6, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(head, 0, 0.75, 0.76, 0.78);
    cairo_pattern_add_color_stop_rgb(head, 1, 0.25, 0.26, 0.28);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);
    set(cr, kInk);
    // The slot scales with the head but never drops below one pixel: r 5 gives 1.43, while r 3
    // would give 0.86 and is held at 1.
    cairo_set_line_width(cr, std::max(1.0, r / 3.5));
    cairo_move_to(cr, cx - r * 0.7, cy + r * 0.25);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.25);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The given rectangle is the hole itself; the rim is drawn outside it, so the frame covers `rim`
// more pixels on every side. Callers placing things near a window must allow for that.
void window_cutout(cairo_t* cr, double x, double y, double w, double h, double rim) {
    cairo_save(cr);
    // A bevel that falls into the panel: dark above and left, light below and right.
    cairo_pattern_t* bevel = cairo_pattern_create_linear(x - rim, y - rim, x + w + rim, y + h + rim);
    cairo_pattern_add_color_stop_rgb(bevel, 0, 0.06, 0.06, 0.07);
    cairo_pattern_add_color_stop_rgb(bevel, 1, 0.42, 0.43, 0.45);
    rounded_rect(cr, x - rim, y - rim, w + 2 * rim, h + 2 * rim, rim);
    cairo_set_source(cr, bevel);
    cairo_fill(cr);
    cairo_pattern_destroy(bevel);
    // The hole itself: pure black, keyed out. Drawn without smoothing so no grey fringe lines it.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    set(cr, kTransparent);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The pointer angle is in degrees clockwise from straight up, so 0 points to the top.
void knob(cairo_t* cr, double cx, double cy, double r, double pointer_deg) {
    cairo_save(cr);
    // Shadow, knurled skirt, then the cap.
    set(cr, kInk, 0.8);
    cairo_arc(cr, cx + 2, cy + 3, r, 0, 2 * kPi);
    cairo_fill(cr);
    const int ridges = 28;
    // Each ridge is two wedges, a lighter half and a darker one. With 28 ridges the pitch is 12.86
    // degrees and each wedge 6.43, so the second ends exactly where the next ridge starts.
    for (int i = 0; i < ridges; ++i) {
        const double a0 = 2 * kPi * i / ridges, a1 = 2 * kPi * (i + 0.5) / ridges;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        // The cosine varies the grey round the skirt within 0.06 to 0.26, so it reads as lit from
        // one side.
        const double shade = 0.16 + 0.10 * std::cos(a0 + kPi / 4);
        cairo_set_source_rgb(cr, shade, shade, shade + 0.01);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a1, a1 + kPi / ridges);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, shade * 0.55, shade * 0.55, shade * 0.55 + 0.01);
        cairo_fill(cr);
    }
    cairo_pattern_t* cap = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r * 0.8);
    cairo_pattern_add_color_stop_rgb(cap, 0, 0.42, 0.43, 0.45);
    cairo_pattern_add_color_stop_rgb(cap, 1, 0.12, 0.12, 0.13);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * kPi);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    set(cr, kLegend);
    cairo_set_line_width(cr, std::max(1.5, r / 9));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double a = radians(pointer_deg);
    // The pointer runs from 0.25 to 0.72 of the radius, inside the cap's 0.78. For r 24 the line
    // is 2.67 wide, and its round end reaches 17.28 + 1.33 = 18.61, just short of the cap's edge
    // at 18.72.
    cairo_move_to(cr, cx + std::sin(a) * r * 0.25, cy - std::cos(a) * r * 0.25);
    cairo_line_to(cr, cx + std::sin(a) * r * 0.72, cy - std::cos(a) * r * 0.72);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void push_button(cairo_t* cr, double x, double y, double w, double h, const std::string& label) {
    cairo_save(cr);
    set(cr, kInk, 0.8);
    rounded_rect(cr, x + 1, y + 2, w, h, 3);
    cairo_fill(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.36, 0.37, 0.39);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.16, 0.17, 0.18);
    rounded_rect(cr, x, y, w, h, 3);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // The label size takes the tighter of height and width: a 26 by 23 button allows 8.28 by
    // height and 7.8 by width, so 7.8 is used. The width limit does not look at the label's
    // length.
    legend_centred(cr, label, x + w / 2, y + h / 2, std::min(h * 0.36, w * 0.3));
    cairo_restore(cr);
}

// Draws a quarter arc over the top of the centre, from upper left to upper right, with the head at
// the right end for clockwise and at the left end otherwise.
void turn_arrow(cairo_t* cr, double cx, double cy, double r, bool clockwise) {
    cairo_save(cr);
    set(cr, kLegend);
    cairo_set_line_width(cr, 1.4);
    const double a0 = radians(-135), a1 = radians(-45);
    // Drops any leftover path, which would otherwise be joined to the arc and stroked with it.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_stroke(cr);
    const double tip = clockwise ? a1 : a0;
    const double tx = cx + r * std::cos(tip), ty = cy + r * std::sin(tip);
    const double dir = clockwise ? 1 : -1;  // along the arc at the tip
    // The unit tangent at the tip. Cairo's y axis points down, so growing angles run clockwise on
    // screen and (-sin, cos) is the clockwise direction; `dir` flips it for the other way.
    const double ux = -std::sin(tip) * dir, uy = std::cos(tip) * dir;
    // The head's apex lies 3.5 beyond the arc's end along the tangent, and its base corners 2.5 to
    // either side, using the tangent turned by 90 degrees.
    cairo_move_to(cr, tx + ux * 3.5, ty + uy * 3.5);
    cairo_line_to(cr, tx - uy * 2.5, ty + ux * 2.5);
    cairo_line_to(cr, tx + uy * 2.5, ty - ux * 2.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Here y is the baseline, and alignment uses the advance width, which includes the space around
// the letters. Use legend_centred where the visible ink must sit on a point.
void legend(cairo_t* cr, const std::string& text, double x, double y, double size, Align align,
            Rgb colour, bool bold) {
    cairo_save(cr);
    select_face(cr, size, bold);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    double left = x;
    if (align == Align::Centre) left = x - te.x_advance / 2;
    if (align == Align::Right) left = x - te.x_advance;
    set(cr, colour);
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void legend_centred(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                    Rgb colour, bool bold) {
    cairo_save(cr);
    select_face(cr, size, bold);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    set(cr, colour);
    // Centres the ink box, not the baseline. The bearings lead from the text origin to the ink's
    // top-left corner, and y_bearing is negative for ink above the baseline: with y_bearing -10
    // and height 10 the baseline lands at cy + 5.
    cairo_move_to(cr, cx - te.x_bearing - te.width / 2, cy - te.y_bearing - te.height / 2);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// Returns the ink's width and height, the same box legend_centred centres, so a caller can test
// for overlap before drawing. The size, weight and text must match the later draw.
InkSize legend_size(cairo_t* cr, const std::string& text, double size, bool bold) {
    cairo_save(cr);
    select_face(cr, size, bold);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_restore(cr);
    return {te.width, te.height};
}

namespace {
// The pixel letters, kPixelRows rows each: '#' is ink.
struct PixelGlyph {
    char c;
    // All rows of a glyph must be equally long: the width is taken from the first row and used to
    // index the others.
    const char* rows[kPixelRows];
};
constexpr PixelGlyph kPixelGlyphs[] = {
    {'F', {"###", "#..", "##.", "#.."}},
    {'N', {"#..#", "##.#", "#.##", "#..#"}},
    {'O', {"###", "#.#", "#.#", "###"}},
};
// Returns a pointer into the constant table, or null for a character it lacks; both callers skip
// such characters.
const PixelGlyph* pixel_glyph(char c) {
    for (const PixelGlyph& g : kPixelGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;
}
}  // namespace

int pixel_legend_width(const std::string& text) {
    int width = 0;
    for (char c : text) {
        const PixelGlyph* g = pixel_glyph(c);
        // The one-pixel gap is added only once something has width, so none leads or trails: "OFF"
        // is 3 + 1 + 3 + 1 + 3 = 11. Characters without a glyph add neither width nor gap,
        // matching pixel_legend.
        if (g != nullptr) width += (width > 0 ? 1 : 0) + static_cast<int>(std::strlen(g->rows[0]));
    }
    return width;
}

// x and y are the top-left pixel of the text, not a baseline. Whole-pixel squares without
// smoothing keep the letters crisp.
void pixel_legend(cairo_t* cr, const std::string& text, int x, int y, Rgb colour) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    set(cr, colour);
    for (char c : text) {
        const PixelGlyph* g = pixel_glyph(c);
        if (g == nullptr) continue;
        const int w = static_cast<int>(std::strlen(g->rows[0]));
        for (int row = 0; row < kPixelRows; ++row) {
            for (int col = 0; col < w; ++col) {
                if (g->rows[row][col] == '#') cairo_rectangle(cr, x + col, y + row, 1, 1);
            }
        }
        x += w + 1;
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Strokes a radial mark from r0 to r1 out from the pivot, in the direction of the point x,y. The
// point's distance does not matter.
void mark_toward(cairo_t* cr, double px, double py, double x, double y, double r0, double r1,
                 double width, Rgb colour) {
    const double dx = x - px, dy = y - py, len = std::hypot(dx, dy);
    // A point on the pivot gives no direction and would divide by zero, so nothing is drawn.
    if (len == 0) return;
    const double ux = dx / len, uy = dy / len;
    cairo_save(cr);
    set(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, px + ux * r0, py + uy * r0);
    cairo_line_to(cr, px + ux * r1, py + uy * r1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void numeral_toward(cairo_t* cr, const std::string& text, double px, double py, double x,
                    double y, double r, double size, Rgb colour) {
    const double dx = x - px, dy = y - py, len = std::hypot(dx, dy);
    if (len == 0) return;
    legend_centred(cr, text, px + dx / len * r, py + dy / len * r, size, colour);
}

// Turns a scale value into a needle angle by handing the points to sim::table_angle, so marks
// follow the table's spacing even where it is uneven. The drawing code reads the result as degrees
// clockwise from straight up.
double scale_angle(std::span<const ScalePoint> scale, double px, double py, double value) {
    std::vector<NonlinearityPoint> points;
    for (const ScalePoint& p : scale) points.push_back({p.x, p.y, p.value, 0});
    // The pivot is cut to whole pixels here, so a fractional pivot would give angles for a
    // slightly different centre than the one drawn about.
    const PixPoint pivot{static_cast<int32_t>(px), static_cast<int32_t>(py)};
    return sim::table_angle(points.data(), static_cast<uint32_t>(points.size()), pivot, value);
}

void mark_at(cairo_t* cr, double px, double py, double angle, double r0, double r1, double width,
             Rgb colour) {
    const double a = radians(angle);
    // The 100 is arbitrary: mark_toward reduces the point to a direction, and r0 and r1 set the
    // length.
    mark_toward(cr, px, py, px + std::sin(a) * 100, py - std::cos(a) * 100, r0, r1, width, colour);
}

void compass_card(cairo_t* cr, double cx, double cy, double radius, Rgb ground, Rgb ink) {
    cairo_save(cr);
    set(cr, ground);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    for (int deg = 0; deg < 360; deg += 5) {
        // Marks at the tens reach further in than those at the fives between them.
        const double inner = radius * (deg % 10 == 0 ? 0.86 : 0.92);
        mark_at(cr, cx, cy, deg, inner, radius - 1.5, deg % 10 == 0 ? 2.2 : 1.4, ink);
    }
    for (int deg = 0; deg < 360; deg += 30) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, radians(deg));
        // Drawn straight up in a frame turned by `deg`, so each numeral's foot faces the centre.
        // Headings are printed in tens of degrees: 30 reads 3 and 330 reads 33.
        legend_centred(cr, std::to_string(deg / 10), 0, -radius * 0.72, radius * 0.14, ink);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// The apex is at the top middle of a w by h box whose corner is the origin; callers translate and
// rotate the context to aim it elsewhere.
void index_mark(cairo_t* cr, int w, int h, Rgb colour) {
    cairo_save(cr);
    set(cr, colour);
    cairo_move_to(cr, w / 2.0, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void needle_right(cairo_t* cr, int w, int h, Rgb colour) {
    // The head is 1.6 times the height long, so the image must be wider than that for a shaft to
    // remain. At h 10 the head is 16 long and 9.6 across, on a shaft 3.2 thick.
    const double mid = h / 2.0, head = h * 1.6;
    cairo_save(cr);
    set(cr, colour);
    cairo_move_to(cr, 0, mid - h * 0.16);
    cairo_line_to(cr, w - head, mid - h * 0.16);
    cairo_line_to(cr, w - head, mid - h * 0.48);
    cairo_line_to(cr, w, mid);
    cairo_line_to(cr, w - head, mid + h * 0.48);
    cairo_line_to(cr, w - head, mid + h * 0.16);
    cairo_line_to(cr, 0, mid + h * 0.16);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a hand pointing right along the line y = py, from one pixel inside the left edge to one
// inside the right, widest at 2.2 widths before the tip. The pivot places the hub but does not
// change the hand's length.
void hand_right(cairo_t* cr, int w, int h, double px, double py, double width, Rgb colour) {
    cairo_save(cr);
    set(cr, colour);
    cairo_move_to(cr, 1, py - width * 0.35);
    cairo_line_to(cr, w - width * 2.2, py - width / 2);
    cairo_line_to(cr, w - 1, py);
    cairo_line_to(cr, w - width * 2.2, py + width / 2);
    cairo_line_to(cr, 1, py + width * 0.35);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, {0.35, 0.35, 0.37});
    // The hub is capped at half the image height so it fits when centred: a 12-high image with
    // width 6 gets radius 6 rather than 6.6.
    cairo_arc(cr, px, py, std::min(h / 2.0, width * 1.1), 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Uses the same angle convention as mark_at, so a numeral lines up with its mark, but the text
// stays upright.
void numeral_at(cairo_t* cr, const std::string& text, double px, double py, double angle,
                double r, double size, Rgb colour) {
    const double a = radians(angle);
    legend_centred(cr, text, px + std::sin(a) * r, py - std::cos(a) * r, size, colour);
}

void needle_up(cairo_t* cr, double px, double py, double length, double tail, double width,
               Rgb colour) {
    cairo_save(cr);
    set(cr, colour);
    // The outline starts at the tip, `length` above the pivot, tapers over two widths to full
    // thickness and ends square, `tail` below the pivot.
    cairo_move_to(cr, px, py - length);
    cairo_line_to(cr, px + width / 2, py - length + width * 2);
    cairo_line_to(cr, px + width / 2, py + tail);
    cairo_line_to(cr, px - width / 2, py + tail);
    cairo_line_to(cr, px - width / 2, py - length + width * 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, {0.30, 0.30, 0.32});
    cairo_arc(cr, px, py, width * 1.2, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Divides the strip into equal cells, first glyph at the top. This differs from window_strip,
// which spaces glyphs by how far a window travels.
void digit_strip(cairo_t* cr, int width, int height, std::span<const char* const> glyphs,
                 Rgb ground, Rgb ink, int inset) {
    // An empty list would make the cell height a division by zero.
    if (glyphs.empty()) return;
    cairo_save(cr);
    set(cr, ground);
    const double cell = static_cast<double>(height) / glyphs.size();
    if (inset == 0) {
        cairo_paint(cr);
    } else {
        // Whole pixels, unsmoothed: the drum's edge is the window's, with no grey fringe.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            // Both edges are rounded from the exact cell height, so errors do not build up down
            // the strip. Ten cells in 297 pixels are 29.7 each, with edges at 0, 30, 59 and 89; an
            // inset of 2 then leaves drums 26, 25 and 26 high.
            cairo_rectangle(cr, inset, std::round(cell * i) + inset, width - 2 * inset,
                            std::round(cell * (i + 1)) - std::round(cell * i) - 2 * inset);
        }
        cairo_fill(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    }
    const double size = std::min((cell - 2 * inset) * 0.72, (width - 2 * inset) * 1.1);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        legend_centred(cr, glyphs[i], width / 2.0, cell * (i + 0.5), size, ink);
    }
    cairo_restore(cr);
}

// Places glyph i at the middle of the window when the window has moved i equal steps from the top
// of the strip to its bottom. A 297-high strip with a 30-high window and ten glyphs travels 267,
// or 29.67 a step, putting the centres from 15 to 282. Dividing the height by the count instead
// would drift out of centre.
void window_strip(cairo_t* cr, int width, int height, double window_height,
                  std::span<const std::string> glyphs, double size, Rgb ground, Rgb ink) {
    cairo_save(cr);
    set(cr, ground);
    cairo_paint(cr);
    const double travel = height - window_height;
    // A single glyph has no steps; dividing by 1 avoids zero and leaves it in the first window
    // position.
    const double steps = glyphs.size() > 1 ? static_cast<double>(glyphs.size() - 1) : 1;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        legend_centred(cr, glyphs[i], width / 2.0, i / steps * travel + window_height / 2, size,
                       ink);
    }
    cairo_restore(cr);
}

void lamp(cairo_t* cr, int width, int height, const std::string& text, Rgb colour, bool lit) {
    cairo_save(cr);
    set(cr, kInk);
    rounded_rect(cr, 0, 0, width, height, std::min(width, height) * 0.12);
    cairo_fill(cr);
    // An unlit lens keeps 22 percent of its colour, so the lamp's hue still shows faintly.
    const Rgb lens = lit ? colour : darker(colour, 0.78);
    cairo_pattern_t* glow = cairo_pattern_create_radial(width / 2.0, height / 2.0, 0, width / 2.0,
                                                        height / 2.0, std::max(width, height) * 0.7);
    const Rgb centre = lit ? lighter(lens, 0.35) : lens;
    cairo_pattern_add_color_stop_rgb(glow, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(glow, 1, lens.r * 0.8, lens.g * 0.8, lens.b * 0.8);
    rounded_rect(cr, 2, 2, width - 4, height - 4, std::min(width, height) * 0.1);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // The contrast swaps with the state: dark letters on a lit lens, and letters only a little
    // lighter than an unlit one.
    const Rgb letters = lit ? Rgb{0.12, 0.08, 0.02} : lighter(lens, 0.25);
    // One legend line per '\n', stacked about the lens's middle.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(text.substr(start, nl - start));
    }
    // The text after the last '\n' is a line too, so there is always at least one and the division
    // below is never by zero.
    lines.push_back(text.substr(start));
    // Lines share 42 percent of the height, capped by the width: two lines on a 40 by 40 lamp
    // could be 8.4 high but are held to 8.
    const double size = std::min(height * 0.42 / lines.size(), width * 0.2);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Offsets are symmetric about the middle: two lines of size 8 sit at -5 and +5. Dividing
        // by 2.0 keeps the sum in floating point, where an unsigned difference would wrap for the
        // first line.
        const double cy = height / 2.0 + (i - (lines.size() - 1) / 2.0) * size * 1.25;
        legend_centred(cr, lines[i], width / 2.0, cy, size, letters);
    }
    cairo_restore(cr);
}

void striped_flag(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The stripes overrun the flag on both sides, and the clip trims them to its rectangle.
    cairo_clip(cr);
    set(cr, kRed);
    cairo_paint(cr);
    set(cr, kLegend);
    const double step = std::max(6.0, h / 2);
    // Stripes lean right by h over the flag's height, so the first starts h to the left to cover
    // the top-left corner. Advancing by two steps leaves red gaps as wide as the stripes: a 64 by
    // 34 flag has step 17 and starts at -34, 0, 34 and 68.
    for (double s = -h; s < w + h; s += 2 * step) {
        cairo_move_to(cr, x + s, y + h);
        cairo_line_to(cr, x + s + step, y + h);
        cairo_line_to(cr, x + s + step + h, y);
        cairo_line_to(cr, x + s + h, y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void legend_flag(cairo_t* cr, double x, double y, double w, double h, const std::string& text,
                 Rgb ground, Rgb ink) {
    cairo_save(cr);
    set(cr, ground);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // Size is limited by both height and width, whatever the text's length, so a long word may
    // need a wider flag.
    legend_centred(cr, text, x + w / 2, y + h / 2, std::min(h * 0.6, w * 0.25), ink);
    cairo_restore(cr);
}

}  // namespace artwork
