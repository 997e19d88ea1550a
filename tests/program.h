// Runs one of our programs as a user would, from a shell, and keeps what it wrote: its exit
// status, standard output and standard error. Native only (the suite under Wine does not
// start programs).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/temp_folder.h"

namespace test {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `command_line` is handed to the shell as written (quote paths in it); `folder` holds the two
// captured streams.
inline ProgramRun run_program(const std::string& command_line, const TempFolder& folder) {
    const std::string out = (folder.path / "stdout.txt").string();
    const std::string err = (folder.path / "stderr.txt").string();
    const std::string command = command_line + " > '" + out + "' 2> '" + err + "' < /dev/null";
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_text_file(out);
    run.err = read_text_file(err);
    return run;
}

// Replaces every "{key}" of `text` by its value.
inline std::string fill(std::string text, const std::string& key, const std::string& value) {
    const std::string mark = "{" + key + "}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace test
