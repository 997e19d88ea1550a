// The landing-gear lights: three columns, LEFT, NOSE and RIGHT, each a green gear-down light
// above a red gear-unsafe light. The face shows all six unlit; each column's icon shows one lit
// light over a keyed-out column.
#include "resources/artwork/paint.h"

namespace artwork {

namespace {

constexpr double kColumnWidth = 74;
constexpr double kGreenTop = 2, kRedTop = 143, kLampHeight = 70;

struct Column {
    double x;  // on the face
    const char* name;
};
constexpr Column kColumns[] = {{0, "LEFT"}, {77, "NOSE"}, {154, "RIGHT"}};

void green_lamp(cairo_t* cr, double x, const char* name, bool lit) {
    cairo_save(cr);
    cairo_translate(cr, x + 2, kGreenTop);
    lamp(cr, static_cast<int>(kColumnWidth - 4), static_cast<int>(kLampHeight),
         std::string(name) + "\nLDG\nGEAR", kGreen, lit);
    cairo_restore(cr);
}

void red_lamp(cairo_t* cr, double x, const char* name, bool lit) {
    cairo_save(cr);
    cairo_translate(cr, x + 2, kRedTop);
    lamp(cr, static_cast<int>(kColumnWidth - 4), static_cast<int>(kLampHeight),
         std::string(name) + "\nGEAR\nUNSAFE", kRed, lit);
    cairo_restore(cr);
}

void face(cairo_t* cr, int w, int h) {
    plate(cr, 0, 0, w, h, 4);
    for (const Column& c : kColumns) {
        green_lamp(cr, c.x, c.name, false);
        red_lamp(cr, c.x, c.name, false);
        legend_centred(cr, c.name, c.x + kColumnWidth / 2, (kGreenTop + kLampHeight + kRedTop) / 2, 12);
    }
}

// One column's icon state: the column's own width, everything but the lit lamp keyed out.
template <int Column, bool Green>
void lit(cairo_t* cr, int, int) {
    if (Green) {
        green_lamp(cr, 0, kColumns[Column].name, true);
    } else {
        red_lamp(cr, 0, kColumns[Column].name, true);
    }
}

constexpr Piece kPieces[] = {
    {0x1000, face},           // 226 x 218: the six lights unlit
    {0x1500, lit<0, false>},  // 74 x 218: LEFT GEAR UNSAFE lit
    {0x1503, lit<0, true>},   // LEFT LDG GEAR lit
    {0x1700, lit<1, false>},  // NOSE GEAR UNSAFE lit
    {0x1703, lit<1, true>},   // NOSE LDG GEAR lit
    {0x1900, lit<2, false>},  // RIGHT GEAR UNSAFE lit
    {0x1903, lit<2, true>},   // RIGHT LDG GEAR lit
};

}  // namespace

std::span<const Piece> gear_lights_pieces() { return kPieces; }

}  // namespace artwork
