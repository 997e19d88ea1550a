// What a scenario can make of one of our stand-in outside libraries, and how the library plays
// along. Each stand-in links controls.cpp and lists the entry points modules use in
// `standin_entry_names`; it then exports
//
//     standin_set_mode(mode, entry)  the host's control: 1 when taken, 0 for an unknown entry
//     standin_entries()              the entry points modules use, null-terminated
//     standin_available()            0 while the library plays missing and no module holds it
//     standin_withholds(entry)       1 for the entry it plays without
//     standin_reference(delta)       the load references modules take and drop (host/library.h)
//     standin_references()           the references modules hold now
//     standin_generation()           where a 32-bit counter is kept that every change of the two
//                                    answers above moves (a mode set, a reference taken or
//                                    dropped)
//
// The modules' library layer (host/library.cpp) asks standin_available after a load and
// standin_withholds before handing out an entry point, and natively keeps their answers until
// standin_generation moves; a library that exports neither, as the
// real ones, is used as it is. A failing library loads, but its operations fail: each stand-in
// asks standin_failing() in them.
#pragma once

#include <cstdint>

extern "C" {

enum StandinMode : int32_t {
    StandinPresent = 0,
    StandinMissing = 1,
    StandinWithout = 2,  // one entry point is not there
    StandinFailing = 3,  // loads, every operation fails
};

typedef int32_t (*StandinSetModeFn)(int32_t mode, const char* entry);
typedef const char* const* (*StandinEntriesFn)();
typedef int32_t (*StandinAvailableFn)();
typedef int32_t (*StandinWithholdsFn)(const char* entry);
typedef int32_t (*StandinReferencesFn)();
typedef const uint32_t* (*StandinGenerationFn)();

}  // extern "C"

// Defined by each stand-in: the entry points its modules use, null-terminated.
extern const char* const standin_entry_names[];

// Whether the host has set the library failing.
bool standin_failing();
// The load references modules hold now.
int32_t standin_reference_count();
