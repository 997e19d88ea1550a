/*
 * Reads a whole file into memory after checking its type and size, and words the messages for what
 * went wrong. Both public readers go through one template, which calls the type check before
 * opening anything and enforces the size limit again while reading. Failures travel as a
 * FileProblem, which file_problem_text turns into a sentence.
 */
#include "sim/files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sim {

namespace {

// Runs before fopen because opening a pipe for reading can block until a writer appears. Status
// follows symbolic links, so a link to a regular file passes.
FileProblem check_regular(const std::string& path, size_t max_bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // An error while looking the path up also counts as Missing, which is worded as "cannot open".
    if (ec || !fs::exists(status)) return FileProblem::Missing;
    if (fs::is_directory(status)) return FileProblem::Directory;
    if (!fs::is_regular_file(status)) return FileProblem::NotRegular;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return FileProblem::Unreadable;
    if (size > max_bytes) return FileProblem::TooLarge;
    return FileProblem::None;
}

// Reads at most max_bytes + 1 bytes, so a file that grows while it is read still cannot make
// the read endless.
template <typename Bytes>
FileProblem read_checked(const std::string& path, size_t max_bytes, Bytes* out) {
    // Cleared first, so a refused file leaves *out empty; a failure during reading can leave part
    // of the content there, so use it only on None.
    out->clear();
    const FileProblem problem = check_regular(path, max_bytes);
    if (problem != FileProblem::None) return problem;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return FileProblem::Missing;
    char buffer[65536];
    size_t n;
    // The limit is tested between buffers, so the content may pass it by up to 65536 bytes before
    // the loop ends and TooLarge is returned.
    while (out->size() <= max_bytes && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        out->insert(out->end(), buffer, buffer + n);
    }
    // The error flag must be read before fclose ends the stream's life; a short read alone doesn't
    // tell an error from the end of the file.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return FileProblem::Unreadable;
    if (out->size() > max_bytes) return FileProblem::TooLarge;
    return FileProblem::None;
}

std::string size_text(size_t bytes) {
    // 16777216 gives "16 MiB", while 1000 gives "1000 bytes".
    if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

FileProblem read_regular_file(const std::string& path, size_t max_bytes, std::vector<uint8_t>* out) {
    return read_checked(path, max_bytes, out);
}

FileProblem read_regular_file(const std::string& path, size_t max_bytes, std::string* out) {
    return read_checked(path, max_bytes, out);
}

std::string file_problem_text(const std::string& path, const std::string& what, FileProblem problem,
                              size_t max_bytes) {
    switch (problem) {
        case FileProblem::None: return "";
        case FileProblem::Missing: return path + ": cannot open " + what;
        case FileProblem::Directory: return path + ": the " + what + " is a directory, not a file";
        case FileProblem::NotRegular: return path + ": the " + what + " is not a regular file";
        case FileProblem::TooLarge:
            return path + ": the " + what + " is larger than " + size_text(max_bytes);
        case FileProblem::Unreadable: return path + ": cannot read " + what;
    }
    return path + ": cannot read " + what;
}

std::string message_text(const std::string& text) {
    constexpr size_t kHead = 200, kTail = 37;
    std::string shown;
    // Unsigned, so bytes from 0x80 up, as in UTF-8 text, don't compare below 0x20 and pass
    // unchanged. A line feed becomes `\x0a`, which keeps the message on one line.
    for (unsigned char c : text) {
        if (c == 0) {
            shown += "\\0";
        } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    // Length is measured after escaping: 240 characters stay whole, while 241 become 200 + 3 + 37,
    // again 240.
    if (shown.size() <= kHead + 3 + kTail) return shown;
    return shown.substr(0, kHead) + "..." + shown.substr(shown.size() - kTail);
}

}  // namespace sim
