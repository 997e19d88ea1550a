// The artwork dispatcher: each module's table of pieces, by module name, drawn into a bitmap
// that starts all transparent.
#include "resources/artwork/artwork.h"

#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "resources/artwork/paint.h"

namespace artwork {

namespace {

using PieceTable = std::span<const Piece> (*)();

// One module's pieces from the tables of its families.
std::vector<Piece> joined(std::initializer_list<PieceTable> families) {
    std::vector<Piece> all;
    for (PieceTable family : families) {
        for (const Piece& p : family()) all.push_back(p);
    }
    return all;
}

}  // namespace

// The span returned only views the table, so the joined vector is static: a local one would be
// gone before the caller read it. It is built on the first call, whichever module is asked for. A
// name that matches no test gets an empty span.
std::span<const Piece> pieces_of(const std::string& module) {
    // The main module: one table per instrument family.
    static const std::vector<Piece> tavel =
        joined({tavel_radio_pieces, tavel_engine_pieces, tavel_flight_pieces,
                tavel_autopilot_pieces, tavel_airspeed_pieces, tavel_navigation_pieces,
                tavel_warning_pieces});
    if (module == "tavel") return tavel;
    if (module == "torv") return torv_pieces();
    if (module == "gear_lights") return gear_lights_pieces();
    if (module == "suitcase") return suitcase_pieces();
    if (module == "vesk") return vesk_pieces();
    if (module == "wexa_bearing") return wexa_bearing_pieces();
    if (module == "pelk_meter") return pelk_meter_pieces();
    if (module == "pelk_logo") return pelk_logo_pieces();
    // rfind with position 0 can match only at the start, so this is a prefix test. Where one
    // prefix covers several modules whose artwork differs, the full name is passed on.
    if (module.rfind("pelk_ice_", 0) == 0) return pelk_ice_pieces(module);
    if (module == "pelk_sat") return pelk_sat_pieces();
    if (module.rfind("pelk_clock_", 0) == 0) return pelk_clock_pieces();
    if (module.rfind("pelk_spdbook", 0) == 0) return pelk_spdbook_pieces(module);
    if (module == "panel") return panel_background_pieces();
    if (module == "pelk_announ") return pelk_announ_pieces();
    if (module == "pelk_adi" || module == "pelk_adi_fo") return pelk_adi_pieces();
    if (module.rfind("pelk_epr", 0) == 0) return pelk_epr_pieces(module);
    if (module == "pelk_trp") return pelk_trp_pieces();
    return {};
}

bool draw_bitmap(const std::string& module, uint32_t id, int width, int height,
                 const std::string&, sim::Bitmap* out) {
    if (width <= 0 || height <= 0) return false;
    DrawFn draw = nullptr;
    // The loop runs on after a match, so if an id is listed twice the last entry wins; for the
    // joined table that means the later family.
    for (const Piece& p : pieces_of(module)) {
        if (p.id == id) draw = p.draw;
    }
    if (draw == nullptr) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);  // transparent where colour-keyed
    cairo_paint(cr);
    draw(cr, width, height);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so the surface must be flushed before its memory is read
    // directly.
    cairo_surface_flush(s);
    out->width = width;
    out->height = height;
    out->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo chooses the row length in bytes, so each row is found by the stride and not by width *
    // 4.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        // RGB24 leaves the top byte undefined. Masking it lets black compare equal to the key:
        // 0xFF000000 becomes 0x000000.
        for (int x = 0; x < width; ++x) out->pixels[static_cast<size_t>(y) * width + x] = row[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(s);
    return true;
}

}  // namespace artwork
