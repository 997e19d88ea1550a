/*
 * Turns manifest text into entries, one line at a time: the comment is cut off, three words are
 * read and checked, and what is left becomes the description. Parsing stops at the first bad line,
 * so after a failure the output still holds the entries read before it.
 */
#include "resources/generator/manifest.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>

namespace resources {
namespace {

constexpr long kMaxSide = 4096;

bool parse_number(const std::string& word, int base, long long max, long long* out) {
    // strtoll on an empty word stops at its terminator and gives 0, which would pass as a number.
    if (word.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old error would reject a good
    // number.
    errno = 0;
    const long long v = std::strtoll(word.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || v < 0 || v > max) return false;
    *out = v;
    return true;
}

}  // namespace

bool parse_manifest(const std::string& text, std::vector<ManifestEntry>* out, std::string* error) {
    out->clear();
    std::set<uint32_t> seen;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string id_word, width_word, height_word;
        if (!(words >> id_word)) continue;  // blank or comment
        const auto fail = [&](const std::string& why) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // Missing words stay empty, and parse_number then refuses them.
        words >> width_word >> height_word;
        long long id = 0, width = 0, height = 0;
        if (id_word.size() < 3 || id_word[0] != '0' || (id_word[1] != 'x' && id_word[1] != 'X') ||
            !parse_number(id_word.substr(2), 16, 0xFFFF, &id)) {
            return fail("the id must be hexadecimal, 0x0000 to 0xffff: " + id_word);
        }
        if (!parse_number(width_word, 10, kMaxSide, &width) || width == 0 ||
            !parse_number(height_word, 10, kMaxSide, &height) || height == 0) {
            return fail("width and height must be 1 to 4096 pixels");
        }
        // Compared as numbers, so 0x1F and 0x001f clash.
        if (!seen.insert(static_cast<uint32_t>(id)).second)
            return fail("id listed twice: " + id_word);
        ManifestEntry e{static_cast<uint32_t>(id), static_cast<int>(width),
                        static_cast<int>(height), ""};
        // With no description left, getline fails and the string stays empty.
        std::getline(words >> std::ws, e.description);
        while (!e.description.empty() &&
               (e.description.back() == ' ' || e.description.back() == '\r' ||
                e.description.back() == '\t')) {
            e.description.pop_back();
        }
        out->push_back(e);
    }
    return true;
}

}  // namespace resources
