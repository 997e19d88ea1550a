// The three-digit readout (fart): a small plate round the three drum windows, and the drum
// strip, eleven glyphs 0, 9, 8 ... 1, 0 from the top, so that the first limit (10) shows the
// top 0 and the second (0) the bottom one.
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

// Where the gauge's records put the three drums on the face, and one glyph of the 14 by 242
// strip: the drums fill the face's upper left corner, so the plate is cut to them.
constexpr double kDrumX[3] = {0, 14, 29};
constexpr double kDrumWidth = 14, kDrumHeight = 22;
// The plate's frame round each drum's window: the strip's cells are keyed out this far in.
constexpr int kFrame = 2;

void readout_face(cairo_t* cr, int, int) {
    // Everything outside the plate stays keyed out: the plate spans the drums exactly, so the
    // three windows sit in it centred, framed alike all round.
    const double width = kDrumX[2] + kDrumWidth;
    plate(cr, 0, 0, width, kDrumHeight, 2.5, kPanelPaint);
    // The windows' recess behind the drums, in whole pixels like the drums' own edges.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    set(cr, kInk);
    for (double x : kDrumX) {
        cairo_rectangle(cr, x + kFrame, kFrame, kDrumWidth - 2 * kFrame, kDrumHeight - 2 * kFrame);
    }
    cairo_fill(cr);
}

constexpr const char* kDrumGlyphs[] = {"0", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};

void readout_drum(cairo_t* cr, int w, int h) { digit_strip(cr, w, h, kDrumGlyphs, kInk, kLegend, kFrame); }

constexpr Piece kPieces[] = {
    {0x10F9, readout_face},  // 60 x 60: the readout's plate round its three windows
    {0x10FA, readout_drum},  // 14 x 242: digit drum, 0 9 8 ... 1 0 from the top
};

}  // namespace

std::span<const Piece> tavel_flight_pieces() { return kPieces; }

}  // namespace artwork
