// A scenario script of any bytes: refused with a message or parsed, never more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sim::Script script;
    std::string error;
    sim::parse_script(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", &script,
                      &error);
    return 0;
}
