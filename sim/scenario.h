// Scenario scripts: plain text, one command a line, '#' starts a comment. Every command, the
// lines it prints and their fields, and the order of things within a frame are described for
// users in docs/scenarios.md.
//
// The whole script is parsed and its modules, gauges, areas and libraries checked before
// anything runs; an error names the file and line.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "gauge_model/gauge_model.h"
#include "sim/expect.h"

namespace sim {

class Host;

struct Command {
    int line = 0;
    std::string verb;               // gauge, set, publish, frames, click, hold, fail, ...
    std::vector<std::string> args;  // as written
    // Parsed values, by verb.
    std::string module, gauge, id, name, what;
    std::string entry;  // library ... without: the export left out
    uint32_t token = 0;
    double value = 0;
    int64_t count = 0;
    int x = 0, y = 0;
    int area = -1;       // click or hold the middle of this mouse area instead of x, y
    uint32_t flags = 0;  // click with this whole mouse flags word instead of a button
    bool right = false;
    Expectation expect;  // expect lines
};

struct Script {
    std::string file;
    std::vector<Command> commands;
    // "file:line: warning: ..." for lines that are read but look wrong (a token in no catalogue).
    std::vector<std::string> warnings;
};

// Parses a script; false with "file:line: message" in *error.
bool parse_script(const std::string& text, const std::string& file, Script* out,
                  std::string* error);
bool load_script(const std::string& path, Script* out, std::string* error);

// Called after every panel frame the script runs, for instance to record a picture of it.
using FrameHook = std::function<void(Host&)>;

// Checks every module and gauge the script places, then runs it, writing JSON lines to out.
// Expectations that do not hold fail the run once it has run to its end: *error then holds
// one "file:line: expected ..., got ..." a line. What looks wrong while it runs (a click
// outside its gauge, a failure system no gauge lists) goes to *warnings when given.
//
// With `let_go_of_events`, the host lets go of the events no later line of the script can
// show (`print events`, `expect event`), so that a long run holds only those: for a caller
// that reads the host's events only through the script.
bool run_script(const Script& script, Host& host, std::ostream& out, std::string* error,
                const FrameHook& after_frame = {}, std::vector<std::string>* warnings = nullptr,
                bool let_go_of_events = false);

// The name `print states` gives an element kind: "static_image", "needle" ...
const char* element_kind_name(ElementKind kind);

}  // namespace sim
