// Scenario scripts: plain text, one command a line, '#' starts a comment.
//
//   gauge <module>!<gauge> [as <id>]      place a gauge (its id defaults to the gauge name;
//                                         the name may hold spaces, up to " as ")
//   set <token> <value>                   set a simulation variable (hex 0x.. or decimal)
//   publish <name> <value>                publish or write a named variable (32-bit)
//   keep <name> <value>                   publish it and write it again every frame
//   forget <name>                         stop keeping it (the value stays published)
//   frames <n>                            run n panel frames
//   click <id> <x> <y> [left|right]       press and release at a gauge-local pixel
//   hold <id> <x> <y> <left|right> <n>    press, run n frames holding, release
//   fail <system> / repair <system>       fail or repair a failure system
//   print states [<id>]                   every element's state, one JSON line each
//   print texts [<id>]                    the strings each gauge shows
//   print events                          events sent since the last print events
//   print sounds                          sounds played since the last print sounds
//   print token <token>                   a simulation variable
//   print named <name>                    a named variable
//   note <text>                           a line of commentary
//   panel <panel.cfg>                     place every gauge of a panel configuration (path
//                                         relative to the script); ids are the gauge names,
//                                         "<gauge>@<key>" for a second instance. A module or
//                                         gauge the panel names but that cannot be found is
//                                         reported as a "problem" line and skipped.
//
// The whole script is parsed and its modules and gauges checked before anything runs; an error
// names the file and line.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sim {

class Host;

struct Command {
    int line = 0;
    std::string verb;               // gauge, set, publish, frames, click, hold, fail, ...
    std::vector<std::string> args;  // as written
    // Parsed values, by verb.
    std::string module, gauge, id, name, what;
    uint32_t token = 0;
    double value = 0;
    int64_t count = 0;
    int x = 0, y = 0;
    bool right = false;
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

// Parses a script; false with "file:line: message" in *error.
bool parse_script(const std::string& text, const std::string& file, Script* out,
                  std::string* error);
bool load_script(const std::string& path, Script* out, std::string* error);

// Called after every panel frame the script runs, for instance to record a picture of it.
using FrameHook = std::function<void(Host&)>;

// Checks every module and gauge the script places, then runs it, writing JSON lines to out.
bool run_script(const Script& script, Host& host, std::ostream& out, std::string* error,
                const FrameHook& after_frame = {});

}  // namespace sim
