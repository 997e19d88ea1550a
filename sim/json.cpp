/*
 * Writes a JSON object straight to a stream as a single line. Each field overload first calls
 * key(), which places the comma and the quoted name, then prints its value; the constructor has
 * already opened the brace and the destructor closes it.
 */
#include "sim/json.h"

#include <cmath>
#include <cstdio>

namespace sim {

std::string json_escape(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(v));
    return buf;
}

void JsonLine::key(const char* k) {
    if (!first_) out_ << ',';
    first_ = false;
    out_ << json_escape(k) << ':';
}

JsonLine& JsonLine::field(const char* k, const std::string& v) {
    key(k);
    out_ << json_escape(v);
    return *this;
}

JsonLine& JsonLine::field(const char* k, int64_t v) {
    key(k);
    out_ << v;
    return *this;
}

JsonLine& JsonLine::field(const char* k, double v) {
    key(k);
    // JSON has no NaN or infinity, so both print as null; other values keep six significant
    // digits.
    if (!std::isfinite(v)) {
        out_ << "null";
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        out_ << buf;
    }
    return *this;
}

JsonLine& JsonLine::field(const char* k, bool v) {
    key(k);
    out_ << (v ? "true" : "false");
    return *this;
}

JsonLine& JsonLine::field(const char* k, const std::vector<std::string>& v) {
    key(k);
    out_ << '[';
    for (size_t i = 0; i < v.size(); ++i) out_ << (i ? "," : "") << json_escape(v[i]);
    out_ << ']';
    return *this;
}

}  // namespace sim
