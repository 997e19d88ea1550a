// The host's side of our stand-in outside libraries: the host loads each stand-in it finds in
// the gauges folder before any module, and connects it to its logs (see hooks.h). A module that
// then loads or imports the library by its name gets this same, connected instance.
#pragma once

#include <string>
#include <vector>

#include "sim/standins/hooks.h"

namespace sim {

struct Standin {
    std::string name;  // "FSSound", "GaugeSound", "adf2mod"
    std::string path;
    void* handle = nullptr;
};

// The stand-ins the host knows, by library name (without extension).
const std::vector<std::string>& standin_names();

// The file of a stand-in library in a folder: <name>.dll on Windows, <name>.so here.
std::string standin_file(const std::string& dir, const std::string& name);

// Loads the stand-in if its file exists and connects it; false when absent or unloadable.
bool load_standin(const std::string& dir, const std::string& name, const StandinHooks* hooks,
                  Standin* out);
// Disconnects and releases it.
void unload_standin(Standin* standin);
// An exported symbol of a loaded stand-in (test controls), or nullptr.
void* standin_symbol(const Standin& standin, const char* symbol);

}  // namespace sim
