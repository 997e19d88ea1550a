// Reading the files a user names: scripts, panel configurations, bitmaps and module images. Only
// a regular file is read, and only up to a size fit for what it holds, so that a directory, a
// device such as /dev/zero or a pipe is refused by name instead of read without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Scripts and panel configurations: text a person wrote.
constexpr size_t kMaxTextFile = size_t{16} << 20;
// Bitmaps and module images: the largest bitmap the host reads, 16384 pixels square at 32 bits,
// with room for its headers.
constexpr size_t kMaxBinaryFile = (size_t{1} << 30) + (size_t{1} << 20);

enum class FileProblem { None, Missing, Directory, NotRegular, TooLarge, Unreadable };

// Reads the whole file into *out when it is a regular file of at most max_bytes.
FileProblem read_regular_file(const std::string& path, size_t max_bytes, std::vector<uint8_t>* out);
FileProblem read_regular_file(const std::string& path, size_t max_bytes, std::string* out);

// "<path>: cannot open <what>" and the like, for a problem other than None.
std::string file_problem_text(const std::string& path, const std::string& what, FileProblem problem,
                              size_t max_bytes);

// A message that quotes what a file says, made fit to show: control characters written out
// ("\0", "\x01"; a tab stays), and past 240 characters the middle left out for "...".
std::string message_text(const std::string& text);

}  // namespace sim
