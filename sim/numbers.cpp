#include "sim/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace sim {

bool parse_uint(const std::string& s, uint32_t* out) {
    if (s.empty() || s[0] == '-' || s[0] == '+' || s[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull) return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

bool parse_number(const std::string& s, double* out) {
    if (s.size() > 2 && (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)) {
        uint32_t v = 0;
        if (!parse_uint(s, &v)) return false;
        *out = v;
        return true;
    }
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // A number too small for a normal double is still a number: the nearest one, subnormal or
    // zero, is taken (the conversion reports it as out of range all the same).
    const bool underflow = errno == ERANGE && std::fabs(v) < std::numeric_limits<double>::min();
    if (s.empty() || (errno != 0 && !underflow) || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

}  // namespace sim
