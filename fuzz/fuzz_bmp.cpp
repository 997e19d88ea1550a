// A BMP file of any bytes: decoded to exactly width x height pixels, or refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sim/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sim::Bitmap bitmap;
    if (sim::decode_bmp(data, size, &bitmap) &&
        bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) {
        std::abort();
    }
    return 0;
}
