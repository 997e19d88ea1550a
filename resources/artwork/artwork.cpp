// No artwork yet: every bitmap is drawn as the generator's placeholder.
#include "resources/artwork/artwork.h"

namespace artwork {

bool draw_bitmap(const std::string&, uint32_t, int, int, const std::string&, sim::Bitmap*) {
    return false;
}

}  // namespace artwork
