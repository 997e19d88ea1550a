// A module image's bitmap resources, each handed to the bitmap reader as the Windows host hands
// it what LoadResource finds: whatever the resource tree and the bitmap headers claim.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/bmp.h"
#include "sim/pe_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pe::Image image;
    std::string error;
    if (!pe::read_image(std::vector<uint8_t>(data, data + size), &image, &error)) return 0;
    for (const auto& [id, resource] : image.bitmaps) {
        const uint8_t* bytes = image.at(resource.rva, resource.size);
        sim::Bitmap bitmap;
        if (bytes != nullptr) sim::decode_dib(bytes, resource.size, &bitmap);
    }
    return 0;
}
