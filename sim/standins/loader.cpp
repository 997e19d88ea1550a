#include "sim/standins/loader.h"

#include <fstream>

#include "sim/module_loader.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sim {

const std::vector<std::string>& standin_names() {
    static const std::vector<std::string> names = {"FSSound", "GaugeSound", "adf2mod"};
    return names;
}

std::string standin_file(const std::string& dir, const std::string& name) {
#if defined(_WIN32)
    return dir + "/" + name + ".dll";
#else
    return dir + "/" + name + ".so";
#endif
}

namespace {
void* open_library(const std::string& path) {
#if defined(_WIN32)
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
#else
    std::string cut;
    // Checked before dlopen, which maps the file: touching a mapped page beyond the file's end
    // raises SIGBUS instead of returning an error.
    if (!segments_in_file(path, &cut)) return nullptr;  // a stand-in cut short is not there
    return dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
#endif
}
void* symbol_of(void* handle, const char* symbol) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), symbol));
#else
    return dlsym(handle, symbol);
#endif
}
void close_library(void* handle) {
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(handle));
#else
    dlclose(handle);
#endif
}
}  // namespace

bool load_standin(const std::string& dir, const std::string& name, const StandinHooks* hooks,
                  Standin* out) {
    const std::string path = standin_file(dir, name);
    if (!std::ifstream(path).good()) return false;
    void* handle = open_library(path);
    if (handle == nullptr) return false;
    // Filled only once the library is open, so a failed load leaves the caller's Standin as it
    // was. A library without standin_connect still counts as loaded.
    out->name = name;
    out->path = path;
    out->handle = handle;
    if (auto connect = reinterpret_cast<StandinConnectFn>(symbol_of(handle, "standin_connect"))) {
        connect(hooks);
    }
    return true;
}

void unload_standin(Standin* standin) {
    if (standin->handle == nullptr) return;
    // Must come before the close: the library may stay in memory while a module holds it, and
    // would otherwise keep a pointer to the host's hooks.
    if (auto connect =
            reinterpret_cast<StandinConnectFn>(symbol_of(standin->handle, "standin_connect"))) {
        connect(nullptr);
    }
    close_library(standin->handle);
    // Makes a second unload return at once.
    standin->handle = nullptr;
}

void* standin_symbol(const Standin& standin, const char* symbol) {
    return standin.handle ? symbol_of(standin.handle, symbol) : nullptr;
}

}  // namespace sim
