// Our stand-in for adf2mod.dll, the outside second-ADF receiver the main module loads by name.
// It keeps what it is told (active, the frequency) in the stand-in world's second-ADF tokens
// and answers from those the world's navigation model fills in for the station tuned: signal,
// relative bearing, distance. Without a host to connect to it answers as a receiver that hears
// nothing. It counts the load references modules take on it and its activations, for tests.
//
// The same source builds the variants tests use to see a receiver that lacks one of its twelve
// exports: ADF2MOD_WITHOUT names the one left out.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "host/adf2mod.h"
#include "sim/standins/controls.h"
#include "sim/standins/hooks.h"
#include "sim/world/second_adf.h"

#if defined(_WIN32)
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// An export of the twelve, unless this variant leaves it out.
#define ADF2MOD_LACKS_Adf2Activate 1
#define ADF2MOD_LACKS_Adf2Deactivate 2
#define ADF2MOD_LACKS_Adf2SetFrequency 3
#define ADF2MOD_LACKS_Adf2IsActive 4
#define ADF2MOD_LACKS_Adf2Failure 5
#define ADF2MOD_LACKS_Adf2Frequency 6
#define ADF2MOD_LACKS_Adf2Signal 7
#define ADF2MOD_LACKS_Adf2BearingMagRelative 8
#define ADF2MOD_LACKS_Adf2BearingMag 9
#define ADF2MOD_LACKS_Adf2BearingTrue 10
#define ADF2MOD_LACKS_Adf2Id 11
#define ADF2MOD_LACKS_Adf2Distance 12
#define ADF2MOD_LACKS_(name) ADF2MOD_LACKS_##name
#define ADF2MOD_LACKS(name) ADF2MOD_LACKS_(name)
#if defined(ADF2MOD_WITHOUT)
#define ADF2MOD_MISSING ADF2MOD_LACKS(ADF2MOD_WITHOUT)
#else
#define ADF2MOD_MISSING 0
#endif
#define ADF2MOD_HAS(name) (ADF2MOD_MISSING != ADF2MOD_LACKS_##name)

// The entry points the main module looks up: all twelve.
const char* const standin_entry_names[] = {
    adf2mod::kActivate,    adf2mod::kDeactivate,         adf2mod::kSetFrequency,
    adf2mod::kIsActive,    adf2mod::kFailure,            adf2mod::kFrequency,
    adf2mod::kSignal,      adf2mod::kBearingMagRelative, adf2mod::kBearingMag,
    adf2mod::kBearingTrue, adf2mod::kId,                 adf2mod::kDistance,
    nullptr,
};

namespace {

namespace tokens = sim::second_adf;

constexpr const char* kName = "adf2mod";
constexpr uint32_t kHeading = 0x51;

const StandinHooks* hooks = nullptr;
int32_t activations = 0;
int32_t deactivations = 0;
// What the receiver knows without a world to ask.
int32_t active = 0;
int32_t frequency = 0;

bool connected() { return hooks != nullptr && hooks->read_token != nullptr; }

double world(uint32_t token) { return connected() ? hooks->read_token(token) : 0.0; }

void tell_world(uint32_t token, double value) {
    if (hooks != nullptr && hooks->write_token != nullptr) hooks->write_token(token, value);
}

void note(const char* text) {
    if (hooks != nullptr && hooks->note != nullptr) hooks->note(kName, text);
}

int32_t receiving() {
    if (active == 0 || standin_failing()) return 0;
    const double signal = world(tokens::kSignal);
    return std::isfinite(signal) && signal > 0 && signal < 2147483647.0 ? static_cast<int32_t>(signal)
                                                                        : 0;
}

double bearing_of(double relative) {
    const double bearing = std::fmod(relative + world(kHeading), 360.0);
    return bearing < 0 ? bearing + 360 : bearing;
}

}  // namespace

STANDIN_EXPORT void standin_connect(const StandinHooks* connected_hooks) {
    hooks = connected_hooks;
    active = 0;
    frequency = 0;
}

// Test controls: the calls of Adf2Activate and Adf2Deactivate so far.
STANDIN_EXPORT int32_t adf2mod_activations() { return activations; }
STANDIN_EXPORT int32_t adf2mod_deactivations() { return deactivations; }

#if ADF2MOD_HAS(Adf2Activate)
STANDIN_EXPORT void ADF2_CALL Adf2Activate() {
    if (standin_failing()) return;
    ++activations;
    active = 1;
    tell_world(tokens::kActive, 1);
    note("Adf2Activate()");
}
#endif

#if ADF2MOD_HAS(Adf2Deactivate)
STANDIN_EXPORT void ADF2_CALL Adf2Deactivate() {
    ++deactivations;
    active = 0;
    tell_world(tokens::kActive, 0);
    note("Adf2Deactivate()");
}
#endif

#if ADF2MOD_HAS(Adf2SetFrequency)
STANDIN_EXPORT void ADF2_CALL Adf2SetFrequency(int32_t tenths_khz) {
    if (standin_failing()) return;
    frequency = tenths_khz;
    tell_world(tokens::kFrequency, tenths_khz);
    char text[64];
    std::snprintf(text, sizeof text, "Adf2SetFrequency(%d)", static_cast<int>(tenths_khz));
    note(text);
}
#endif

#if ADF2MOD_HAS(Adf2IsActive)
STANDIN_EXPORT int32_t ADF2_CALL Adf2IsActive() { return active; }
#endif

#if ADF2MOD_HAS(Adf2Failure)
STANDIN_EXPORT int32_t ADF2_CALL Adf2Failure() { return 0; }
#endif

#if ADF2MOD_HAS(Adf2Frequency)
STANDIN_EXPORT int32_t ADF2_CALL Adf2Frequency() { return frequency; }
#endif

#if ADF2MOD_HAS(Adf2Signal)
STANDIN_EXPORT int32_t ADF2_CALL Adf2Signal() { return receiving(); }
#endif

#if ADF2MOD_HAS(Adf2BearingMagRelative)
STANDIN_EXPORT double ADF2_CALL Adf2BearingMagRelative() {
    return receiving() > 0 ? world(tokens::kRelativeBearing) : 0.0;
}
#endif

#if ADF2MOD_HAS(Adf2BearingMag)
STANDIN_EXPORT double ADF2_CALL Adf2BearingMag() {
    return receiving() > 0 ? bearing_of(world(tokens::kRelativeBearing)) : 0.0;
}
#endif

// The stand-in world has no magnetic variation: true and magnetic bearings agree.
#if ADF2MOD_HAS(Adf2BearingTrue)
STANDIN_EXPORT double ADF2_CALL Adf2BearingTrue() {
    return receiving() > 0 ? bearing_of(world(tokens::kRelativeBearing)) : 0.0;
}
#endif

#if ADF2MOD_HAS(Adf2Id)
STANDIN_EXPORT const char* ADF2_CALL Adf2Id() { return receiving() > 0 ? "NDB" : ""; }
#endif

#if ADF2MOD_HAS(Adf2Distance)
STANDIN_EXPORT double ADF2_CALL Adf2Distance() {
    return receiving() > 0 ? world(tokens::kDistance) : 0.0;
}
#endif
