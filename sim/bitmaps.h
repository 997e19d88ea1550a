// A module's bitmap resources as the host reads them: by resource id, decoded to pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

struct LoadedModule;

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads bitmap `id` of the module: on Windows from the module's BITMAP resources, natively from
// the module's resource folder beside its library. False when the module has no such bitmap.
bool load_bitmap(const LoadedModule& module, uint32_t id, Bitmap* out);

}  // namespace sim
