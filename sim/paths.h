// File names as Windows matches them: without regard to case, part by part, with `\` or `/`
// between the parts. Header-only, for the host and for our stand-in libraries alike.
#pragma once

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace sim {

// Whether two names are the same without regard to case.
inline bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The entry of `folder` named `name` without regard to case; false when there is none.
inline bool find_in_folder(const std::filesystem::path& folder, const std::string& name,
                           std::filesystem::path* found) {
    std::error_code ec;
    if (std::filesystem::exists(folder / name, ec)) {
        *found = folder / name;
        return true;
    }
    for (std::filesystem::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        if (same_name(it->path().filename().string(), name)) {
            *found = it->path();
            return true;
        }
    }
    return false;
}

// Walks `name` part by part from `base`; true with the regular file's real path.
inline bool resolve_file(const std::filesystem::path& base, const std::string& name,
                         std::filesystem::path* found) {
    std::filesystem::path at = base;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (!find_in_folder(at, part, &at)) return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(at, ec)) return false;
    *found = at;
    return true;
}

}  // namespace sim
