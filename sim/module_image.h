// What the host reads of a module's file beside loading it: the libraries it imports when it
// loads, and where one of its sections lies in the loaded image. Windows images are read with
// the PE reader, native ones as ELF files; a section's place is its address in the file's
// section table plus where the loader put the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/module_loader.h"

namespace sim {

// The file names of the libraries the module file imports ("FSSound.dll", "FSSound.so");
// empty when the file cannot be read.
std::vector<std::string> imported_libraries(const std::string& path);

// Where the named section of a loaded module lies in memory; false when it has none.
bool loaded_section(const LoadedModule& module, const char* name, const void** address,
                    size_t* size);

// Where a loaded module's whole image lies in memory; false when it cannot be told.
bool loaded_extent(const LoadedModule& module, const char** begin, const char** end);

// One value of a module's shared-state sheet as it stands now.
struct SharedValue {
    std::string name;
    bool integer = false;  // else a number
    int64_t whole = 0;
    double number = 0;
};

// Reads the module's sheet of shared state (gauge_model/state_sheet.h) from its image; false
// with the reason when it has none or what is there is not a sheet this host reads.
bool read_state_sheet(const LoadedModule& module, std::vector<SharedValue>* out,
                      std::string* error);

// The part of a library's file name before its first dot, for comparing with a stand-in's name.
std::string library_stem(const std::string& file);

}  // namespace sim
