// Opening a module from its file, the way the simulator does: the library is loaded, its two
// exports read, and the host's service table written into its import table.
#pragma once

#include <string>
#include <vector>

#include "gauge_model/gauge_model.h"

namespace sim {

struct LoadedModule {
    std::string name;
    std::string path;
    void* handle = nullptr;
    ModuleLinkage* linkage = nullptr;
    ImportTableRecord* imports = nullptr;

    // The gauge of that name, compared without regard to case (as on Windows), or nullptr.
    GaugeHeader* find_gauge(const std::string& gauge) const;
    // The names of the module's gauges, in the order of its linkage.
    std::vector<std::string> gauge_names() const;
};

// "module <m> has no gauge '<g>' (its gauges: a, b, ...)".
std::string no_gauge_message(const LoadedModule& module, const std::string& gauge);

// <name>.gau on Windows, <name>.so here.
std::string module_file_name(const std::string& module);
// The file a module of that name has in a gauges folder: <name>.gau on Windows, <name>.so here.
std::string module_file(const std::string& dir, const std::string& module);
// The module's file in that folder as it is there, its name matched without regard to case
// as Windows matches it (TORV finds torv.so); empty when the folder has none.
std::string find_module_file(const std::string& dir, const std::string& module);

// Opens the module; on failure returns false with the reason (including which library the
// module needs when the loader names one).
bool open_module(const std::string& path, LoadedModule* out, std::string* error);
void close_module(LoadedModule* module);

}  // namespace sim
