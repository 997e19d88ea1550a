// The three-digit readout (fart): a 60 by 60 face whose top carries the three drum windows,
// and the drum strip, eleven glyphs 0, 9, 8 ... 1, 0 from the top, so that the first limit
// (10) shows the top 0 and the second (0) the bottom one.
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kDrumHeight = 22;  // one glyph of the 242-pixel strip

void readout_face(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 3, kFacePaint);
    // The drums are drawn over the face's top: a frame round them and a legend below.
    set(cr, {0.42, 0.43, 0.45});
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, 0.75, 0.75, 43 - 1.5, kDrumHeight);
    cairo_stroke(cr);
    legend(cr, "READOUT", w / 2.0, h - 8, 9, Align::Centre, kLegend, false);
}

constexpr const char* kDrumGlyphs[] = {"0", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};

void readout_drum(cairo_t* cr, int w, int h) { digit_strip(cr, w, h, kDrumGlyphs); }

constexpr Piece kPieces[] = {
    {0x10F9, readout_face},  // 60 x 60: the readout's face
    {0x10FA, readout_drum},  // 14 x 242: digit drum, 0 9 8 ... 1 0 from the top
};

}  // namespace

std::span<const Piece> tavel_flight_pieces() { return kPieces; }

}  // namespace artwork
