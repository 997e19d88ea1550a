// A module image of any bytes: read or refused, its tables never followed out of the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/pe_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pe::Image image;
    std::string error;
    if (pe::read_image(std::vector<uint8_t>(data, data + size), &image, &error)) {
        for (const pe::Export& e : image.exports) image.section_of(e.rva);
    }
    return 0;
}
