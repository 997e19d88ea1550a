#include "sim/module_loader.h"

#include <cstring>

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
    return buffer;
}

bool open_module(const std::string& path, LoadedModule* out, std::string* error) {
    HMODULE handle = LoadLibraryA(path.c_str());
    if (handle == nullptr) {
        *error = "cannot load " + path + ": " + last_error_text();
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
        *error = "cannot load " + path + ": " + (why ? why : "unknown error");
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
