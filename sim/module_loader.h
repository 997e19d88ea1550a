// Opening a module from its file, the way the simulator does: the library is loaded, its two
// exports read, and the host's service table written into its import table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gauge_model/gauge_model.h"

namespace sim {

struct LoadedModule {
    std::string name;
    std::string path;
    void* handle = nullptr;
    // The private copy the system loaded natively (see open_module); empty on Windows, which
    // loads the file itself.
    std::string copy;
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

// Whether a module name is a plain file name (without its extension): nothing that could lead the
// loader out of the folder it is looked for in, so no `/`, `\`, `..`, drive letter or NUL.
// False with "module name '<name>' is not a plain file name" in *error otherwise.
bool plain_module_name(const std::string& module, std::string* error);

// The file a module of that name has in a gauges folder: <name>.gau on Windows, <name>.so here.
std::string module_file(const std::string& dir, const std::string& module);
// The module's file in that folder as it is there, its name matched without regard to case
// as Windows matches it (TORV finds torv.so); empty when the folder has none.
std::string find_module_file(const std::string& dir, const std::string& module);

#if !defined(_WIN32)
// The folder this process loads its private copies of the modules from (made at the first
// load, removed at exit), or empty when none could be made and modules load from their files.
std::string private_copy_folder();
// Removes from `temp` the folders of private copies that processes of this user left when they
// ended without removing them (killed, or aborted): each names its process, and one whose
// process no longer runs goes. Made once, before this process makes its own folder.
void sweep_leftover_folders(const std::filesystem::path& temp);

// Whether a native library file holds every segment its headers name; false with the reason
// when it was cut short, for the system's loader would fault on the missing pages.
bool segments_in_file(const std::string& path, std::string* why);
#endif

// Opens the module; on failure returns false with the reason (including which library the
// module needs when the loader names one). Natively the module is loaded from a private copy
// of its file, so that the file can be rebuilt or written over while the module runs.
bool open_module(const std::string& path, LoadedModule* out, std::string* error);
void close_module(LoadedModule* module);

}  // namespace sim
