// Our stand-in for the outside sound library FSSound.dll. It plays nothing aloud: a load
// checks that the file exists under the simulator's folder and hands out a handle, a play
// records (frame, file) in the host's sound log, a release frees the handle. Every call is
// noted in the host's log so that tests can follow the exact sequence.
//
// File names are resolved the way Windows would: relative to the simulator's folder, with
// backslashes or slashes between the parts, each part matched without regard to case.
//
// Written with the C library alone, as the modules are: the C++ library would bring the
// Windows build a threads library that takes a thread-local slot at every load and never gives
// it back, and a host loads its stand-ins anew at every life.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/fssound.h"
#include "sim/standins/controls.h"
#include "sim/standins/hooks.h"

#if defined(_WIN32)
#include <windows.h>
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The sound operations the main module imports.
const char* const standin_entry_names[] = {"sound_load", "sound_play", "sound_release", nullptr};

namespace {

constexpr size_t kNameSize = 260;  // a Windows path
constexpr int kMaxOpen = 1024;
constexpr int kMaxFailingLoads = 32;

struct OpenSound {
    uint32_t handle;  // 0: a free slot
    char name[kNameSize];  // the file name as the caller gave it
};

const StandinHooks* g_hooks = nullptr;
OpenSound g_open[kMaxOpen];
uint32_t g_next_handle = 1;
char g_failing_loads[kMaxFailingLoads][kNameSize];  // folded names
int g_failing_load_count = 0;
int32_t g_failing_plays = 0;

// Lower case, slashes unified, for comparing names as Windows does.
void fold(const char* name, char* out) {
    size_t i = 0;
    for (; name[i] != '\0' && i + 1 < kNameSize; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        out[i] = c == '/' ? '\\' : static_cast<char>(std::tolower(c));
    }
    out[i] = '\0';
}

bool load_fails(const char* name) {
    char folded[kNameSize];
    fold(name, folded);
    for (int i = 0; i < g_failing_load_count; ++i) {
        if (std::strcmp(g_failing_loads[i], folded) == 0) return true;
    }
    return false;
}

const char* sim_folder() {
    return g_hooks && g_hooks->sim_folder && *g_hooks->sim_folder ? g_hooks->sim_folder : ".";
}

#if defined(_WIN32)

// Windows finds a file whatever the case of its name and either slash.
bool exists_as_file(const char* name) {
    char path[2 * kNameSize + 2];
    std::snprintf(path, sizeof path, "%s\\%s", sim_folder(), name);
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

#else

// The entry of `folder` named `part` without regard to case, appended to `folder`.
bool enter(char* folder, size_t size, const char* part) {
    DIR* dir = opendir(folder);
    if (dir == nullptr) return false;
    bool found = false;
    for (dirent* e = readdir(dir); e != nullptr && !found; e = readdir(dir)) {
        if (strcasecmp(e->d_name, part) != 0) continue;
        const size_t length = std::strlen(folder);
        found = std::snprintf(folder + length, size - length, "/%s", e->d_name) <
                static_cast<int>(size - length);
    }
    closedir(dir);
    return found;
}

// Walks the name part by part from the simulator's folder, each part matched without regard
// to case, and wants a regular file at the end.
bool exists_as_file(const char* name) {
    char path[2 * kNameSize + 2];
    std::snprintf(path, sizeof path, "%s", sim_folder());
    char part[kNameSize];
    size_t length = 0;
    for (const char* c = name;; ++c) {
        if (*c != '\0' && *c != '/' && *c != '\\') {
            if (length + 1 >= sizeof part) return false;
            part[length++] = *c;
            continue;
        }
        part[length] = '\0';
        if (length > 0 && !enter(path, sizeof path, part)) return false;
        length = 0;
        if (*c == '\0') break;
    }
    struct stat s;
    return stat(path, &s) == 0 && S_ISREG(s.st_mode);
}

#endif

OpenSound* open_sound(uint32_t handle) {
    for (OpenSound& s : g_open) {
        if (handle != 0 && s.handle == handle) return &s;
    }
    return nullptr;
}

void note(const char* text) {
    if (g_hooks && g_hooks->note) g_hooks->note("FSSound", text);
}

}  // namespace

extern "C" {

int32_t FSSOUND_CALL sound_load(uint32_t* handle, const char* file) {
    if (handle == nullptr) return 0;
    *handle = 0;
    const char* name = file ? file : "";
    char text[kNameSize + 64];
    OpenSound* slot = nullptr;
    for (OpenSound& s : g_open) {
        if (s.handle == 0) {
            slot = &s;
            break;
        }
    }
    if (*name == '\0' || std::strlen(name) >= kNameSize || slot == nullptr || standin_failing() ||
        load_fails(name) || !exists_as_file(name)) {
        std::snprintf(text, sizeof text, "load %s = 0", name);
        note(text);
        return 0;
    }
    *handle = g_next_handle++;
    slot->handle = *handle;
    std::snprintf(slot->name, sizeof slot->name, "%s", name);
    std::snprintf(text, sizeof text, "load %s = 1, handle %u", name, static_cast<unsigned>(*handle));
    note(text);
    return 1;
}

int32_t FSSOUND_CALL sound_play(uint32_t handle, int32_t) {
    const OpenSound* sound = open_sound(handle);
    int32_t result = 0;
    if (standin_failing()) {
        // a library set failing plays nothing
    } else if (g_failing_plays > 0) {
        --g_failing_plays;
    } else if (sound != nullptr) {
        if (g_hooks && g_hooks->record_sound) g_hooks->record_sound("FSSound", sound->name);
        result = 1;
    }
    char text[64];
    std::snprintf(text, sizeof text, "play %u = %d", static_cast<unsigned>(handle),
                  static_cast<int>(result));
    note(text);
    return result;
}

void FSSOUND_CALL sound_release(uint32_t* handle) {
    if (handle == nullptr) return;
    char text[64];
    std::snprintf(text, sizeof text, "release %u", static_cast<unsigned>(*handle));
    note(text);
    if (OpenSound* sound = open_sound(*handle)) sound->handle = 0;
    *handle = 0;
}

}  // extern "C"

// Connected by the host after it loads us; a fresh connection starts a fresh library.
STANDIN_EXPORT void standin_connect(const StandinHooks* hooks) {
    g_hooks = hooks;
    for (OpenSound& s : g_open) s.handle = 0;
    g_next_handle = 1;
    g_failing_load_count = 0;
    g_failing_plays = 0;
}

// Test controls. Loads of the named file fail from now on (nullptr: none fail any more).
STANDIN_EXPORT void fssound_fail_load(const char* file) {
    if (file == nullptr) {
        g_failing_load_count = 0;
    } else if (g_failing_load_count < kMaxFailingLoads) {
        fold(file, g_failing_loads[g_failing_load_count++]);
    }
}

// The next `count` plays fail.
STANDIN_EXPORT void fssound_fail_next_plays(int32_t count) { g_failing_plays = count; }

// Handles loaded and not yet released.
STANDIN_EXPORT int32_t fssound_open_handles() {
    int32_t open = 0;
    for (const OpenSound& s : g_open) open += s.handle != 0 ? 1 : 0;
    return open;
}
