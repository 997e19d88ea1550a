// Numbers as scripts and command lines write them.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// A 32-bit unsigned number, decimal or 0x hexadecimal (or 0 octal); no sign.
bool parse_uint(const std::string& s, uint32_t* out);
// A finite number, decimal (with a fraction or exponent) or 0x hexadecimal (32 bits).
bool parse_number(const std::string& s, double* out);

}  // namespace sim
