// Our stand-in for GaugeSound, the outside sound library the generated modules load by name.
// It plays nothing: each play lands in the host's sound log. It also counts the load references
// modules take on it (told by the modules' library layer, host/library.h) and the calls to
// TerminateSounds, for tests to read through its exported controls.
//
// The same source builds the variants tests use to see a library that lacks one entry point:
// GAUGESOUND_WITHOUT names the one left out.
#include <cstdint>
#include <cstdio>

#include "sim/standins/controls.h"
#include "sim/standins/hooks.h"

#if defined(_WIN32)
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#define GAUGESOUND_LACKS_GaugePlaySound 1
#define GAUGESOUND_LACKS_GaugeStopSound 2
#define GAUGESOUND_LACKS_TerminateSounds 3
#define GAUGESOUND_LACKS_(name) GAUGESOUND_LACKS_##name
#define GAUGESOUND_LACKS(name) GAUGESOUND_LACKS_(name)
#if defined(GAUGESOUND_WITHOUT)
#define GAUGESOUND_MISSING GAUGESOUND_LACKS(GAUGESOUND_WITHOUT)
#else
#define GAUGESOUND_MISSING 0
#endif

// The entry points the modules look up.
const char* const standin_entry_names[] = {"GaugePlaySound", "GaugeStopSound", "TerminateSounds",
                                           nullptr};

namespace {

constexpr const char* kName = "GaugeSound";

const StandinHooks* hooks = nullptr;
int32_t terminations = 0;

void note(const char* text) {
    if (hooks != nullptr && hooks->note != nullptr) hooks->note(kName, text);
}

}  // namespace

STANDIN_EXPORT void standin_connect(const StandinHooks* connected) { hooks = connected; }

// Test controls: the load references modules hold now, and how often TerminateSounds ran.
STANDIN_EXPORT int32_t gaugesound_references() { return standin_reference_count(); }
STANDIN_EXPORT int32_t gaugesound_terminations() { return terminations; }

#if GAUGESOUND_MISSING != GAUGESOUND_LACKS_GaugePlaySound
STANDIN_EXPORT int32_t GaugePlaySound(const char* file, const char* options, int32_t flags) {
    if (file == nullptr) return 0;
    if (standin_failing()) {
        note("GaugePlaySound failed");
        return 0;
    }
    if (hooks != nullptr && hooks->record_sound != nullptr) hooks->record_sound(kName, file);
    char text[512];
    std::snprintf(text, sizeof text, "GaugePlaySound(\"%s\", \"%s\", %d)", file,
                  options ? options : "", static_cast<int>(flags));
    note(text);
    return 1;
}
#endif

#if GAUGESOUND_MISSING != GAUGESOUND_LACKS_GaugeStopSound
STANDIN_EXPORT int32_t GaugeStopSound(const char* file) {
    char text[512];
    std::snprintf(text, sizeof text, "GaugeStopSound(\"%s\")", file ? file : "");
    note(text);
    return 1;
}
#endif

#if GAUGESOUND_MISSING != GAUGESOUND_LACKS_TerminateSounds
STANDIN_EXPORT void TerminateSounds() {
    ++terminations;
    note("TerminateSounds()");
}
#endif
