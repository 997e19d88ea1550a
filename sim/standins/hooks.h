// How our stand-ins for the outside libraries (FSSound.dll, GaugeSound, adf2mod.dll) reach the
// stand-in panel host that runs them. Each stand-in exports
//
//     extern "C" void standin_connect(const StandinHooks* hooks);
//
// which the host calls after loading the stand-in itself, before any module can use it, and
// again with nullptr when the host goes away. A stand-in that was never connected still works
// and records nothing.
#pragma once

#include <cstdint>

extern "C" {

struct StandinHooks {
    // The simulator's folder; sound files are named relative to it.
    const char* sim_folder;
    // Appends a line to the host's sound log (the host adds the frame).
    void (*record_sound)(const char* library, const char* file);
    // Free text a stand-in wants shown in the host's log (calls made, failures injected).
    void (*note)(const char* library, const char* text);
    // The stand-in world's simulation variables by token, for a stand-in receiver that answers
    // from the world (adf2mod): read as a number, and set as a scenario's `set` does.
    double (*read_token)(uint32_t token);
    void (*write_token)(uint32_t token, double value);
};

typedef void (*StandinConnectFn)(const StandinHooks* hooks);

}  // extern "C"
