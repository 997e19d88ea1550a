#include "sim/module_loader.h"

#include <vector>

#include "sim/module_image.h"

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
