// The artwork of every module's bitmaps, drawn by us at each resource id's size. The build runs
// the bitmap generator, which asks draw_bitmap for every id a module's manifest lists and writes
// the pixels both into the native resource folder and into the .gau as BITMAP resources.
#pragma once

#include <cstdint>
#include <string>

#include "sim/bitmaps.h"

namespace artwork {

// Draws bitmap `id` of `module` at width x height into *out (0x00RRGGBB; pure black 0x000000 is
// the transparent colour where the element asks for colour-key transparency). `description` is
// the manifest's text for the id. Returns false when it has no artwork for the id, in which
// case the generator writes a placeholder of the right size.
bool draw_bitmap(const std::string& module, uint32_t id, int width, int height,
                 const std::string& description, sim::Bitmap* out);

}  // namespace artwork
