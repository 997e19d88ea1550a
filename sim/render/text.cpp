// Strings: the text of a string element in its box, with the DrawText placement flags.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "sim/render/render.h"

namespace sim::render {

namespace {

enum DrawTextFlag : uint32_t {
    TextCentre = 0x1,
    TextRight = 0x2,
    TextVCentre = 0x4,
    TextBottom = 0x8,
    TextSingleLine = 0x20,
    TextNoClip = 0x100,
};

// 0x00BBGGRR, as the records hold colours.
void set_colour(cairo_t* cr, uint32_t bgr) {
    // Red sits in the lowest byte and blue in the third; the top byte is ignored. For 0x000080FF
    // this gives red 255/255 = 1, green 128/255, about 0.5, and blue 0.
    cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0,
                         ((bgr >> 16) & 0xFF) / 255.0);
}

// Only the start of the name is compared, without regard to case, so a face such as "quartz bold"
// counts as digital too. draw_text asks this before it looks for an installed face.
bool is_digital_face(const char* font) {
    return strncasecmp(font, "Quartz", 6) == 0 || strncasecmp(font, "Digital", 7) == 0;
}

// The installed face nearest the one the gauge names.
const char* installed_face(const char* font) {
    if (strncasecmp(font, "Courier", 7) == 0 || strncasecmp(font, "Lucida Console", 14) == 0) {
        return "DejaVu Sans Mono";
    }
    if (strncasecmp(font, "Times", 5) == 0) return "DejaVu Serif";
    // This test has to stand before the one for "Arial", which compares five letters only and
    // would also take "Arial Narrow".
    if (strncasecmp(font, "Arial Narrow", 12) == 0) return "Liberation Sans Narrow";
    if (strncasecmp(font, "Arial", 5) == 0) return "Liberation Sans";
    return "DejaVu Sans";
}

// Seven-segment digits, as the radios' digital face shows them. Segments a..g, bit 0 = a.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Proportions of the digital face, all taken from the digit height. At height 100 a digit moves
// the pen 58 and a point or colon 22. Other characters, blanks and letters included, take the
// digit's width, so a changing text keeps its columns.
struct Digital {
    double height;  // of a digit
    double digit_advance() const { return height * 0.58; }
    double point_advance() const { return height * 0.22; }
    double advance(char c) const {
        return (c == '.' || c == ':') ? point_advance() : digit_advance();
    }
};

// Only adds a closed six-cornered outline to the current path; digital_char fills all the bars of
// a digit together. The direction is found by comparing y0 and y1 exactly, so a caller must pass
// the very same value twice for a level bar. The points lie on the given ends and the body reaches
// t / 2 to either side.
void segment(cairo_t* cr, double x0, double y0, double x1, double y1, double t) {
    // A bar with pointed ends from (x0, y0) to (x1, y1), thickness t.
    const bool horizontal = y0 == y1;
    const double h = t / 2;
    if (horizontal) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + h, y0 - h);
        cairo_line_to(cr, x1 - h, y0 - h);
        cairo_line_to(cr, x1, y0);
        cairo_line_to(cr, x1 - h, y0 + h);
        cairo_line_to(cr, x0 + h, y0 + h);
    } else {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + h, y0 + h);
        cairo_line_to(cr, x0 + h, y1 - h);
        cairo_line_to(cr, x0, y1);
        cairo_line_to(cr, x0 - h, y1 - h);
        cairo_line_to(cr, x0 - h, y0 + h);
    }
    cairo_close_path(cr);
}

// One character of the digital face with its top-left at (x, top).
void digital_char(cairo_t* cr, const Digital& f, char c, double x, double top) {
    // With height 100 and x = 0, t is 11, w is 58 - 17.6 = 40.4, l is 8.8 and r is 49.2, which
    // leaves 8.8 free on both sides of the advance. digital_cells works out the same left and
    // right on its own, so a change here must be made there as well.
    const double hgt = f.height, t = hgt * 0.11, gap = t * 0.25;
    const double w = f.digit_advance() - t * 1.6;  // digit body width
    const double l = x + t * 0.8, r = l + w, mid = top + hgt / 2, bot = top + hgt;
    if (c == '.' || c == ':') {
        const double cx = x + f.point_advance() / 2;
        // The point is a square of side t standing on the bottom line; a colon adds a second one
        // starting 0.3 of the height below the top.
        cairo_rectangle(cr, cx - t / 2, bot - t, t, t);
        if (c == ':') cairo_rectangle(cr, cx - t / 2, top + hgt * 0.3, t, t);
        cairo_fill(cr);
        return;
    }
    uint8_t bits = 0;
    if (c >= '0' && c <= '9') bits = kSegments[c - '0'];
    else if (c == '-') bits = 0x40;
    else if (c == ' ') return;
    else {
        // Anything else in the nearest monospace face, at the digit's size.
        cairo_save(cr);
        cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, hgt * 1.2);
        const char s[2] = {c, 0};
        // Cairo places text by its baseline, so bot, the foot of the digits, makes such a
        // character stand level with them.
        cairo_move_to(cr, l, bot);
        cairo_show_text(cr, s);
        cairo_restore(cr);
        return;
    }
    // Centre lines of the three level bars. The outer two are moved in by half a thickness so that
    // the bars stay within the digit: with top 0 and height 100 they lie at 5.5, 50 and 94.5.
    const double ys[3] = {top + t / 2, mid, bot - t / 2};
    if (bits & 0x01) segment(cr, l + gap, ys[0], r - gap, ys[0], t);             // a
    if (bits & 0x02) segment(cr, r, ys[0] + gap, r, ys[1] - gap, t);             // b
    if (bits & 0x04) segment(cr, r, ys[1] + gap, r, ys[2] - gap, t);             // c
    if (bits & 0x08) segment(cr, l + gap, ys[2], r - gap, ys[2], t);             // d
    if (bits & 0x10) segment(cr, l, ys[1] + gap, l, ys[2] - gap, t);             // e
    if (bits & 0x20) segment(cr, l, ys[0] + gap, l, ys[1] - gap, t);             // f
    if (bits & 0x40) segment(cr, l + gap, ys[1], r - gap, ys[1], t);             // g
    cairo_fill(cr);
}

// The element's text is in the gauge's 8-bit character set; Cairo wants UTF-8. Control
// characters would draw as boxes, so they show as spaces.
std::string utf8_of(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Each high byte is taken as the code point of the same number and split over two
            // bytes: 0xB0 becomes 0xC2 0xB0.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

constexpr double kDigitalHeight = 0.78;  // of the box
constexpr double kDigitalLean = 0.08;

// Right wins when the centre flag is set too. A text wider than the box gives a start left of it:
// width 120 in a box of 100 starts at bx - 20 when right-aligned and at bx - 10 when centred.
double aligned_x(const StringElement& e, double width) {
    const double bx = e.header.position.x, bw = e.size.width;
    if (e.draw_flags & TextRight) return bx + bw - width;
    if (e.draw_flags & TextCentre) return bx + (bw - width) / 2;
    return bx;
}

// Vertical centre wins over bottom, and with neither flag the text hangs from the top. A height of
// 31.2 in a box of 40 starts 4.4 down when centred and 8.8 down at the bottom.
double aligned_top(const StringElement& e, double height) {
    const double by = e.header.position.y, bh = e.size.height;
    if (e.draw_flags & TextVCentre) return by + (bh - height) / 2;
    if (e.draw_flags & TextBottom) return by + bh - height;
    return by;
}

}  // namespace

// Goes over the text twice: the whole width must be known before the first cell can be aligned.
std::vector<DigitalCell> digital_cells(const StringElement& element, const std::string& text) {
    const Digital face{element.size.height * kDigitalHeight};
    double width = 0;
    for (char c : text) width += face.advance(c);
    width += kDigitalLean * face.height;  // the lean of the last digit's top
    double x = aligned_x(element, width);
    const double top = aligned_top(element, face.height);
    std::vector<DigitalCell> cells;
    for (char c : text) {
        const double t = face.height * 0.11;
        cells.push_back({c, x, top, face.advance(c), face.height, t, x + t * 0.8,
                         x + face.digit_advance() - t * 0.8, kDigitalLean});
        x += face.advance(c);
    }
    return cells;
}

void draw_text(cairo_t* cr, const StringElement& element, const std::string& text) {
    const Element& e = element.header;
    const double bx = e.position.x, by = e.position.y;
    const double bw = element.size.width, bh = element.size.height;
    cairo_save(cr);
    // The image flag alone is not enough: a background of another colour is still painted. The top
    // byte of the colour is masked off before the comparison.
    const bool transparent_ground =
        (e.image_flags & ImageTransparent) != 0 && (element.background & 0xFFFFFF) == 0;
    if (!transparent_ground) {
        set_colour(cr, element.background);
        cairo_rectangle(cr, bx, by, bw, bh);
        cairo_fill(cr);
    }
    if (text.empty() || bw <= 0 || bh <= 0) {
        cairo_restore(cr);
        return;
    }
    if ((element.draw_flags & TextNoClip) == 0) {
        cairo_rectangle(cr, bx, by, bw, bh);
        cairo_clip(cr);
    }
    set_colour(cr, element.foreground);
    // One byte longer than the record's field and zeroed first, so the name ends in a null even
    // when it fills the whole field.
    char font[sizeof element.font + 1] = {0};
    std::memcpy(font, element.font, sizeof element.font);
    if (is_digital_face(font)) {
        // Must be the height digital_cells uses, or the segments would not fit the cells it
        // returns.
        const Digital face{bh * kDigitalHeight};
        for (const DigitalCell& cell : digital_cells(element, text)) {
            // The digital face leans a little, as segment displays do.
            cairo_save(cr);
            // Maps x to x + lean * (bottom - y), so the foot of a digit stays put and, at height
            // 31.2, its top moves about 2.5 to the right. The save and restore around each cell
            // keep the leans from adding up.
            cairo_matrix_t lean = {1, 0, -kDigitalLean, 1, kDigitalLean * (cell.top + cell.height), 0};
            cairo_transform(cr, &lean);
            digital_char(cr, face, cell.c, cell.x, cell.top);
            cairo_restore(cr);
        }
    } else {
        cairo_select_font_face(cr, installed_face(font), CAIRO_FONT_SLANT_NORMAL,
                               element.font_weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD
                                                          : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, bh * 0.8);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        const std::string shown = utf8_of(text);
        cairo_text_extents_t te;
        cairo_text_extents(cr, shown.c_str(), &te);
        const double x = aligned_x(element, te.x_advance);
        // The height comes from the font, not from the letters shown, so the baseline does not
        // jump when the text changes.
        const double top = aligned_top(element, fe.ascent + fe.descent);
        cairo_move_to(cr, x, top + fe.ascent);
        cairo_show_text(cr, shown.c_str());
    }
    cairo_restore(cr);
}

}  // namespace sim::render
