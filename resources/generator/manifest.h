// A module's bitmap manifest, resources/<module>/bitmaps.txt: one line per bitmap,
// "<id> <width> <height> <description...>", the id in hexadecimal (0x1061); "#" starts a
// comment. The build draws every listed bitmap, and the tests hold the module to the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resources {

struct ManifestEntry {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::string description;
};

// Parses the manifest text; false with the line and reason on a malformed line, a size out of
// range (1 to 4096 pixels a side) or an id listed twice.
bool parse_manifest(const std::string& text, std::vector<ManifestEntry>* out, std::string* error);

}  // namespace resources
