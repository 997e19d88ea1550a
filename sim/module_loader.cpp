#include "sim/module_loader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sim {

GaugeHeader* LoadedModule::find_gauge(const std::string& gauge) const {
    if (linkage == nullptr || linkage->gauges == nullptr) return nullptr;
    for (GaugeHeader** h = linkage->gauges; *h != nullptr; ++h) {
        if ((*h)->name != nullptr && gauge == (*h)->name) return *h;
    }
    return nullptr;
}

std::string module_file(const std::string& dir, const std::string& module) {
#if defined(_WIN32)
    const char* suffix = ".gau";
#else
    const char* suffix = ".so";
#endif
    return (dir.empty() ? std::string(".") : dir) + "/" + module + suffix;
}

#if defined(_WIN32)

static std::string last_error_text() {
    char buffer[512] = {0};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   GetLastError(), 0, buffer, sizeof buffer - 1, nullptr);
    std::string text = buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The names of the DLLs a module file imports, read from its PE import directory.
static std::vector<std::string> imported_libraries(const std::string& path) {
    std::vector<std::string> names;
    std::ifstream file(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // Bounds are checked without adding to `at`: a header's offset near 4 GB would wrap a
    // 32-bit sum back inside the file.
    auto read32 = [&](size_t at, uint32_t* v) {
        if (at > image.size() || image.size() - at < 4) return false;
        std::memcpy(v, image.data() + at, 4);
        return true;
    };
    auto read16 = [&](size_t at, uint16_t* v) {
        if (at > image.size() || image.size() - at < 2) return false;
        std::memcpy(v, image.data() + at, 2);
        return true;
    };
    uint32_t pe = 0, signature = 0, import_rva = 0;
    uint16_t sections = 0, optional_size = 0, magic = 0;
    if (!read32(0x3C, &pe) || !read32(pe, &signature) || signature != 0x00004550) return names;
    if (!read16(pe + 6, &sections) || !read16(pe + 20, &optional_size)) return names;
    const size_t optional = pe + 24;
    if (!read16(optional, &magic)) return names;
    const size_t directories = optional + (magic == 0x20B ? 112 : 96);
    if (!read32(directories + 8, &import_rva) || import_rva == 0) return names;
    const size_t section_table = optional + optional_size;
    // A relative virtual address as an offset into the file.
    auto file_offset = [&](uint32_t rva, size_t* at) {
        for (uint16_t i = 0; i < sections; ++i) {
            const size_t s = section_table + 40u * i;
            uint32_t virtual_size = 0, virtual_address = 0, raw_size = 0, raw_offset = 0;
            if (!read32(s + 8, &virtual_size) || !read32(s + 12, &virtual_address) ||
                !read32(s + 16, &raw_size) || !read32(s + 20, &raw_offset)) {
                return false;
            }
            const uint32_t extent = virtual_size > raw_size ? virtual_size : raw_size;
            if (rva >= virtual_address && rva - virtual_address < extent) {
                if (raw_offset >= image.size()) return false;
                if (rva - virtual_address >= image.size() - raw_offset) return false;
                *at = size_t{raw_offset} + (rva - virtual_address);
                return true;
            }
        }
        return false;
    };
    size_t descriptor = 0;
    if (!file_offset(import_rva, &descriptor)) return names;
    for (;; descriptor += 20) {
        uint32_t name_rva = 0;
        size_t name_at = 0;
        if (!read32(descriptor + 12, &name_rva) || name_rva == 0) break;
        if (!file_offset(name_rva, &name_at)) break;
        const size_t end = image.find('\0', name_at);
        if (end == std::string::npos) break;
        names.push_back(image.substr(name_at, end - name_at));
    }
    return names;
}

// The first library the module imports that is neither loaded, nor next to the module, nor
// found on the system's search path.
static std::string missing_library(const std::string& path, const std::string& folder) {
    for (const std::string& name : imported_libraries(path)) {
        if (GetModuleHandleA(name.c_str()) != nullptr) continue;
        if (GetFileAttributesA((folder + "\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        HMODULE probe = LoadLibraryExA(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (probe != nullptr) {
            FreeLibrary(probe);
            continue;
        }
        return name;
    }
    return "";
}

bool open_module(const std::string& path, LoadedModule* out, std::string* error) {
    // The module's own folder is searched first for the libraries it imports, so FSSound.dll
    // next to a .gau is found; that search wants a full path with backslashes.
    std::string windows_path = path;
    for (char& c : windows_path) {
        if (c == '/') c = '\\';
    }
    char full[MAX_PATH * 4] = {0};
    const DWORD length = GetFullPathNameA(windows_path.c_str(), sizeof full, full, nullptr);
    if (length > 0 && length < sizeof full) windows_path = full;
    HMODULE handle = LoadLibraryExA(windows_path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (handle == nullptr) {
        const std::string why = last_error_text();
        const size_t slash = windows_path.find_last_of('\\');
        const std::string folder = slash == std::string::npos ? "." : windows_path.substr(0, slash);
        const std::string missing = missing_library(windows_path, folder);
        *error = "cannot load " + path + ": " + why;
        if (!missing.empty()) *error += " (the module needs " + missing + ", which was not found)";
        return false;
    }
    out->path = path;
    out->handle = handle;
    out->linkage = reinterpret_cast<ModuleLinkage*>(GetProcAddress(handle, "Linkage"));
    out->imports = reinterpret_cast<ImportTableRecord*>(GetProcAddress(handle, "ImportTable"));
    if (out->linkage == nullptr || out->imports == nullptr) {
        *error = path + " does not export Linkage and ImportTable";
        FreeLibrary(handle);
        out->handle = nullptr;
        return false;
    }
    return true;
}

void close_module(LoadedModule* module) {
    if (module->handle != nullptr) FreeLibrary(static_cast<HMODULE>(module->handle));
    module->handle = nullptr;
}

#else

bool open_module(const std::string& path, LoadedModule* out, std::string* error) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        const std::string text = why ? why : "unknown error";
        *error = "cannot load " + path + ": " + text;
        // The loader names a library the module needs that it could not find first.
        const size_t mark = text.find(": cannot open shared object file");
        if (mark != std::string::npos && text.compare(0, mark, path) != 0) {
            *error += " (the module needs " + text.substr(0, mark) + ", which was not found)";
        }
        return false;
    }
    out->path = path;
    out->handle = handle;
    out->linkage = static_cast<ModuleLinkage*>(dlsym(handle, "Linkage"));
    out->imports = static_cast<ImportTableRecord*>(dlsym(handle, "ImportTable"));
    if (out->linkage == nullptr || out->imports == nullptr) {
        *error = path + " does not export Linkage and ImportTable";
        dlclose(handle);
        out->handle = nullptr;
        return false;
    }
    return true;
}

void close_module(LoadedModule* module) {
    if (module->handle != nullptr) dlclose(module->handle);
    module->handle = nullptr;
}

#endif

}  // namespace sim
