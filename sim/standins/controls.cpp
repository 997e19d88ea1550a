#include "sim/standins/controls.h"

#include <cstring>

#if defined(_WIN32)
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

int32_t mode = StandinPresent;
const char* withheld = nullptr;  // the entry played without, from standin_entry_names
int32_t references = 0;
// Moves with every change that can change what standin_available or standin_withholds answer,
// so that a caller may keep their answers until it moves.
uint32_t generation = 0;

// The library's own name of an entry point, or null when it has none of that name.
const char* known_entry(const char* entry) {
    for (const char* const* e = standin_entry_names; *e != nullptr; ++e) {
        if (std::strcmp(*e, entry) == 0) return *e;
    }
    return nullptr;
}

}  // namespace

bool standin_failing() { return mode == StandinFailing; }
int32_t standin_reference_count() { return references; }

STANDIN_EXPORT int32_t standin_set_mode(int32_t new_mode, const char* entry) {
    if (new_mode < StandinPresent || new_mode > StandinFailing) return 0;
    if (new_mode == StandinWithout && (entry == nullptr || known_entry(entry) == nullptr)) return 0;
    mode = new_mode;
    withheld = new_mode == StandinWithout ? known_entry(entry) : nullptr;
    ++generation;
    return 1;
}

STANDIN_EXPORT const char* const* standin_entries() { return standin_entry_names; }

// A library whose file is gone stays loaded while a module still holds it, as a loaded
// library is found by its name; once the last reference is dropped it cannot be found.
STANDIN_EXPORT int32_t standin_available() { return mode != StandinMissing || references > 0; }

STANDIN_EXPORT int32_t standin_withholds(const char* entry) {
    return mode == StandinWithout && entry != nullptr && withheld != nullptr &&
           std::strcmp(withheld, entry) == 0;
}

STANDIN_EXPORT void standin_reference(int delta) {
    references += delta;
    ++generation;
}

STANDIN_EXPORT int32_t standin_references() { return references; }

STANDIN_EXPORT const uint32_t* standin_generation() { return &generation; }
