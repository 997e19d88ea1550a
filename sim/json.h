// A JSON object written as one line: fields in the order given, closed when it goes out of
// scope.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace sim {

std::string json_escape(const std::string& s);
std::string hex(uint32_t v);

class JsonLine {
public:
    explicit JsonLine(std::ostream& out) : out_(out) { out_ << '{'; }
    ~JsonLine() { out_ << "}\n"; }
    JsonLine(const JsonLine&) = delete;
    JsonLine& operator=(const JsonLine&) = delete;

    JsonLine& field(const char* key, const std::string& v);
    JsonLine& field(const char* key, const char* v) { return field(key, std::string(v)); }
    JsonLine& field(const char* key, int64_t v);
    JsonLine& field(const char* key, int v) { return field(key, static_cast<int64_t>(v)); }
    JsonLine& field(const char* key, double v);
    JsonLine& field(const char* key, bool v);
    JsonLine& field(const char* key, const std::vector<std::string>& v);

private:
    void key(const char* k);
    std::ostream& out_;
    bool first_ = true;
};

}  // namespace sim
