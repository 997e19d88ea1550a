// The overhead annunciator panel (pelk_announ), drawn from the panel's own data sheet
// (generated/announ/lamps.h): the dark panel with its six section titles and every lamp dark
// but legible, each lamp lit in its colour, the lamp-test overlay with every lamp position lit,
// and the power-off overlay that darkens it all. A lamp's dark state draws nothing: the dark
// lamp is part of the panel beneath.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "generated/announ/lamps.h"
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

using announ::kSheet;
using announ::LampSheet;

constexpr Rgb kBlue{0.38, 0.70, 1.0};
constexpr Rgb kTitle{0.80, 0.81, 0.78};

Rgb lit_colour(announ::Colour c) {
    switch (c) {
        case announ::Colour::Blue: return kBlue;
        case announ::Colour::Red: return kRed;
        default: return kAmber;
    }
}

std::vector<std::string> lines_of(const char* legend) {
    std::vector<std::string> lines;
    std::string text = legend;
    size_t start = 0;
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1) {
        lines.push_back(text.substr(start, bar - start));
    }
    if (!text.empty()) lines.push_back(text.substr(start));
    return lines;
}

// A line of legend centred on (cx, cy), squeezed sideways to fit `width` if it must be.
void fitted_line(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                 double width, Rgb colour) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    const double squeeze = te.width > width ? width / te.width : 1.0;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1.0);
    set(cr, colour);
    cairo_move_to(cr, -te.x_bearing - te.width / 2, -te.y_bearing - te.height / 2);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// One lamp lens of the panel with its (up to two-line) legend: lit, the lens glows in its
// colour with dark lettering; dark, a smoked lens whose lettering is just readable.
void lens(cairo_t* cr, double x, double y, double w, double h,
          const std::vector<std::string>& lines, Rgb colour, bool lit) {
    set(cr, kInk);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    const Rgb face = lit ? colour : Rgb{colour.r * 0.16 + 0.05, colour.g * 0.16 + 0.05,
                                        colour.b * 0.16 + 0.05};
    set(cr, face);
    cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
    cairo_fill(cr);
    const Rgb letters = lit ? Rgb{0.10, 0.07, 0.03} : Rgb{colour.r * 0.55, colour.g * 0.55,
                                                          colour.b * 0.55};
    if (lines.empty()) return;
    const double n = static_cast<double>(lines.size());
    const double size = std::min(7.0, (h - 3) / n * 0.85);
    const double pitch = std::min((h - 2) / n, size * 1.3);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double cy = y + h / 2.0 + (static_cast<double>(i) - (n - 1) / 2.0) * pitch;
        fitted_line(cr, lines[i], x + w / 2.0, cy, size, w - 4, letters);
    }
}

// A lamp of the sheet at (x, y): a block of several lamps (two legend lines each) is laid out
// in columns of the panel's lamp width.
void sheet_lamp(cairo_t* cr, const LampSheet& l, double x, double y, bool lit) {
    const std::vector<std::string> lines = lines_of(l.legend);
    const size_t lamps = std::max<size_t>(1, (lines.size() + 1) / 2);
    const int columns = lamps > 1 ? std::max(1, l.width / announ::kLampWidth) : 1;
    const int rows = static_cast<int>((lamps + columns - 1) / columns);
    const double w = static_cast<double>(l.width) / columns;
    const double h = static_cast<double>(l.height) / rows;
    for (size_t i = 0; i < lamps; ++i) {
        const auto line = [&](size_t n) {
            return lines.begin() + static_cast<long>(std::min(n, lines.size()));
        };
        const std::vector<std::string> own(line(2 * i), line(2 * i + 2));
        const double cx = x + static_cast<double>(i % columns) * w;
        const double cy = y + static_cast<double>(i / columns) * h;
        lens(cr, cx, cy, w, h, own, lit_colour(l.colour), lit);
    }
}

bool overlaps(const LampSheet& a, int x, int y, int w, int h) {
    return a.x < x + w && x < a.x + a.width && a.y < y + h && y < a.y + a.height;
}

bool is_lamp(const LampSheet& l) { return l.kind == announ::Kind::Lamp; }

// The panel: grey plate, the six sections with their titles, every grid position a lens and
// every lamp of the sheet in its place, all lit or all dark. Where two lamps share a place the
// first of the chain is drawn.
void panel(cairo_t* cr, bool lit) {
    set(cr, {0.16, 0.17, 0.18});
    cairo_paint(cr);
    for (const announ::Section& s : announ::kSections) {
        const double x = s.first_column - 2, w = s.columns * announ::kLampWidth + 3;
        set(cr, {0.24, 0.25, 0.27});
        cairo_rectangle(cr, x, 1, w, announ::kPanelHeight - 2);
        cairo_fill(cr);
        fitted_line(cr, s.title, x + w / 2, 9, 9, w - 6, kTitle);
        for (int c = 0; c < s.columns; ++c) {
            for (int r = 0; r < announ::kRows; ++r) {
                const int cx = s.first_column + c * announ::kLampWidth;
                const int cy = announ::kFirstRow + r * announ::kLampHeight;
                bool taken = false;
                for (const LampSheet& l : kSheet) {
                    taken = taken || (is_lamp(l) && overlaps(l, cx, cy, announ::kLampWidth,
                                                             announ::kLampHeight));
                }
                if (taken) continue;
                lens(cr, cx, cy, announ::kLampWidth, announ::kLampHeight, {}, kAmber, lit);
            }
        }
    }
    for (size_t i = 0; i < std::size(kSheet); ++i) {
        const LampSheet& l = kSheet[i];
        if (!is_lamp(l)) continue;
        bool drawn_before = false;
        for (size_t j = 0; j < i; ++j) {
            drawn_before = drawn_before ||
                           (is_lamp(kSheet[j]) && overlaps(kSheet[j], l.x, l.y, l.width, l.height));
        }
        if (!drawn_before) sheet_lamp(cr, l, l.x, l.y, lit);
    }
}

void dark_panel(cairo_t* cr, int, int) { panel(cr, false); }
void every_lamp_lit(cairo_t* cr, int, int) { panel(cr, true); }
void nothing(cairo_t*, int, int) {}

template <size_t I>
void lit_lamp(cairo_t* cr, int, int) {
    sheet_lamp(cr, kSheet[I], 0, 0, true);
}

template <size_t... I>
std::vector<Piece> sheet_pieces(std::index_sequence<I...>) {
    std::vector<Piece> pieces = {
        {0x100, dark_panel},
        {0x1100, dark_panel},
        {0x1101, every_lamp_lit},
        {0x5100, nothing},
        {0x5101, dark_panel},
    };
    // Every lamp: state 0 draws nothing, state 1 the lamp lit.
    for (const LampSheet& l : kSheet) {
        if (is_lamp(l)) pieces.push_back({static_cast<uint32_t>(l.bitmap), nothing});
    }
    const Piece lit[] = {Piece{static_cast<uint32_t>(kSheet[I].bitmap + 1), lit_lamp<I>}...};
    for (size_t i = 0; i < std::size(lit); ++i) {
        if (is_lamp(kSheet[i])) pieces.push_back(lit[i]);
    }
    return pieces;
}

}  // namespace

std::span<const Piece> pelk_announ_pieces() {
    static const std::vector<Piece> pieces =
        sheet_pieces(std::make_index_sequence<std::size(kSheet)>{});
    return pieces;
}

}  // namespace artwork
