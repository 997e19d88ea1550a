// Our stand-in for the outside sound library FSSound.dll. It plays nothing aloud: a load
// checks that the file exists under the simulator's folder and hands out a handle, a play
// records (frame, file) in the host's sound log, a release frees the handle. Every call is
// noted in the host's log so that tests can follow the exact sequence.
//
// File names are resolved the way Windows would: relative to the simulator's folder, with
// backslashes or slashes between the parts, each part matched without regard to case.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "host/fssound.h"
#include "sim/standins/controls.h"
#include "sim/standins/hooks.h"

#if defined(_WIN32)
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The sound operations the main module imports.
const char* const standin_entry_names[] = {"sound_load", "sound_play", "sound_release", nullptr};

namespace {

namespace fs = std::filesystem;

const StandinHooks* g_hooks = nullptr;
std::map<uint32_t, std::string> g_open;  // handle -> file name as the caller gave it
uint32_t g_next_handle = 1;
std::set<std::string> g_failing_loads;   // lower-case names, slashes unified
int32_t g_failing_plays = 0;

std::string fold(const std::string& name) {
    std::string out;
    for (char c : name) {
        out += c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Walks the name part by part from the simulator's folder; true with the file's real path.
bool resolve(const std::string& name, fs::path* found) {
    std::error_code ec;
    fs::path at = (g_hooks && g_hooks->sim_folder && *g_hooks->sim_folder)
                      ? fs::path(g_hooks->sim_folder)
                      : fs::current_path(ec);
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (fs::exists(at / part, ec)) {
            at /= part;
            continue;
        }
        bool matched = false;
        for (fs::directory_iterator it(at, ec), last; !ec && it != last; it.increment(ec)) {
            if (same_ignoring_case(it->path().filename().string(), part)) {
                at = it->path();
                matched = true;
                break;
            }
        }
        if (!matched) return false;
    }
    if (!fs::is_regular_file(at, ec)) return false;
    *found = at;
    return true;
}

void note(const std::string& text) {
    if (g_hooks && g_hooks->note) g_hooks->note("FSSound", text.c_str());
}

}  // namespace

extern "C" {

int32_t FSSOUND_CALL sound_load(uint32_t* handle, const char* file) {
    if (handle == nullptr) return 0;
    *handle = 0;
    const std::string name = file ? file : "";
    fs::path path;
    if (name.empty() || standin_failing() || g_failing_loads.count(fold(name)) != 0 ||
        !resolve(name, &path)) {
        note("load " + name + " = 0");
        return 0;
    }
    *handle = g_next_handle++;
    g_open[*handle] = name;
    note("load " + name + " = 1, handle " + std::to_string(*handle));
    return 1;
}

int32_t FSSOUND_CALL sound_play(uint32_t handle, int32_t) {
    auto it = g_open.find(handle);
    int32_t result = 0;
    if (standin_failing()) {
        // a library set failing plays nothing
    } else if (g_failing_plays > 0) {
        --g_failing_plays;
    } else if (it != g_open.end()) {
        if (g_hooks && g_hooks->record_sound) g_hooks->record_sound("FSSound", it->second.c_str());
        result = 1;
    }
    note("play " + std::to_string(handle) + " = " + std::to_string(result));
    return result;
}

void FSSOUND_CALL sound_release(uint32_t* handle) {
    if (handle == nullptr) return;
    note("release " + std::to_string(*handle));
    g_open.erase(*handle);
    *handle = 0;
}

}  // extern "C"

// Connected by the host after it loads us; a fresh connection starts a fresh library.
STANDIN_EXPORT void standin_connect(const StandinHooks* hooks) {
    g_hooks = hooks;
    g_open.clear();
    g_next_handle = 1;
    g_failing_loads.clear();
    g_failing_plays = 0;
}

// Test controls. Loads of the named file fail from now on (nullptr: none fail any more).
STANDIN_EXPORT void fssound_fail_load(const char* file) {
    if (file == nullptr) {
        g_failing_loads.clear();
    } else {
        g_failing_loads.insert(fold(file));
    }
}

// The next `count` plays fail.
STANDIN_EXPORT void fssound_fail_next_plays(int32_t count) { g_failing_plays = count; }

// Handles loaded and not yet released.
STANDIN_EXPORT int32_t fssound_open_handles() { return static_cast<int32_t>(g_open.size()); }
